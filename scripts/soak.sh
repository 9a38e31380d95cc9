#!/usr/bin/env bash
# Memory over time, on the release build (build/):
#   scripts/soak.sh             a million ticks of headless play; resident memory after the
#                               first game and at the end (at most 1 MB apart)
#   scripts/soak.sh --valgrind  valgrind's leak check over the full scripted game test, run
#                               twice (two whole games and two short ones)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests=$root/build/tests/korvash_tests
[[ -x $tests ]] || { echo "soak.sh: build the release preset first" >&2; exit 2; }
cd "$root/build/game"
if [[ ${1:-} == --valgrind ]]; then
    nice -n 10 valgrind --error-exitcode=1 --leak-check=full --show-leak-kinds=definite,indirect \
        --errors-for-leak-kinds=definite,indirect \
        --suppressions="$root/tests/valgrind.supp" \
        "$tests" --gtest_filter='FullGame.*' --gtest_repeat=2
else
    nice -n 10 "$tests" --gtest_also_run_disabled_tests --gtest_filter='Soak.*'
fi
