#!/usr/bin/env bash
# Fails when a tracked C++ file differs from the committed .clang-format, and names it.
# Fix with: clang-format -i FILE...
# Outside a git clone (a source tarball) it checks the C++ files of the source folders.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd -P)
cd "$root"
# Only this tree's own repository counts, not one it happens to be unpacked inside.
if [[ $(git rev-parse --show-toplevel 2>/dev/null) == "$root" ]]; then
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
    mapfile -t files < <(find src tools tests benchmarks fuzz -type f \( -name '*.cpp' -o -name '*.h' \) |
        LC_ALL=C sort)
fi
((${#files[@]})) || { echo "no C++ files found in $root" >&2; exit 1; }
if ! out=$(clang-format --dry-run "${files[@]}" 2>&1); then
    echo "$out" >&2
    echo "clang-format could not check the sources" >&2
    exit 1
fi
if [[ -n $out ]]; then
    grep -o '^[^:]*\.\(cpp\|h\):' <<< "$out" | sort -u | sed 's/:$/ differs from .clang-format/' >&2
    echo "run: clang-format -i on the files above" >&2
    exit 1
fi
echo "clang-format: ${#files[@]} files clean"
