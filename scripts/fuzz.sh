#!/usr/bin/env bash
# Builds the fuzz targets (the fuzz preset, build-fuzz/) and runs them.
#   scripts/fuzz.sh SECONDS [NAME..]     run each target for SECONDS seconds
#   scripts/fuzz.sh --runs [N] [NAME..]  run each target until it has done N executions
#                                        (10,000,000 by default), at the lowest priority
#   scripts/fuzz.sh --afl SECONDS [NAME..]  the same targets built for AFL++ (preset afl,
#                                        build-afl/), each run for SECONDS at the lowest priority
#   scripts/fuzz.sh --merge [NAME..]     add to fuzz/corpus/NAME what the runs learnt, minimised
#   scripts/fuzz.sh --speed SECONDS [NAME..]  run each target for SECONDS from its committed
#                                        corpus alone, keep nothing, and report executions a
#                                        CPU-second (the targets run one after another)
#   scripts/fuzz.sh --available          status 0 when clang and libFuzzer are installed
# Without names every target runs (level, movement, picture, replay, sound, song), one after
# another; the status is non-zero on any finding. Each target starts from its committed corpus
# in fuzz/corpus/NAME and keeps what it learns in build-fuzz/corpus/NAME, which the next run
# starts from too. A finding (a crash, a leak, a hang past 10 s) is written to
# build-fuzz/findings/NAME/ and reproduced by running the target on that file. The log of a
# --runs run is build-fuzz/logs/NAME.log. AFL++ starts from the same inputs, writes its
# findings to build-afl/out/NAME/default/crashes/ and hangs/, and hands the inputs it found
# to build-fuzz/corpus/NAME for --merge.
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

usage() {
    echo "usage: scripts/fuzz.sh SECONDS [target...] | --runs [N] [target...] |" \
        "--afl SECONDS [target...] | --merge [target...] | --speed SECONDS [target...] |" \
        "--available" >&2
    exit 2
}

mode=seconds
limit=
case ${1:-} in
--available)
    available
    exit
    ;;
--runs)
    mode=runs
    shift
    limit=10000000
    if [[ ${1:-} =~ ^[0-9]+$ ]]; then
        limit=$1
        shift
    fi
    ;;
--merge)
    mode=merge
    shift
    ;;
--afl | --speed)
    mode=${1#--}
    shift
    [[ ${1:-} =~ ^[0-9]+$ ]] || usage
    limit=$1
    shift
    if [[ $mode == afl ]] && ! command -v afl-fuzz > /dev/null; then
        echo "fuzz.sh: afl-fuzz is missing (Debian: afl++)" >&2
        exit 2
    fi
    ;;
*)
    [[ ${1:-} =~ ^[0-9]+$ ]] || usage
    limit=$1
    shift
    ;;
esac
if ! available; then
    echo "fuzz.sh: clang++ with libFuzzer is missing (Debian: clang, libclang-rt-14-dev)" >&2
    exit 2
fi

cd "$root"
cmake --preset fuzz > /dev/null
cmake --build --preset fuzz -j"$(nproc)" > /dev/null
if [[ $mode == afl ]]; then
    cmake --preset afl > /dev/null
    cmake --build --preset afl -j"$(nproc)" > /dev/null
fi

