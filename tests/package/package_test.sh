#!/usr/bin/env bash
# Builds the source package and both binary packages from a fresh copy of the tree, checks
# them the way Debian would (lintian, blhc, the desktop entry, AppStream, icons, manual
# page), installs them and runs their autopkgtest, then removes them and checks that
# nothing is left behind.
#   tests/package/package_test.sh [work folder, default build/deb]
# The copy holds the files a clone would (scripts/export_tree.sh).
# As root on a machine without the packages it installs them through `autopkgtest ---
# null`; otherwise it unpacks them into a scratch root and runs the same tests from there.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd -P)
out=${1:-$root/build/deb}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for tool in dpkg-buildpackage dh lintian blhc autopkgtest desktop-file-validate appstreamcli man xvfb-run; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/package-tools.txt)"
done

version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
project_version=$(sed -n 's/^project(Korvash VERSION \([^ ]*\) .*/\1/p' "$root/CMakeLists.txt")
[[ $version == "$project_version" ]] ||
    fail "debian/changelog is at $version, CMakeLists.txt at $project_version"

# The same folder every time: a second run finds its compiled files in ccache.
rm -rf "$out"
src=$out/korvash-$version
"$root/scripts/export_tree.sh" "$src"
[[ ! -e $src/build && ! -e $src/debian/build ]] || fail "the copy holds build folders"

# Build everything: the source package and the binary packages. As root the build runs
# without a network (a namespace of its own with no interfaces up): nothing may be fetched.
offline=()
if [[ $(id -u) == 0 ]] && unshare -n true 2>/dev/null; then
    offline=(unshare -n)
fi
# The build runs one job per core, and the log names that number the way a buildd log does:
# blhc looks for the compiler call of each "Building ... object" line within twice that many
# lines (10 when the log names none), and with more jobs than that the calls of a parallel
# make come further down.
cores=$(nproc)
build_options="parallel=$cores${DEB_BUILD_OPTIONS:+ $DEB_BUILD_OPTIONS}"
started=$SECONDS
(cd "$src" && echo "DEB_BUILD_OPTIONS=$build_options" &&
    DEB_BUILD_OPTIONS=$build_options "${offline[@]}" dpkg-buildpackage -us -uc) > "$out/build.log" 2>&1 ||
    { tail -n 60 "$out/build.log" >&2; fail "dpkg-buildpackage failed (log: $out/build.log)"; }
echo "dpkg-buildpackage${offline:+ without a network}: $((SECONDS - started)) s"
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
game_deb=$out/korvash_${version}_$arch.deb
data_deb=$out/korvash-data_${version}_all.deb
changes=$out/korvash_${version}_$arch.changes
for file in "$game_deb" "$data_deb" "$out/korvash-dbgsym_${version}_$arch.deb" \
    "$out/korvash_$version.dsc" "$out/korvash_$version.tar.xz" "$changes"; do
    [[ -f $file ]] || fail "dpkg-buildpackage made no $(basename "$file")"
done
for deb in "$game_deb" "$data_deb"; do
    echo "$(basename "$deb"): $(stat -c %s "$deb") bytes, $(dpkg-deb -f "$deb" Installed-Size) KiB installed"
done

# Every compiler and linker call got Debian's flags, hardening included. (PIE is checked
# on the program by lintian: GCC on Debian makes it without a flag, which --all would miss.)
blhc --bindnow "$out/build.log" > "$out/blhc.log" 2>&1 ||
    { cat "$out/blhc.log" >&2; fail "blhc found build flags missing"; }
echo "blhc: nothing to report"
# Errors and warnings fail the test; the notes and pedantic tags are printed for the record.
lintian_status=0
lintian --fail-on error,warning --display-info --pedantic "$changes" > "$out/lintian.log" 2>&1 ||
    lintian_status=$?
