#!/usr/bin/env bash
# Fails when a tracked C++ file differs from the committed .clang-format, and names it.
# Fix with: clang-format -i FILE...
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mapfile -t files < <(git ls-files '*.cpp' '*.h')
((${#files[@]})) || { echo "no tracked C++ files found (not a git checkout?)" >&2; exit 1; }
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
