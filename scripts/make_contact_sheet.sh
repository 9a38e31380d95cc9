#!/usr/bin/env bash
# Regenerates docs/contact_sheet.png, the README's overview of the game's pictures, from
# the content a build generates.
# Usage: scripts/make_contact_sheet.sh [build folder]   (default: build, configured if new)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}

if [[ ! -f $build/CMakeCache.txt ]]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target game_data korvash_contact_sheet -j2
"$build/tools/korvash_contact_sheet" "$build/game" "$root/docs/contact_sheet.png"
echo "wrote $root/docs/contact_sheet.png"
