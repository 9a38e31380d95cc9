#!/usr/bin/env bash
# The Windows build under Wine: the installer as a player runs it, and the zip as a player
# unpacks it, each into a folder whose name has a space and non-ASCII letters.
#   tests/windows/wine_test.sh ZIP SETUP WINDOWS_BUILD NATIVE_BUILD
# ZIP is dist/korvash-<version>-win64.zip, SETUP dist/korvash-<version>-win64-setup.exe,
# WINDOWS_BUILD the cross build's folder (its game/korvash_tests.exe, when built),
# NATIVE_BUILD the native release build (its game/korvash gives the digests the Windows build
# must reach, and tests/screenprobe reads the screen).
#  0. the installer, silent (/S), into a folder named on its command line (/D=), with the
#     desktop shortcut (/DESKTOP): the folder holds what the zip holds and the uninstaller,
#     the Start-menu entry, the desktop shortcut and the Uninstall key are there; a second
#     installation over the first does the same;
#  1. every golden game verified by the installed korvash.exe --verify FILE --expect DIGEST,
#     DIGEST the Linux build's, from a path with spaces and non-ASCII letters too; started
#     from Windows' own console (cmd) with the output redirected to a file, the digests are
#     in the file;
#  2. the unit tests, cross-built, run under Wine in the unpacked zip;
#  3. the unpacked game in a window on Xvfb: the title shows, Enter starts a game that is
#     recorded, Escape and Quit end it with status 0; the recording verifies on Linux;
#  4. the installed game started from cmd: while it runs, the uninstaller and the installer
#     refuse (status 2) and leave it whole; Ctrl+C during its recorded game (SIGINT to the
#     program's Wine process, which Wine hands the console handler of a program attached
#     to a console) ends it with status 130, as on Linux, the game saved, and cmd ends with
#     that status; then the uninstaller removes the folder, the shortcuts and the key, and
#     leaves the player's own files under %APPDATA%\Korvash;
#  5. without its data beside it or without alleg44.dll, korvash.exe says so and fails.
# Wine gets a prefix and a HOME of its own in the test's folder; its ALSA plays into a null
# device there (without a sound device Wine's sound driver would stop the game with a
# "Sound Error" box).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
zip=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
setup=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
windows_build=$(cd "$3" && pwd)
native_build=$(cd "$4" && pwd)
replays=$(cd "$here/../replays" && pwd)

# The end-to-end harness: its private Xvfb, HOME with the ALSA null device, the polling
# helpers and the screen probe; the game it starts is korvash.exe under Wine. Wine starts a
# program slower than Linux does, the more so on a busy machine: each wait may take 90 s.
export KORVASH_E2E_WAIT=${KORVASH_E2E_WAIT:-90}
source "$here/../e2e/lib/harness.bash" "$native_build/game" "$native_build"
export WINEPREFIX="$WORK/wine"
export WINEDEBUG=-all
# No installer dialogs for .NET or the HTML engine, which the game does not use.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
# The harness's clean-up, after Wine's server for this prefix is stopped.
trap 'status=$?; wineserver -k 2>/dev/null; (exit $status); cleanup' EXIT
wineboot --init >"$WORK/wineboot.log" 2>&1 || fail "wineboot failed: $(tail -n 5 "$WORK/wineboot.log")"

# Windows' names for the prefix's folders, as Linux paths.
windows_folder() { winepath -u "$(wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')" 2>/dev/null; }
uninstall_key='HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Uninstall\Korvash'
# The Uninstall key as regedit exports it (UTF-16, every letter of the folder's name kept),
# one NAME=VALUE a line, the strings unquoted; nothing when there is no key.
export_key() {
    rm -f "$WORK/key.reg"
    wine regedit /E "$(winepath -w "$WORK/key.reg" 2>/dev/null)" "$uninstall_key" >/dev/null 2>&1 || true
    [[ -f $WORK/key.reg ]] || return 0
    iconv -f UTF-16 -t UTF-8 "$WORK/key.reg" | tr -d '\r' |
        sed -n 's/^"\([A-Za-z]*\)"=\(.*\)$/\1=\2/p' |
        sed 's/=dword:/=0x/; s/="\(.*\)"$/=\1/; s/\\"/"/g; s/\\\\/\\/g'
}
key_gone() { [[ -z $(export_key) ]]; }
start_menu="$(windows_folder APPDATA)/Microsoft/Windows/Start Menu/Programs"
desktop="$(windows_folder USERPROFILE)/Desktop"
player_files="$(windows_folder APPDATA)/Korvash"
[[ -d $start_menu ]] || fail "no Start menu folder in the Wine prefix: '$start_menu'"
passed=()

