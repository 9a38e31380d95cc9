#!/usr/bin/env bash
# Builds the Windows zip and installer twice from copies of the tree and checks that both
# builds give the same bytes, as scripts/check_reproducible.sh does for the Debian packages.
# The builds differ in what must not matter: the folder (its name and depth), the time they
# run at (the second starts a minute after the first), the time zone, the locale, the umask
# and the number of parallel jobs. ccache is off, so each compiles everything: the native
# content, Allegro and the game. Where they differ, diffoscope says how, into
# WORK/diffoscope.txt.
#   scripts/check_reproducible_windows.sh [work folder, default build/reproducible-windows]
# Two full builds side by side: a quarter of an hour or more on a small, busy machine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd -P)
work=${1:-$root/build/reproducible-windows}
version=$(sed -n 's/^project(Korvash VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
command -v diffoscope >/dev/null ||
    { echo "diffoscope is missing: apt-get install --no-install-recommends diffoscope-minimal" >&2; exit 1; }

rm -rf "$work"
first=$work/first
second=$work/second-build/one/level/deeper
# build FOLDER UMASK TZ LOCALE JOBS
build() {
    local folder=$1 mask=$2 zone=$3 locale=$4 jobs=$5
    local src=$folder/korvash-$version
    echo "building in $src (umask $mask, TZ=$zone, LC_ALL=$locale, $jobs jobs), from $(date -u +%T)"
    local started=$SECONDS
    (
        cd "$src"
        umask "$mask"
        unset SOURCE_DATE_EPOCH
        # The build runs as many jobs as nproc says, which counts the cores it may use.
        export TZ=$zone LC_ALL=$locale LANG=$locale CCACHE_DISABLE=1
        taskset -c "0-$((jobs - 1))" scripts/build_windows.sh --no-tests
    ) > "$folder/build.log" 2>&1 ||
        { tail -n 40 "$folder/build.log" >&2; echo "the build in $folder failed" >&2; return 1; }
    echo "$folder done in $((SECONDS - started)) s, at $(date -u +%T)"
}
# Both copies are taken first: the tree may change while the builds run.
for folder in "$first" "$second"; do
    "$root/scripts/export_tree.sh" "$folder/korvash-$version"
    # The upstream tarballs, fetched once already, are checked against Debian's index again.
    if [[ -d $root/build-windows/sources ]]; then
        mkdir -p "$folder/korvash-$version/build-windows"
        cp -r "$root/build-windows/sources" "$folder/korvash-$version/build-windows/"
    fi
done
build "$first" 0022 UTC C.UTF-8 4 &
first_build=$!
sleep 60
build "$second" 0002 Asia/Kathmandu C 2 &
second_build=$!
failed=0
wait "$first_build" || failed=1
wait "$second_build" || failed=1
((failed == 0)) || exit 1

status=0
for name in "korvash-$version-win64.zip" "korvash-$version-win64-setup.exe"; do
    a=$(sha256sum < "$first/korvash-$version/dist/$name" | cut -d' ' -f1)
    b=$(sha256sum < "$second/korvash-$version/dist/$name" | cut -d' ' -f1)
    if [[ $a == "$b" ]]; then
        echo "same      $a  $name"
    else
        echo "DIFFERENT $a  $b  $name"
        echo "=== $name" >> "$work/diffoscope.txt"
        diffoscope --text - "$first/korvash-$version/dist/$name" \
            "$second/korvash-$version/dist/$name" >> "$work/diffoscope.txt" 2>&1 || true
        status=1
    fi
done
if ((status)); then
    echo "the builds differ; diffoscope's report: $work/diffoscope.txt" >&2
else
    echo "reproducible: both builds made the same zip and installer"
fi
exit $status
