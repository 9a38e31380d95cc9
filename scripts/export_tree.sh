#!/usr/bin/env bash
# Copies the source tree into DEST the way a fresh clone would hold it: in a git clone, the
# tracked files and new ones that are not ignored, as they are in the working tree (files
# deleted but not yet committed are left out); outside one (a source tarball), every file
# but the build folders and what a package build leaves in debian/.
#   scripts/export_tree.sh DEST
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd -P)
dest=${1:?usage: scripts/export_tree.sh DEST}
mkdir -p "$dest"
if [[ $(git -C "$root" rev-parse --show-toplevel 2>/dev/null) == "$root" ]]; then
    git -C "$root" ls-files -z --cached --others --exclude-standard |
        (cd "$root" && while IFS= read -r -d '' f; do [[ -e $f || -L $f ]] && printf '%s\0' "$f"; done) |
        tar -C "$root" --null --no-recursion -T - -cf - | tar -xf - -C "$dest"
else
    tar -C "$root" --exclude='./build*' --exclude=./out --exclude=./debian/build \
        --exclude=./debian/.debhelper --exclude=./debian/tmp --exclude=./debian/files \
        --exclude=./debian/korvash --exclude=./debian/korvash-data --exclude=./debian/korvash-dbgsym \
        --exclude='./debian/*.substvars' --exclude='./debian/*.debhelper*' -cf - . | tar -xf - -C "$dest"
fi
