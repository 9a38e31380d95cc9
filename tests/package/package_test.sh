#!/usr/bin/env bash
# Builds the .deb from a release build, checks it the way Debian would, installs it, plays
# the installed game on Xvfb up to its title, quits, removes the package and checks that no
# file is left behind.
#   tests/package/package_test.sh [build folder, default build/]
# As root on a machine without the package it uses dpkg -i and dpkg --purge; otherwise, or
# with KORVASH_PACKAGE_SCRATCH=1, it unpacks the package into a scratch root and runs the
# game from there.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
source "$root/tests/e2e/lib/harness.bash" "$build/game" "$build"
source "$root/tests/e2e/lib/menu.bash"
# The harness' ALSA file output is relative to the game's folder, which is the installed
# data folder here; send it into this test's own folder instead.
sed -i "s|file \"out.raw\"|file \"$WORK/out.raw\"|" "$HOME/.asoundrc"

for tool in cpack dpkg-deb lintian desktop-file-validate appstreamcli man; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/package-tools.txt)"
done

# Build and inspect.
cpack --config "$build/CPackConfig.cmake" -B "$WORK/deb" > "$WORK/cpack.log" 2>&1 ||
    { cat "$WORK/cpack.log" >&2; fail "cpack failed"; }
deb=$(echo "$WORK"/deb/korvash_*.deb)
[[ -f $deb ]] || fail "no package was made"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
dpkg-deb -f "$deb" Depends | grep -q 'liballegro4.4' || fail "the package does not depend on Allegro"
if dpkg-deb -f "$deb" Depends | grep -q freepats; then
    fail "the package depends on freepats although it packs its instruments"
fi

mkdir "$WORK/contents"
dpkg-deb -x "$deb" "$WORK/contents"
c=$WORK/contents/usr
desktop-file-validate "$c/share/applications/korvash.desktop" || fail "desktop entry invalid"
appstreamcli validate --no-net "$c/share/metainfo/korvash.metainfo.xml" > "$WORK/appstream.log" 2>&1 ||
    { cat "$WORK/appstream.log" >&2; fail "AppStream metadata invalid"; }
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
    > /dev/null 2> "$WORK/man.log"
[[ ! -s $WORK/man.log ]] || fail "the manual page renders with warnings: $(cat "$WORK/man.log")"
# Errors fail the test; the warnings and notes that remain are printed for the record.
lintian_status=0
lintian --fail-on error --display-info "$deb" > "$WORK/lintian.log" 2>&1 || lintian_status=$?
grep -v '^running with root' "$WORK/lintian.log" || true
((lintian_status == 0)) || fail "lintian found errors"

# Install.
if [[ $(id -u) == 0 && ${KORVASH_PACKAGE_SCRATCH:-} != 1 ]] && ! dpkg-query -W korvash >/dev/null 2>&1; then
    mode=dpkg
    dpkg -i "$deb" > "$WORK/dpkg.log" 2>&1 || { cat "$WORK/dpkg.log" >&2; fail "dpkg -i failed"; }
    prefix=/usr
    trap 'dpkg --purge korvash >/dev/null 2>&1 || true; cleanup' EXIT
else
    mode=scratch
    prefix=$WORK/scratch/usr
    dpkg-deb -x "$deb" "$WORK/scratch"
    # A player cannot write into an installed game's folder; the game must not need to.
    chmod -R a-w "$prefix/share/games/korvash"
    trap 'chmod -R u+w "$WORK/scratch"; cleanup' EXIT
fi
data=$prefix/share/games/korvash
touch "$WORK/before-play"

# The launcher: a missing data folder is one clear message and status 1. A copy of the
# launcher beside no data folder is the same script in that situation.
mkdir -p "$WORK/bare/games"
cp "$prefix/games/korvash" "$WORK/bare/games/"
set +e
"$WORK/bare/games/korvash" 2> "$WORK/launcher.err"
status=$?
set -e
[[ $status == 1 ]] || fail "launcher without data: status $status, expected 1"
[[ $(wc -l < "$WORK/launcher.err") == 1 ]] && grep -q "$WORK/bare/share/games/korvash" "$WORK/launcher.err" ||
    fail "launcher without data said: $(cat "$WORK/launcher.err")"

# Play: the installed game shows its title; Down held walks to Quit, Enter chooses it.
start_xvfb
(cd / && ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" exec "$prefix/games/korvash") \
    >> "$WORK/game.log" 2>&1 &
GAME_PID=$!
eventually xdotool search --onlyvisible --name "^Korvash$" >/dev/null || fail "no game window"
eventually item_shown || fail "the installed game's title did not appear"
hold_until_steady Down
press Return
expect_clean_quit
changed=$(find "$data" -newer "$WORK/before-play")
[[ -z $changed ]] || fail "the game wrote into its data folder: $changed"

# Remove.
if [[ $mode == dpkg ]]; then
    dpkg --verify korvash || fail "installed files changed"
    dpkg-deb -c "$deb" | awk '{print substr($6, 2)}' > "$WORK/files"
    dpkg --purge korvash > "$WORK/dpkg.log" 2>&1 || { cat "$WORK/dpkg.log" >&2; fail "dpkg --purge failed"; }
    trap cleanup EXIT
    left=""
    while read -r path; do
        # Shared folders such as /usr/share/icons stay for the packages that own them.
        if [[ -e $path && ! -d $path ]] || [[ -d $path && $path == *korvash* ]]; then
            left+=" $path"
        fi
    done < "$WORK/files"
    [[ -z $left ]] || fail "files left after removal:$left"
    ! dpkg-query -W korvash >/dev/null 2>&1 || fail "the package is still known to dpkg"
fi
echo "package test passed ($mode: install, title, quit, remove)"
