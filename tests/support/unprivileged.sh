#!/usr/bin/env bash
# unprivileged.sh COMMAND [ARGS...]: runs COMMAND as the unprivileged user nobody when the
# suite runs as root, as CI does: root may write into any folder, so the cases about
# permissions show nothing there. Run as another user, the suite's own run has covered
# them: skipped (77).
set -euo pipefail
if [[ $(id -u) != 0 ]]; then
    echo "not root: the suite's own run covers the permission cases"
    exit 77
fi
command -v setpriv >/dev/null || { echo "setpriv missing: the permission cases are not run as a user"; exit 77; }
exec setpriv --reuid=65534 --regid=65534 --clear-groups env HOME=/nonexistent TMPDIR=/tmp "$@"