grep -v '^running with root' "$out/lintian.log" || true
((lintian_status == 0)) || fail "lintian found errors or warnings"
echo "lintian: no errors or warnings"

# What each package holds and needs.
depends=$(dpkg-deb -f "$game_deb" Depends)
[[ $depends == *"korvash-data (= $version)"* ]] || fail "korvash does not need its exact data: $depends"
[[ $depends == *liballegro4.4* ]] || fail "korvash does not depend on Allegro: $depends"
[[ $depends != *freepats* ]] || fail "korvash depends on freepats although its data packs the instruments"
[[ $(dpkg-deb -f "$data_deb" Architecture) == all ]] || fail "korvash-data is not Architecture: all"
[[ $(dpkg-deb -f "$data_deb" Built-Using) == "freepats (= "*")" ]] ||
    fail "korvash-data does not name the freepats it packs: $(dpkg-deb -f "$data_deb" Built-Using)"
# The paths a package holds, one a line, as /usr/... without a trailing slash.
paths() { dpkg-deb -c "$@" | awk '{print substr($6, 2)}' | sed 's|/$||'; }
game_paths=$(paths "$game_deb")
data_paths=$(paths "$data_deb")
[[ $game_paths != */usr/share/games* ]] || fail "korvash holds game data"
stray=$(grep -v '^\(\|/usr\|/usr/share\|/usr/share/games\|/usr/share/games/korvash.*\|/usr/share/doc.*\)$' <<< "$data_paths" || true)
[[ -z $stray ]] || fail "korvash-data holds more than the game's data: $stray"

mkdir "$out/contents"
dpkg-deb -x "$game_deb" "$out/contents"
dpkg-deb -x "$data_deb" "$out/contents"
c=$out/contents/usr
for file in games/korvash lib/games/korvash/korvash share/games/korvash/allegro.cfg \
    share/games/korvash/patches.dat share/games/korvash/graphics/title.bmp share/man/man6/korvash.6.gz; do
    [[ -f $c/$file ]] || fail "the packages hold no /usr/$file"
