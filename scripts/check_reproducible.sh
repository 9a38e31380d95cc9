#!/usr/bin/env bash
# Builds the packages twice from copies of the tree and checks that both builds give the
# same bytes: the Debian packages, or with --windows the Windows zip and installer
# (scripts/build_windows.sh --no-tests). The builds differ in everything that must not
# matter: the folder (its name and depth), the time they run at (the second starts a minute
# after the first, and both take minutes), the time zone, the locale, the umask and the
# number of parallel jobs. ccache is off, so both compile everything. Where they differ,
# diffoscope says how, into WORK/diffoscope.txt.
#   scripts/check_reproducible.sh [--windows] [work folder, default build/reproducible]
# Two full builds side by side: half an hour or more on a small, busy machine for the Debian
# packages; for Windows (the native content, Allegro and the game), some minutes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd -P)
windows=0
if [[ ${1:-} == --windows ]]; then
    windows=1
    shift
fi
work=${1:-$root/build/reproducible}
command -v diffoscope >/dev/null ||
    { echo "diffoscope is missing: apt-get install --no-install-recommends diffoscope-minimal" >&2; exit 1; }
if ((windows)); then
    version=$(sed -n 's/^project(Korvash VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
    # Where each build leaves them, relative to its folder.
    made=("korvash-$version/dist/korvash-$version-win64.zip"
        "korvash-$version/dist/korvash-$version-win64-setup.exe")
else
    version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
    arch=$(dpkg-architecture -qDEB_HOST_ARCH)
    made=("korvash_${version}_$arch.deb" "korvash-data_${version}_all.deb"
        "korvash-dbgsym_${version}_$arch.deb")
fi

rm -rf "$work"
first=$work/first
second=$work/second-build/one/level/deeper
# Both copies are taken first: the tree may change while the builds run.
for folder in "$first" "$second"; do
    "$root/scripts/export_tree.sh" "$folder/korvash-$version"
    # The upstream tarballs the Windows build fetched once already (checked against Debian's
    # index again).
    if ((windows)) && [[ -d $root/build-windows/sources ]]; then
        mkdir -p "$folder/korvash-$version/build-windows"
        cp -r "$root/build-windows/sources" "$folder/korvash-$version/build-windows/"
    fi
done
# build FOLDER UMASK TZ LOCALE JOBS
build() {
    local folder=$1 mask=$2 zone=$3 locale=$4 jobs=$5
    local src=$folder/korvash-$version
    echo "building in $src (umask $mask, TZ=$zone, LC_ALL=$locale, $jobs jobs), from $(date -u +%T)"
    local started=$SECONDS
    (
        cd "$src"
        umask "$mask"
        export TZ=$zone LC_ALL=$locale LANG=$locale CCACHE_DISABLE=1 DEB_BUILD_OPTIONS="parallel=$jobs"
        if ((windows)); then
            # Its time is the tree's own; it runs as many jobs as nproc counts cores it may use.
            unset SOURCE_DATE_EPOCH
            taskset -c "0-$((jobs - 1))" scripts/build_windows.sh --no-tests
        else
            dpkg-buildpackage -us -uc -b
        fi
    ) > "$folder/build.log" 2>&1 ||
        { tail -n 40 "$folder/build.log" >&2; echo "the build in $folder failed" >&2; return 1; }
    echo "$folder done in $((SECONDS - started)) s, at $(date -u +%T)"
}
if ((windows)); then
    build "$first" 0022 UTC C.UTF-8 4 &
else
    build "$first" 0022 UTC C.UTF-8 2 &
fi
first_build=$!
sleep 60
build "$second" 0002 Asia/Kathmandu C 1 &
second_build=$!
failed=0
wait "$first_build" || failed=1
wait "$second_build" || failed=1
((failed == 0)) || exit 1

status=0
for name in "${made[@]}"; do
    a=$(sha256sum < "$first/$name" | cut -d' ' -f1)
    b=$(sha256sum < "$second/$name" | cut -d' ' -f1)
    if [[ $a == "$b" ]]; then
        echo "same      $a  ${name##*/}"
    else
        echo "DIFFERENT $a  $b  ${name##*/}"
        echo "=== ${name##*/}" >> "$work/diffoscope.txt"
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