targets=("$@")
if ((${#targets[@]} == 0)); then
    targets=(level movement picture replay sound song)
fi
# Inputs larger than the game's own files teach little and slow every run down.
declare -A max_len=([level]=8192 [movement]=2048 [picture]=16384 [replay]=4096 [sound]=4096 [song]=4096)
# libFuzzer options of one target, for its runs and merges alike.
# level: edges only. With hit counts, every further enemy of a kind already placed counts as
# new, so the corpus fills with inputs of hundreds of enemies; each enemy costs over a dozen
# allocations and each S swirl a read of the movement script, and the target ran at 2,800
# inputs a second. On edges alone it runs at about 40,000 and reaches as many edges in the
# same time, within the few by which two runs differ. The dense inputs stay in
# fuzz/corpus/level and run at every start, and AFL++ still counts hits.
# picture keeps hit counts: on edges alone it never came to a picture large enough for a
# backdrop.
declare -A options=([level]=-use_counters=0)
# What every libFuzzer call of target NAME takes, into the array `flags`.
target_flags() {
    flags=(-max_len="${max_len[$1]:-4096}" ${options[$1]:-} -timeout=10 -rss_limit_mb=1024)
}

# "N files, B bytes" of a folder.
size() {
    find "$1" -type f -printf '%s\n' | awk '{ n++; b += $1 } END { printf "%d files, %d bytes", n, b }'
}

# Adds to fuzz/corpus/NAME the fewest of build-fuzz/corpus/NAME's inputs that reach what the
# committed ones do not; the committed inputs, the hand-written seeds among them, stay.
merge() {
    local name=$1 binary=$2 seeds=$root/fuzz/corpus/$1 learnt=$root/build-fuzz/corpus/$1
    mkdir -p "$learnt" "$root/build-fuzz/logs"
    local before
    before=$(size "$seeds")
    target_flags "$name"
    "$binary" -merge=1 "${flags[@]}" "$seeds" "$learnt" > "$root/build-fuzz/logs/merge-$name.log" 2>&1
    grep -q "^MERGE-OUTER: [0-9]* new files" "$root/build-fuzz/logs/merge-$name.log" || {
        echo "merge $name: failed, see build-fuzz/logs/merge-$name.log"
        failed=1
        return
    }
    echo "merge $name: learnt $(size "$learnt"); fuzz/corpus/$name from $before to $(size "$seeds")"
}

# Runs build-afl's target NAME for `limit` seconds and reports as the libFuzzer runs do.
afl() {
    local name=$1 out=$root/build-afl/out/$1 seeds
    seeds=$(mktemp -d)
    # One folder of seeds: the committed ones and what the libFuzzer runs learnt.
    cp "$root/fuzz/corpus/$name"/* "$seeds/"
    find "$root/build-fuzz/corpus/$name" -maxdepth 1 -type f -size -"${max_len[$name]:-4096}"c \
        -exec cp {} "$seeds/" \; 2> /dev/null || true
    rm -rf "$out"
    mkdir -p "$out/tmp"
    # Leaks count as findings, as under libFuzzer; afl-fuzz would turn them off. AFL++ ends
    # its targets with a signal, so the folders they make for themselves go into out/tmp.
    TMPDIR=$out/tmp AFL_SKIP_CPUFREQ=1 AFL_NO_AFFINITY=1 AFL_NO_UI=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1 \
        ASAN_OPTIONS=abort_on_error=1:symbolize=0:detect_leaks=1 \
        nice -n 19 afl-fuzz -V "$limit" -t 10000 -G "${max_len[$name]:-4096}" -i "$seeds" \
        -o "$out" -- "$root/build-afl/fuzz/fuzz_$name" > "$out/afl.log" 2>&1 || true
    rm -rf "$seeds"
    local stats=$out/default/fuzzer_stats
    [[ -f $stats ]] || { echo "afl $name: did not start, see $out/afl.log"; failed=1; return; }
    stat() { sed -n "s/^$1 *: *//p" "$stats"; }
    local found
    found=$(($(stat saved_crashes) + $(stat saved_hangs)))
    # Stability: the share of edges an input takes alike every time it runs. Below 100% the
    # target carries something from one input to the next, or UBSan's check of an object's
    # dynamic type, which caches by address, takes its slow path now and then.
    echo "afl $name: $(stat execs_done) executions in $(stat run_time) s," \
        "edges $(stat edges_found) of $(stat total_edges), corpus $(stat corpus_count)," \
        "stability $(stat stability), $(stat saved_crashes) crashes, $(stat saved_hangs) hangs"
    ((found == 0)) || failed=1
    mkdir -p "$root/build-fuzz/corpus/$name"
    cp "$out"/default/queue/id* "$root/build-fuzz/corpus/$name/" 2> /dev/null || true
}

# The coverage on a libFuzzer log's last status line: edges (cov), features (ft), corpus.
coverage() {
    grep -E '^#[0-9]+' "$1" | tail -1 | grep -oE 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+/[0-9]+[kKM]?b' || true
}

# Runs a target for `limit` seconds from its committed corpus into a folder thrown away after,
# and reports its executions per second of CPU time (user and system, the target's own).
speed() {
    local name=$1 binary=$2 scratch log cpu
    scratch=$(mktemp -d)
    log=$scratch/log
    mkdir "$scratch/corpus"
    local TIMEFORMAT='%3U %3S'
    target_flags "$name"
    cpu=$({ time "$binary" -max_total_time="$limit" "${flags[@]}" -print_final_stats=1 \
        -artifact_prefix="$scratch/" "$scratch/corpus" "$root/fuzz/corpus/$name" > "$log" 2>&1; } \
        2>&1) || { echo "speed $name: FINDING, see $log"; failed=1; return; }
    local execs
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    awk -v name="$name" -v execs="$execs" -v cpu="$cpu" -v cov="$(coverage "$log")" 'BEGIN {
        split(cpu, t, " "); seconds = t[1] + t[2]
        printf "speed %s: %d executions in %.1f CPU-seconds, %d a CPU-second; %s\n",
            name, execs, seconds, execs / seconds, cov }'
    rm -rf "$scratch"
}

failed=0
for name in "${targets[@]}"; do
    # Absolute: the level and picture targets leave for a folder of their own, and a merge
    # starts the target again from there.
    binary=$root/build-fuzz/fuzz/fuzz_$name
    [[ -x $binary ]] || { echo "fuzz.sh: no target $name" >&2; exit 2; }
    if [[ $mode == merge ]]; then
        merge "$name" "$binary"
        continue
    fi
    if [[ $mode == afl ]]; then
        afl "$name"
        continue
    fi
    if [[ $mode == speed ]]; then
        speed "$name" "$binary"
        continue
    fi
    corpus=$root/build-fuzz/corpus/$name
    findings=$root/build-fuzz/findings/$name
    mkdir -p "$corpus" "$findings" "$root/build-fuzz/logs"
    if [[ $mode == runs ]]; then
        # Long runs share the machine: the lowest priority, and a log to follow them by.
        log=$root/build-fuzz/logs/$name.log
        bound=(-runs="$limit")
        priority=19
    else
        log=$(mktemp)
        bound=(-max_total_time="$limit")
        priority=10
    fi
    started=$SECONDS
    set +e
    target_flags "$name"
    nice -n "$priority" "$binary" "${bound[@]}" "${flags[@]}" -print_final_stats=1 \
        -artifact_prefix="$findings/" "$corpus" "$root/fuzz/corpus/$name" > "$log" 2>&1
    status=$?
    set -e
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    # 72: stopped by Ctrl-C or SIGINT, which ends a long run early with its figures.
    if ((status == 72)); then
        echo "fuzz $name: stopped after ${execs:-?} executions in $((SECONDS - started)) s," \
            "no finding; $(coverage "$log")"
    elif ((status != 0)); then
        failed=1
        echo "fuzz $name: FINDING after ${execs:-?} executions (status $status)"
        grep -E "ERROR|SUMMARY|Test unit written" "$log" | head -5
    elif [[ $mode == runs ]]; then
        echo "fuzz $name: ${execs:-?} executions in $((SECONDS - started)) s, no finding;" \
            "$(coverage "$log")"
    else
        echo "fuzz $name: ${execs:-?} executions in ${limit} s, no finding"
    fi
    [[ $mode == runs ]] || rm -f "$log"
done
exit $failed