# 0. The installer. NSIS takes the rest of its command line after /D= as the folder, unquoted:
# cmd passes the line as it is, where Wine would quote an argument with spaces.
installed="$WORK/Programme für alle/Korvash ж"
mkdir -p "$WORK/Programme für alle"
# install_silently [STATUS]: the installer ends with STATUS (0 when not given).
install_silently() {
    local status
    set +e
    wine cmd /c "$(winepath -w "$setup" 2>/dev/null) /S /DESKTOP /D=$(winepath -w "$installed" 2>/dev/null)" \
        >"$WORK/setup.log" 2>&1
    status=$?
    set -e
    [[ $status == "${1:-0}" ]] ||
        fail "the installer: status $status, expected ${1:-0} ($(head -c 300 "$WORK/setup.log"))"
}
folder="$WORK/Korvash für Windows"
mkdir -p "$folder"
unzip -q "$zip" -d "$folder"
unpacked=$(echo "$folder"/korvash-*-win64)
version=${unpacked##*/korvash-}
version=${version%-win64}
# check_installed: what the installer must leave, every time.
check_installed() {
    [[ -f $installed/uninstall.exe ]] || fail "no uninstaller in $installed"
    diff -r -x uninstall.exe "$unpacked" "$installed" >"$WORK/installed.diff" ||
        fail "the installed folder is not the zip's: $(head -n 5 "$WORK/installed.diff")"
    [[ -f $start_menu/Korvash.lnk ]] || fail "no Start-menu entry in $start_menu"
    [[ -f $desktop/Korvash.lnk ]] || fail "no desktop shortcut in $desktop"
    local at name value
    at=$(winepath -w "$installed" 2>/dev/null)
    declare -A expected=(
        [DisplayName]=Korvash
        [DisplayVersion]=$version
        [Publisher]="The Korvash developers"
        [DisplayIcon]="$at\\korvash.exe,0"
        [InstallLocation]=$at
        [UninstallString]="\"$at\\uninstall.exe\""
        [QuietUninstallString]="\"$at\\uninstall.exe\" /S"
    )
    export_key > "$WORK/key.txt"
    for name in "${!expected[@]}"; do
        value=$(sed -n "s/^$name=//p" "$WORK/key.txt")
        [[ $value == "${expected[$name]}" ]] ||
            fail "Uninstall key: $name is '$value', expected '${expected[$name]}'"
    done
    # In KiB: the files copied and the uninstaller.
    value=$(sed -n "s/^EstimatedSize=//p" "$WORK/key.txt")
    local unpacked_kib
    unpacked_kib=$(find "$unpacked" -type f -printf '%s\n' | awk '{ n += $1 } END { print int(n / 1024) }')
    ((value >= unpacked_kib && value < unpacked_kib + 1024)) ||
        fail "Uninstall key: EstimatedSize $((value)) KiB, the zip's files take $unpacked_kib KiB"
}
install_silently
check_installed
# Installed again over itself: the first installation's uninstaller runs first.
install_silently
check_installed
passed+=("installer: silent into a folder of its own, twice; the files, Start menu, desktop, Uninstall key")
GAME_DIR=$installed

# 1. Golden games. korvash.exe is started from another folder: it finds its data beside
# itself. The last is named relative to a folder whose name needs more than a code page.
# verify_both FOLDER FILE: FILE verifies under Wine, started in FOLDER, with the final digest
# the Linux build gives.
verify_both() {
    local folder=$1 file=$2 linux windows status
    linux=$(cd "$native_build/game" && ./korvash --verify "$(cd "$folder" && realpath "$file")" | tail -n1)
    [[ $linux =~ ^final\ [0-9]+\ [0-9a-f]{16}$ ]] || fail "$file: Linux says '$linux'"
    set +e
    windows=$(cd "$folder" && wine "$GAME_DIR/korvash.exe" --verify "$file" --expect "${linux##* }" \
        2>"$WORK/verify.err" | tr -d '\r' | tail -n1)
    status=$?
    set -e
    [[ $status == 0 && $windows == "$linux" ]] ||
        fail "$file: Windows '$windows' (status $status; $(head -c 300 "$WORK/verify.err")), Linux '$linux'"
    echo "golden game $(basename "$file"): $linux on both systems"
}
for golden in "$replays"/*.kvr; do
    verify_both "$WORK" "$golden"
done
mkdir -p "$WORK/Aufnahmen ü ж"
cp "$replays/boss_fight.kvr" "$WORK/Aufnahmen ü ж/boss fight é.kvr"
verify_both "$WORK/Aufnahmen ü ж" "boss fight é.kvr"
passed+=("golden games, the same final digests as Linux")

# A program for the desktop has no console of its own: started by cmd (a batch file, which
# cmd runs to the end of each program) with its output redirected to a file, --verify's
# digests are in the file, and its status is cmd's. The program's name, with its letters
# beyond any code page, reaches cmd in the environment.
expected=$(cd "$native_build/game" && ./korvash --verify "$replays/dies_early.kvr")
cp "$replays/dies_early.kvr" "$WORK/Aufnahmen ü ж/"
printf '@"%%KORVASH_EXE%%" --verify dies_early.kvr --expect %%1 > digests.txt\r\n@exit /b %%ERRORLEVEL%%\r\n' \
    > "$WORK/Aufnahmen ü ж/digests.bat"
# verify_from_cmd DIGEST: cmd's status, the digests in digests.txt.
verify_from_cmd() {
    local status
    rm -f "$WORK/Aufnahmen ü ж/digests.txt"
    set +e
    (cd "$WORK/Aufnahmen ü ж" &&
        KORVASH_EXE=$(winepath -w "$GAME_DIR/korvash.exe" 2>/dev/null) wine cmd /c digests.bat "$1") \
        >"$WORK/cmd.log" 2>&1
    status=$?
    set -e
    echo "$status"
}
status=$(verify_from_cmd "${expected##* }")
[[ $status == 0 ]] || fail "--verify from cmd into a file: status $status ($(head -c 300 "$WORK/cmd.log"))"
[[ $(tr -d '\r' < "$WORK/Aufnahmen ü ж/digests.txt") == "$expected" ]] ||
    fail "--verify from cmd into a file wrote '$(head -c 300 "$WORK/Aufnahmen ü ж/digests.txt")', expected '$expected'"
status=$(verify_from_cmd 0000000000000000)
[[ $status == 1 ]] || fail "--verify from cmd, a digest that differs: status $status, expected 1"
passed+=("--verify started from cmd, its output in a file: the digests; the statuses reach cmd")

GAME_DIR=$unpacked
[[ -f $GAME_DIR/korvash.exe && -f $GAME_DIR/alleg44.dll ]] || fail "the zip lacks korvash.exe or alleg44.dll"

# 2. Unit tests.
if [[ -f $windows_build/game/korvash_tests.exe ]]; then
    cp "$windows_build/game/korvash_tests.exe" "$GAME_DIR/"
    # Once seen: a run asleep for over ten minutes on a machine loaded far beyond its cores
    # (it passes in 2 to 3 minutes otherwise). The time-out keeps CI from waiting for ever,
    # and the last test started is named.
    set +e
    (cd "$GAME_DIR" && timeout 1200 wine korvash_tests.exe) >"$WORK/unit.log" 2>&1
    status=$?
    set -e
    tr -d '\r' < "$WORK/unit.log" | grep -E "^\[  (PASSED|FAILED|SKIPPED) |^\[==========\]" || true
    if ((status != 0)); then
        tr -d '\r' < "$WORK/unit.log" | grep -A15 "FAILED\|Failure" | head -n 80
        fail "unit tests under Wine: status $status; the last started: $(grep '^\[ RUN' "$WORK/unit.log" | tail -n1)"
    fi
    rm "$GAME_DIR/korvash_tests.exe"
    passed+=("unit tests")
else
    echo "unit tests skipped: $windows_build/game/korvash_tests.exe was not built"
fi

# 3. A game in a window, recorded into a file with spaces and non-ASCII letters in its name.
# Started as from Explorer: no console.
launch_windows_game() {
    (cd "$GAME_DIR" && exec wine korvash.exe "$@") >>"$WORK/game.log" 2>&1 &
    GAME_PID=$!
}
# The installed game started from a console: cmd runs a batch file that starts the program
# (named in the environment, as above) with the batch file's arguments, and ends with its
# status.
printf '@"%%KORVASH_EXE%%" %%*\r\n@exit /b %%ERRORLEVEL%%\r\n' > "$WORK/Aufnahmen ü ж/play.bat"
launch_from_console() {
    (cd "$WORK/Aufnahmen ü ж" &&
        KORVASH_EXE=$(winepath -w "$installed/korvash.exe" 2>/dev/null) exec wine cmd /c play.bat "$@") \
        >>"$WORK/game.log" 2>&1 &
    GAME_PID=$!
}
# Without a window manager Wine places the window itself, and may move it after showing it:
# the picture's corner is the window's, read again at each look until the title is there.
locate_picture() {
    local geometry
    geometry=$(xdotool search --onlyvisible --name "^Korvash$" getwindowgeometry --shell 2>/dev/null) ||
        return 1
    SCREEN_DX=$(sed -n 's/^X=//p' <<< "$geometry" | head -n1)
    SCREEN_DY=$(sed -n 's/^Y=//p' <<< "$geometry" | head -n1)
}
title_found() { locate_picture && title_shows Start; }
# Starts the game in a window as launch_game does, once more if no window came. Seen once in
# CI-like runs on an idle machine: Wine ran the program for the full wait without a window
# and without a word of output, and the whole test passed when run again. The second start
# follows the end of Wine's server and everything it ran, and fails the test as before.
# launch_window_game LAUNCHER [ARGS...]
launch_window_game() {
    local launcher=$1
    shift
    "$launcher" "$@"
    if poll "$WAIT_SECONDS" ready_or_end window_visible && window_visible; then
        return
    fi
    echo "note: no window from Wine in $WAIT_SECONDS s; ending Wine and starting the game once more" >&2
    kill "$GAME_PID" 2>/dev/null || true
    wait "$GAME_PID" 2>/dev/null || true
    end_wine
    launch_game window_visible "$launcher" "$@"
}
# Ends Wine's server for this prefix and everything it runs, and waits until they are gone.
end_wine() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
}
# The checks above ran Wine without a display. Its server and desktop outlive a program by a
# few seconds, and a window program started while they still run gets their display-less
# desktop and no graphics driver: end them first, so this part starts on the display.
end_wine
start_xvfb
recording="$WORK/Aufnahmen ü ж/mein Spiel.kvr"
launch_window_game launch_windows_game --scale 1 --record "$recording"
wait_for "the title does not show Start" title_found
press_key_until Return playing
hold_fire_for 2
press_key_until Escape on_title
select_item Quit
press_key_until Return game_ended
expect_clean_quit
[[ -s $recording ]] || fail "the game recorded nothing into $recording"
(cd "$native_build/game" && ./korvash --verify "$recording" >/dev/null) ||
    fail "the recording made on Windows does not verify on Linux"
passed+=("window: title, play, Escape, Quit, status 0; its recording verifies on Linux")

# 4. The installed game, started from cmd. The name is relative to the console's folder.
interrupted="$WORK/Aufnahmen ü ж/unterbrochen.kvr"
launch_window_game launch_from_console --scale 1 --record unterbrochen.kvr
wait_for "the title does not show Start" title_found
press_key_until Return playing
# While it runs, neither the uninstaller (run in place, _?=, so that its status is its own)
# nor the installer touches a file.
printf '@"%%KORVASH_UNINSTALL%%" /S _?=%%KORVASH_FOLDER%%\r\n@exit /b %%ERRORLEVEL%%\r\n' \
    > "$WORK/uninstall.bat"
set +e
(cd "$WORK" && KORVASH_UNINSTALL=$(winepath -w "$installed/uninstall.exe" 2>/dev/null) \
    KORVASH_FOLDER=$(winepath -w "$installed" 2>/dev/null) wine cmd /c uninstall.bat) \
    >"$WORK/uninstall.log" 2>&1
status=$?
set -e
[[ $status == 2 ]] || fail "the uninstaller while the game runs: status $status, expected 2"
install_silently 2
check_installed
passed+=("while the installed game runs: the uninstaller and the installer refuse, status 2, and leave it whole")
# Ctrl+C during the recorded game: the program ends as after SIGINT on Linux, and the game
# still running is saved on the way out.
hold_fire_for 1
# The process Wine runs the program in carries the program's name; cmd's does not.
wine_pid=$(pgrep -n -f 'korvash\.exe' || true)
[[ -n $wine_pid ]] || fail "no process of korvash.exe"
kill -INT "$wine_pid"
wait_for_exit
[[ $GAME_STATUS == 130 ]] || fail "Ctrl+C: status $GAME_STATUS, expected 130"
(cd "$native_build/game" && ./korvash --verify "$interrupted" >/dev/null) ||
    fail "the game ended by Ctrl+C was not saved, or does not verify on Linux"
passed+=("Ctrl+C during a recorded game started from cmd: status 130, the game saved and verified on Linux")

# The uninstaller copies itself away and returns at once: the test waits for its work.
mkdir -p "$player_files"
echo "a file of the player's" > "$player_files/keep.txt"
wine "$installed/uninstall.exe" /S >"$WORK/uninstall.log" 2>&1 ||
    fail "the uninstaller: $(head -c 300 "$WORK/uninstall.log")"
install_gone() { [[ ! -e $installed ]]; }
wait_for "the uninstaller left $installed: $(ls -A "$installed" 2>/dev/null | head -n 5 | xargs)" install_gone
[[ ! -e $start_menu/Korvash.lnk ]] || fail "the uninstaller left the Start-menu entry"
[[ ! -e $desktop/Korvash.lnk ]] || fail "the uninstaller left the desktop shortcut"
key_gone || fail "the uninstaller left the Uninstall key"
[[ -f $player_files/keep.txt ]] || fail "the uninstaller removed the player's $player_files/keep.txt"
[[ -d "$WORK/Programme für alle" ]] || fail "the uninstaller removed the folder around its own"
passed+=("uninstaller: the folder, the shortcuts and the key gone; the player's files under %APPDATA%\\Korvash kept")


# 5. A program without its data, and one without its library.
bare="$WORK/nur das Programm"
mkdir -p "$bare"
cp "$GAME_DIR/korvash.exe" "$GAME_DIR/alleg44.dll" "$bare/"
set +e
(cd "$GAME_DIR" && wine "$bare/korvash.exe" --verify "$replays/dies_early.kvr") >/dev/null 2>"$WORK/nodata.err"
status=$?
set -e
[[ $status == 2 ]] || fail "without data: status $status, expected 2"
grep -q "data folder is missing" "$WORK/nodata.err" || fail "without data: '$(cat "$WORK/nodata.err")'"
rm "$bare/alleg44.dll"
set +e
(cd "$bare" && WINEDEBUG=err+module wine korvash.exe --help) >/dev/null 2>"$WORK/nodll.err"
status=$?
set -e
((status != 0)) || fail "without alleg44.dll: status 0"
grep -q "alleg44.dll" "$WORK/nodll.err" || fail "without alleg44.dll: '$(head -c 300 "$WORK/nodll.err")'"
passed+=("missing data: status 2 and why; missing alleg44.dll: the loader names it")

printf 'passed under Wine: %s\n' "${passed[@]}"
