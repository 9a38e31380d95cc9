#!/usr/bin/env bash
# Compares the two ways of showing a scaled frame (benchmarks/present_ways.cpp): the game's
# colour-table scaler and presenting through AllegroGL. On a private 3840x2160 Xvfb, in
# turns, each way runs at scales 1, 2 and 4 for SECONDS; every run reports its own CPU time
# and the X server's over the same run. Prints each run, then the medians as per cent of
# one core. Needs the release build with korvash_present_ways (AllegroGL installed).
#   scripts/measure_present.sh [rounds] [seconds]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-3}
seconds=${2:-5}
program=$root/build/benchmarks/korvash_present_ways
[[ -x $program ]] || {
    echo "measure_present.sh: build korvash_present_ways first (needs liballeggl4-dev)" >&2
    exit 2
}
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 3840x2160x24 +extension GLX -noreset 3> "$work/display" 2> /dev/null &
server=$!
trap 'kill $server 2> /dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    sleep 0.1
done
export DISPLAY=:$(cat "$work/display")

# The X server's user+system time in clock ticks.
server_ticks() { awk '{ print $14 + $15 }' "/proc/$server/stat"; }
hz=$(getconf CLK_TCK)

for round in $(seq "$rounds"); do
    for way in table gl; do
        for scale in 1 2 4; do
            before=$(server_ticks)
            own=$("$program" "$way" "$scale" "$seconds" | sed -n 's/.*cpu //p')
            after=$(server_ticks)
            awk -v r="$round" -v w="$way" -v s="$scale" -v own="$own" -v x=$((after - before)) \
                -v hz="$hz" -v t="$seconds" 'BEGIN {
                    printf "round %d %-5s x%d  own %5.1f%%  X server %5.1f%%\n",
                        r, w, s, 100 * own / t, 100 * x / hz / t }' | tee -a "$work/runs"
        done
    done
done
echo "medians (per cent of one core):"
awk '{ key = $3 " " $4; own[key] = own[key] " " $6; x[key] = x[key] " " $9 }
    function median(list,    v, n, i, j, t) {
        n = split(list, v, " ")
        for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] + 0 < v[i] + 0) {
            t = v[i]; v[i] = v[j]; v[j] = t }
        return v[int((n + 1) / 2)] + 0
    }
    END { for (k in own) printf "%-8s own %5.1f%%  X server %5.1f%%  together %5.1f%%\n",
              k, median(own[k]), median(x[k]), median(own[k]) + median(x[k]) }' \
    "$work/runs" | sort
