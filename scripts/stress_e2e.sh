#!/usr/bin/env bash
# Runs the end-to-end tests again and again while stress-ng keeps four CPU workers busy, in
# the release and the sanitizer build, and reports how many runs passed. Not part of ./test
# (it takes long): run it after changing an end-to-end script or the harness.
#   scripts/stress_e2e.sh [--no-build] [runs per build] [preset...]
#   (default: build first, 10 runs, release and sanitize)
# e2e.library_files is left out: thirteen ten-second games over damaged library files, on the
# same harness as the rest; KORVASH_STRESS_ALL=1 takes it in.
# The logs of failed runs are kept in a temporary folder that the summary names.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=1
if [[ ${1:-} == --no-build ]]; then
    build=0
    shift
fi
runs=${1:-10}
shift || true
presets=("$@")
((${#presets[@]})) || presets=(release sanitize)

if ((build)); then
    for preset in "${presets[@]}"; do
        "$root/scripts/setup.sh" "$preset"
    done
fi

logs=$(mktemp -d /tmp/korvash-stress-XXXXXX)
stress-ng --cpu 4 --timeout 0 --quiet &
stress_pid=$!
trap 'kill "$stress_pid" 2>/dev/null || true; wait "$stress_pid" 2>/dev/null || true' EXIT

cd "$root"
summary=()
failed=0
for preset in "${presets[@]}"; do
    passed=0
    for ((run = 1; run <= runs; run++)); do
        log="$logs/$preset-$run.log"
        start=$SECONDS
        leave_out='^e2e\.library_files$'
        [[ -z ${KORVASH_STRESS_ALL:-} ]] || leave_out='^$'
        if ctest --preset "$preset" -R '^e2e\.' -E "$leave_out" > "$log" 2>&1; then
            passed=$((passed + 1))
            echo "$preset run $run/$runs: passed ($((SECONDS - start)) s)"
            rm "$log"
        else
            failed=1
            echo "$preset run $run/$runs: FAILED ($((SECONDS - start)) s), log: $log"
            grep -E '^(FAIL|[0-9]+/[0-9]+ Test)' "$log" | grep -v ' Passed ' || true
        fi
    done
    summary+=("$preset: $passed of $runs runs passed")
done
printf '%s\n' "${summary[@]}"
if ((failed)); then
    echo "logs of the failed runs: $logs"
    exit 1
fi
rmdir "$logs"
