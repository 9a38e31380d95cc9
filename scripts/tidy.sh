#!/usr/bin/env bash
# Runs clang-tidy with the committed .clang-tidy over the game's sources (src/), using the
# compile commands of a configured build (release by default); fails on any finding.
#   scripts/tidy.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
if [[ ! -f $build/compile_commands.json ]]; then
    (cd "$root" && cmake --preset release >/dev/null)
    build=$root/build
fi
tidy=$(command -v run-clang-tidy || command -v run-clang-tidy-14 || true)
[[ -n $tidy ]] || { echo "run-clang-tidy is missing: apt-get install clang-tidy" >&2; exit 1; }
# Only files under src/; the header filter in .clang-tidy keeps findings to the game's own
# headers too.
"$tidy" -p "$build" -quiet -j"$(nproc)" "^$root/src/"
