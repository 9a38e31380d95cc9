#!/usr/bin/env bash
# Builds the fuzz targets (the fuzz preset, build-fuzz/) and runs each for SECONDS seconds.
#   scripts/fuzz.sh SECONDS         run every target; non-zero status on any finding
#   scripts/fuzz.sh SECONDS NAME..  run only the named targets (level, movement, picture, ...)
#   scripts/fuzz.sh --available     status 0 when clang and libFuzzer are installed
# Each target starts from its seeds in fuzz/corpus/NAME and keeps what it learns in
# build-fuzz/corpus/NAME. A finding is written to build-fuzz/findings/NAME/ and reproduced by
# running the target on that file.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

available() {
    command -v clang++ > /dev/null || return 1
    local probe
    probe=$(mktemp -d)
    printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' \
        > "$probe/p.cpp"
    clang++ -fsanitize=fuzzer,address,undefined "$probe/p.cpp" -o "$probe/p" 2> /dev/null
    local status=$?
    rm -rf "$probe"
    return $status
}

if [[ ${1:-} == --available ]]; then
    available
    exit
fi
if [[ $# -lt 1 || ! $1 =~ ^[0-9]+$ ]]; then
    echo "usage: scripts/fuzz.sh SECONDS [target...] | --available" >&2
    exit 2
fi
seconds=$1
shift
if ! available; then
    echo "fuzz.sh: clang++ with libFuzzer is missing (Debian: clang, libclang-rt-14-dev)" >&2
    exit 2
fi

cd "$root"
cmake --preset fuzz > /dev/null
cmake --build --preset fuzz -j"$(nproc)" > /dev/null

targets=("$@")
if ((${#targets[@]} == 0)); then
    targets=(level movement picture replay sound song)
fi
# Inputs larger than the game's own files teach little and slow every run down.
declare -A max_len=([level]=8192 [movement]=2048 [picture]=16384 [replay]=4096 [sound]=4096 [song]=4096)

failed=0
for name in "${targets[@]}"; do
    binary=build-fuzz/fuzz/fuzz_$name
    [[ -x $binary ]] || { echo "fuzz.sh: no target $name" >&2; exit 2; }
    # Absolute folders: the level target works in a folder of its own.
    corpus=$root/build-fuzz/corpus/$name
    findings=$root/build-fuzz/findings/$name
    mkdir -p "$corpus" "$findings"
    log=$(mktemp)
    set +e
    nice -n 10 "$binary" -max_total_time="$seconds" -max_len="${max_len[$name]:-4096}" \
        -timeout=10 -rss_limit_mb=1024 -print_final_stats=1 \
        -artifact_prefix="$findings/" "$corpus" "$root/fuzz/corpus/$name" > "$log" 2>&1
    status=$?
    set -e
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    if ((status != 0)); then
        failed=1
        echo "fuzz $name: FINDING after ${execs:-?} executions (status $status)"
        grep -E "ERROR|SUMMARY|Test unit written" "$log" | head -5
    else
        echo "fuzz $name: ${execs:-?} executions in ${seconds} s, no finding"
    fi
    rm -f "$log"
done
exit $failed