done
desktop-file-validate "$c/share/applications/korvash.desktop" || fail "desktop entry invalid"
metainfo=$(echo "$c"/share/metainfo/*.metainfo.xml)
[[ -f $metainfo ]] || fail "no AppStream metadata"
appstreamcli validate --no-net --pedantic "$metainfo" > "$out/appstream.log" 2>&1 ||
    { cat "$out/appstream.log" >&2; fail "AppStream metadata invalid"; }
# The newest release it lists is this one.
release=$(sed -n 's|.*<release version="\([^"]*\)".*|\1|p' "$metainfo" | head -n 1)
[[ $release == "$version" ]] || fail "the AppStream metadata's newest release is $release, the package $version"
# A software centre reads the id from the file name as well.
id=$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$metainfo")
[[ $(basename "$metainfo") == "$id.metainfo.xml" ]] || fail "metadata file $(basename "$metainfo") for id $id"
# Each icon is a PNG of its folder's size with an alpha channel: width and height as
# 32-bit numbers, then bit depth 8 and colour type 6.
for size in 32 48 64 128 256; do
    icon=$c/share/icons/hicolor/${size}x${size}/apps/korvash.png
    read -r -a b <<< "$(od -An -tu1 -j12 -N14 "$icon" | tr '\n' ' ')"
    width=$(((b[4] << 24) + (b[5] << 16) + (b[6] << 8) + b[7]))
    height=$(((b[8] << 24) + (b[9] << 16) + (b[10] << 8) + b[11]))
    [[ ${b[*]:0:4} == "73 72 68 82" && $width == "$size" && $height == "$size" && ${b[*]:12:2} == "8 6" ]] ||
        fail "icon $size: header ${b[*]}"
done
LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$c/share/man/man6/korvash.6.gz" \
    > /dev/null 2> "$out/man.log"
[[ ! -s $out/man.log ]] || fail "the manual page renders with warnings: $(cat "$out/man.log")"

# The launcher: a missing data folder is one clear message and status 1. A copy of the
# launcher beside no data folder is the same script in that situation.
mkdir -p "$out/bare/games"
cp "$c/games/korvash" "$out/bare/games/"
status=0
"$out/bare/games/korvash" 2> "$out/launcher.err" || status=$?
[[ $status == 1 ]] || fail "launcher without data: status $status, expected 1"
[[ $(wc -l < "$out/launcher.err") == 1 ]] && grep -q "$out/bare/share/games/korvash" "$out/launcher.err" ||
    fail "launcher without data said: $(cat "$out/launcher.err")"

installed() { dpkg-query -W -f='${Status}\n' "$1" 2>/dev/null | grep -q ' installed$'; }
if [[ $(id -u) == 0 ]] && ! dpkg-query -W korvash korvash-data >/dev/null 2>&1; then
    mode=installed
    trap 'dpkg --purge korvash korvash-data >/dev/null 2>&1 || true' EXIT
    # autopkgtest installs both packages with the tests' dependencies and runs debian/tests
    # from the source package just made (the unpacked .dsc, not the tree with its build).
    autopkgtest --output-dir "$out/autopkgtest" "$out/korvash_$version.dsc" "$game_deb" "$data_deb" -- null \
        > "$out/autopkgtest.log" 2>&1 ||
        { tail -n 40 "$out/autopkgtest.log" >&2; fail "autopkgtest failed (log: $out/autopkgtest.log)"; }
    cat "$out/autopkgtest/summary"
    installed korvash && installed korvash-data || fail "autopkgtest did not leave both packages installed"
    prefix=""
    dpkg --verify korvash korvash-data || fail "installed files changed"
else
    mode=scratch
    scratch=$out/scratch
    dpkg-deb -x "$game_deb" "$scratch"
    dpkg-deb -x "$data_deb" "$scratch"
    prefix=$scratch
    data=$scratch/usr/share/games/korvash
    # A player cannot write into an installed game's folder; the game must not need to.
    chmod -R a-w "$data"
    trap 'chmod -R u+w "$scratch"' EXIT
    for test in golden-games title-screen; do
        KORVASH=$scratch/usr/games/korvash "$src/debian/tests/$test" || fail "debian/tests/$test failed"
    done
fi
# The games played left nothing new in the data folder: it holds what the package installed
# (which dpkg --verify, or the scratch copy's missing write permission, keeps unchanged).
new_files=$(comm -13 <(grep '^/usr/share/games/korvash' <<< "$data_paths" | sort) \
    <(find "$prefix/usr/share/games/korvash" | sed "s|^$prefix||" | sort))
[[ -z $new_files ]] || fail "the game wrote into its data folder: $new_files"

if [[ $mode == installed ]]; then
    # The game goes first; its data is then removable on its own.
    dpkg -r korvash > "$out/dpkg.log" 2>&1 || { cat "$out/dpkg.log" >&2; fail "dpkg -r korvash failed"; }
    installed korvash-data || fail "removing korvash removed korvash-data"
    dpkg --purge korvash-data korvash > "$out/dpkg.log" 2>&1 ||
        { cat "$out/dpkg.log" >&2; fail "dpkg --purge failed"; }
    trap - EXIT
    left=""
    while read -r path; do
        # Shared folders such as /usr/share/icons stay for the packages that own them.
        if [[ -e $path && ! -d $path ]] || [[ -d $path && $path == *korvash* ]]; then
            left+=" $path"
        fi
    done < <(printf '%s\n%s\n' "$game_paths" "$data_paths" | sort -u)
    [[ -z $left ]] || fail "files left after purge:$left"
    ! dpkg-query -W korvash korvash-data >/dev/null 2>&1 || fail "a package is still known to dpkg"
fi
echo "package test passed ($mode: build, lintian, blhc, autopkgtest, remove)"
