#!/usr/bin/env bash
# Builds the packages twice from copies of the tree and checks that both builds give the
# same bytes. The builds differ in everything that must not matter: the folder (its name
# and depth), the time they run at (the second starts a minute after the first, and both
# take many minutes), the time zone, the locale, the umask and the number of parallel
# jobs. ccache is off, so both compile everything. Where they differ, diffoscope says how,
# into WORK/diffoscope.txt.
#   scripts/check_reproducible.sh [work folder, default build/reproducible]
# Two full builds side by side: half an hour or more on a small, busy machine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd -P)
work=${1:-$root/build/reproducible}
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
command -v diffoscope >/dev/null ||
    { echo "diffoscope is missing: apt-get install --no-install-recommends diffoscope-minimal" >&2; exit 1; }

rm -rf "$work"
first=$work/first
second=$work/second-build/one/level/deeper
# build FOLDER UMASK TZ LOCALE JOBS
build() {
    local folder=$1 mask=$2 zone=$3 locale=$4 jobs=$5
    local src=$folder/korvash-$version
    "$root/scripts/export_tree.sh" "$src"
    echo "building in $src (umask $mask, TZ=$zone, LC_ALL=$locale, $jobs jobs), from $(date -u +%T)"
    local started=$SECONDS
    (
        cd "$src"
        umask "$mask"
        export TZ=$zone LC_ALL=$locale LANG=$locale CCACHE_DISABLE=1 DEB_BUILD_OPTIONS="parallel=$jobs"
        dpkg-buildpackage -us -uc -b
    ) > "$folder/build.log" 2>&1 ||
        { tail -n 40 "$folder/build.log" >&2; echo "the build in $folder failed" >&2; return 1; }
    echo "$folder done in $((SECONDS - started)) s, at $(date -u +%T)"
}
build "$first" 0022 UTC C.UTF-8 2 &
first_build=$!
sleep 60
build "$second" 0002 Asia/Kathmandu C 1 &
second_build=$!
failed=0
wait "$first_build" || failed=1
wait "$second_build" || failed=1
((failed == 0)) || exit 1

status=0
for name in "korvash_${version}_$arch.deb" "korvash-data_${version}_all.deb" \
    "korvash-dbgsym_${version}_$arch.deb"; do
    a=$(sha256sum < "$first/$name" | cut -d' ' -f1)
    b=$(sha256sum < "$second/$name" | cut -d' ' -f1)
    if [[ $a == "$b" ]]; then
        echo "same      $a  $name"
    else
        echo "DIFFERENT $a  $b  $name"
        echo "=== $name" >> "$work/diffoscope.txt"
        diffoscope --text - "$first/$name" "$second/$name" >> "$work/diffoscope.txt" 2>&1 || true
        status=1
    fi
done
if ((status)); then
    echo "the builds differ; diffoscope's report: $work/diffoscope.txt" >&2
else
    echo "reproducible: both builds made the same packages"
fi
exit $status
