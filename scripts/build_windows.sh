#!/usr/bin/env bash
# Builds Korvash for 64-bit Windows on a Debian machine and packs it twice, as
# dist/korvash-<version>-win64.zip (korvash.exe, alleg44.dll, the data, an allegro.cfg for
# Windows, LICENSE and README.txt) and as dist/korvash-<version>-win64-setup.exe, an
# installer of the same folder (packaging/windows/korvash.nsi, made with NSIS's makensis).
#   scripts/build_windows.sh [--no-tests | --test]
# On the way it installs what is missing (mingw-w64, wine, nsis, the source tools), takes the
# sources of Allegro 4.4 and GoogleTest from Debian's source packages (enabling the source
# entries of the machine's Debian archive in a sources file of its own), cross-builds the
# library with our mends (scripts/windows/allegro-4.4.3.1-win64.patch) and GoogleTest, and
# then the game and its unit tests (not with --no-tests). The content is the native release
# build's (build/game): it is the same on every system, and its tools run on this machine.
# Work goes into build-windows/ (KORVASH_WINDOWS_BUILD to change); the library and GoogleTest
# are built again only when their source, our patch or this script's settings change.
# With --test, tests/windows/resources_test.sh reads the program's headers and resources, and
# tests/windows/wine_test.sh tests the installer, the zip and the unit tests under Wine.
# The same sources give the same bytes (scripts/check_reproducible.sh --windows checks it):
# every file packed carries one time, SOURCE_DATE_EPOCH when set, else the last commit's.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests=ON
run_tests=0
for arg in "$@"; do
    case $arg in
    --no-tests) tests=OFF ;;
    --test) run_tests=1 ;;
    *) echo "usage: scripts/build_windows.sh [--no-tests | --test]" >&2; exit 2 ;;
    esac
done
work=${KORVASH_WINDOWS_BUILD:-$root/build-windows}
prefix=$work/prefix
toolchain=$root/scripts/windows/mingw-w64-x86_64.cmake
patch_file=$root/scripts/windows/allegro-4.4.3.1-win64.patch
version=$(sed -n 's/^project(Korvash VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
export KORVASH_WINDOWS_PREFIX=$prefix
mkdir -p "$work/sources"
# Rebuilds of unchanged sources come from ccache when it is there, as in the native builds.
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

say() { printf '== %s\n' "$*"; }
# Seconds a step took, for the summary at the end.
timings=()
timed() {
    local what=$1 start=$SECONDS
    shift
    "$@"
    timings+=("$what: $((SECONDS - start)) s")
}

as_root() {
    if [[ $(id -u) == 0 ]]; then "$@"; else sudo "$@"; fi
}

install_missing() {
    local missing=() pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}\n' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$pkg")
    done
    ((${#missing[@]})) || return 0
    say "installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    as_root apt-get install -y -q "${missing[@]}" ||
        { as_root apt-get update -q && as_root apt-get install -y -q "${missing[@]}"; }
}

# The Sources indexes of the machine's own Debian archive, in a file of their own: only that
# file's lists are fetched, the others are left as they are.
enable_source_packages() {
    apt-get source --print-uris allegro4.4 >/dev/null 2>&1 && return 0
    local list=/etc/apt/sources.list.d/korvash-debian-src.sources
    say "enabling Debian's source packages in $list"
    "$root/scripts/windows/debian_sources.sh" | as_root tee "$list" >/dev/null
    [[ -s $list ]] || { echo "no Debian archive found in the apt sources" >&2; exit 1; }
    as_root apt-get update -q -o Dir::Etc::SourceList="$list" -o Dir::Etc::SourceParts=- \
        -o APT::Get::List-Cleanup=0
}

# fetch_orig PACKAGE: the upstream tarball of a Debian source package, checked against the
# hash of the archive's signed index; prints its path. Only the orig tarball is fetched:
# Debian's own changes are not wanted, and a mirror that lacks them does not stop us.
fetch_orig() {
    local line uri file size hash
    line=$(apt-get source --print-uris "$1" 2>/dev/null | grep "\.orig\.tar\." | head -n1 | tr -d "'")
    [[ -n $line ]] || { echo "no source package $1 in the apt sources" >&2; exit 1; }
    read -r uri file size hash <<< "$line"
    if ! [[ -f $work/sources/$file ]] ||
        [[ $(sha256sum "$work/sources/$file" | cut -d' ' -f1) != "${hash#SHA256:}" ]]; then
        say "fetching $file ($size bytes)" >&2
        /usr/lib/apt/apt-helper download-file "$uri" "$work/sources/$file" "$hash" >&2
    fi
    echo "$work/sources/$file"
}

# stamp_ok NAME KEY: whether NAME was built last with these inputs (KEY); set_stamp records it.
stamp_ok() { [[ -f $work/$1.stamp && $(cat "$work/$1.stamp") == "$2" ]]; }
set_stamp() { echo "$2" > "$work/$1.stamp"; }

# cross_build NAME TARBALL INSTALLED [PATCH] -- CMAKE_FLAGS...: unpacks TARBALL, applies
# PATCH (a file, or "" for none), cross-builds and installs into the prefix; skipped when
# INSTALLED (a file of the prefix) is there and nothing that goes into the build changed.
cross_build() {
    local name=$1 tarball=$2 installed=$3 mends=$4 key
    shift 5
    local flags=(-DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release
        -DCMAKE_INSTALL_PREFIX="$prefix" "$@")
    key=$(cat "$tarball" ${mends:+"$mends"} "$toolchain" <(echo "${flags[*]}") | sha256sum)
    if stamp_ok "$name" "$key" && [[ -f $prefix/$installed ]]; then
        say "$name: up to date"
        return 0
    fi
    say "$name: cross-building"
    rm -rf "$work/$name-src" "$work/$name-build"
    mkdir -p "$work/$name-src"
    tar -xzf "$tarball" -C "$work/$name-src" --strip-components=1
    if [[ -n $mends ]]; then
        patch -d "$work/$name-src" -p1 --quiet < "$mends"
    fi
    cmake -S "$work/$name-src" -B "$work/$name-build" "${flags[@]}" "${launcher[@]}" -Wno-dev \
        >/dev/null
    cmake --build "$work/$name-build" -j"$(nproc)" >"$work/$name-build.log" 2>&1 ||
        { tail -n 30 "$work/$name-build.log"; exit 1; }
    cmake --install "$work/$name-build" >/dev/null
    set_stamp "$name" "$key"
}

# The library alone, as a DLL: no add-ons, examples, tools or tests. The linker writes no
# time into its headers.
build_allegro() {
    cross_build allegro "$1" bin/alleg44.dll "$patch_file" -- -DSHARED=ON \
        -DCMAKE_SHARED_LINKER_FLAGS=-Wl,--no-insert-timestamp -DWANT_ALLEGROGL=OFF \
        -DWANT_LOADPNG=OFF -DWANT_LOGG=OFF -DWANT_JPGALLEG=OFF -DWANT_EXAMPLES=OFF \
        -DWANT_TOOLS=OFF -DWANT_TESTS=OFF -DWANT_DOCS=OFF
}

build_googletest() {
    cross_build googletest "$1" lib/libgtest.a "" -- -DBUILD_GMOCK=OFF
}

# The tests under Wine also want the Linux program (its digests) and the screen probe. The
# icons target draws the Windows icon too (windows/korvash.ico).
native_data() {
    say "the content, from the native release build"
    local targets=(game_data korvash icons)
    ((run_tests)) && targets+=(screenprobe)
    KORVASH_BUILD_LOG="$work/native-build.log" "$root/scripts/setup.sh" release "${targets[@]}"
}

build_game() {
    say "the game (unit tests: $tests)"
    cmake -S "$root" -B "$work/game" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DKORVASH_WERROR=ON -DKORVASH_TESTS="$tests" \
        -DKORVASH_BENCHMARKS=OFF -DKORVASH_WINDOWS_ICON="$root/build/windows/korvash.ico" >/dev/null
    local targets=(--target korvash)
    [[ $tests == ON ]] && targets+=(korvash_tests)
    cmake --build "$work/game" -j"$(nproc)" "${targets[@]}" >"$work/game-build.log" 2>&1 ||
        { grep -E "error|warning" "$work/game-build.log" | head -n 40; exit 1; }
}

# The zip's folder: what a player unpacks. Files get one time stamp and a fixed order, so
# the same sources give the same zip.
pack() {
    local name=korvash-$version-win64
    local stage=$work/stage/$name
    say "packing dist/$name.zip"
    rm -rf "$work/stage"
    mkdir -p "$stage"
    (cd "$root/build/game" && find . -mindepth 1 -maxdepth 1 ! -name korvash ! -name allegro.cfg \
        -exec cp -r {} "$stage/" \;)
    x86_64-w64-mingw32-strip -o "$stage/korvash.exe" "$work/game/game/korvash.exe"
    x86_64-w64-mingw32-strip -o "$stage/alleg44.dll" "$prefix/bin/alleg44.dll"
    cp "$root/packaging/windows/allegro.cfg" "$stage/allegro.cfg"
    # Text the player opens in Notepad gets Windows line ends.
    sed "s/@VERSION@/$version/; s/\$/\r/" "$root/packaging/windows/README.txt" > "$stage/README.txt"
    sed 's/$/\r/' "$root/LICENSE" > "$stage/LICENSE"
    # The zip keeps each file's Unix mode: the same ones whatever the umask.
    find "$stage" -type d -exec chmod 755 {} +
    find "$stage" -type f -exec chmod 644 {} +
    chmod 755 "$stage"/*.exe "$stage"/*.dll
    find "$stage" -exec touch -h -d "@$epoch" {} +
    mkdir -p "$root/dist"
    rm -f "$root/dist/$name.zip"
    (cd "$work/stage" && find "$name" -print | LC_ALL=C sort |
        TZ=UTC zip -q -X -D -9 "$root/dist/$name.zip" -@)
    echo "$root/dist/$name.zip: $(stat -c %s "$root/dist/$name.zip") bytes"
}

# nsis_text TEXT: TEXT for a string of an NSIS script ($ doubled); windows_name PATH: a path
# below the game folder ("./ai/x") as one below the install folder ("\ai\x").
nsis_text() { printf '%s' "${1//\$/\$\$}"; }
windows_name() {
    local name=${1#.}
    nsis_text "${name//\//\\}"
}

# The installer of the zip's folder. Its lists of what to install and to remove are written
# from the folder itself, in a fixed order: each folder, then its files.
installer() {
    local name=korvash-$version-win64
    local stage=$work/stage/$name lists=$work/installer dir file
    say "making dist/$name-setup.exe"
    rm -rf "$lists"
    mkdir -p "$lists"
    : > "$lists/files.nsh"
    : > "$lists/unfiles.nsh"
    while IFS= read -r dir; do
        echo "SetOutPath \"\$INSTDIR$(windows_name "$dir")\"" >> "$lists/files.nsh"
        while IFS= read -r file; do
            echo "File \"$(nsis_text "$stage/$dir/$file")\"" >> "$lists/files.nsh"
            echo "Delete \"\$INSTDIR$(windows_name "$dir/$file")\"" >> "$lists/unfiles.nsh"
        done < <(find "$stage/$dir" -mindepth 1 -maxdepth 1 -type f -printf '%f\n' | LC_ALL=C sort)
    done < <(cd "$stage" && find . -type d | LC_ALL=C sort)
    # Folders last, the deepest first; the install folder itself goes after the uninstaller.
    (cd "$stage" && find . -mindepth 1 -type d | LC_ALL=C sort -r) | while IFS= read -r dir; do
        echo "RMDir \"\$INSTDIR$(windows_name "$dir")\"" >> "$lists/unfiles.nsh"
    done
    local copyright
    copyright=$(grep -m1 '^Copyright ' "$root/LICENSE")
    rm -f "$root/dist/$name-setup.exe"
    makensis -V2 -WX -INPUTCHARSET UTF8 -DVERSION="$version" \
        -DVERSION4="$version.0" -DPUBLISHER="The Korvash developers" -DCOPYRIGHT="$copyright" \
        -DICON="$root/build/windows/korvash.ico" -DFILES="$lists/files.nsh" \
        -DUNFILES="$lists/unfiles.nsh" -DOUTFILE="$root/dist/$name-setup.exe" \
        "$root/packaging/windows/korvash.nsi" >"$work/makensis.log" 2>&1 ||
        { tail -n 30 "$work/makensis.log"; exit 1; }
    echo "$root/dist/$name-setup.exe: $(stat -c %s "$root/dist/$name-setup.exe") bytes"
}

wine_test() {
    "$root/tests/windows/resources_test.sh" "$work/stage/korvash-$version-win64/korvash.exe" "$version"
    "$root/tests/windows/wine_test.sh" "$root/dist/korvash-$version-win64.zip" \
        "$root/dist/korvash-$version-win64-setup.exe" "$work/game" "$root/build"
}

timed packages install_missing mingw-w64 wine wine64 dpkg-dev zip unzip patch nsis icoutils

# The one time every packed file carries, and the one the tools write into what they make
# (strip puts it into the PE headers): the build's SOURCE_DATE_EPOCH, else in a clone the
# last commit's, else (a source tarball, an exported tree) the date of debian/changelog's
# latest entry.
if [[ -n ${SOURCE_DATE_EPOCH:-} ]]; then
    epoch=$SOURCE_DATE_EPOCH
elif [[ $(git -C "$root" rev-parse --show-toplevel 2>/dev/null) == "$(cd "$root" && pwd -P)" ]]; then
    epoch=$(git -C "$root" log -1 --format=%ct)
else
    epoch=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Timestamp)
fi
export SOURCE_DATE_EPOCH=$epoch

timed sources enable_source_packages
allegro_tarball=$(fetch_orig allegro4.4)
googletest_tarball=$(fetch_orig googletest)
timed "Allegro" build_allegro "$allegro_tarball"
if [[ $tests == ON ]]; then
    timed "GoogleTest" build_googletest "$googletest_tarball"
fi
timed "native content" native_data
timed "game" build_game
timed "zip" pack
timed "installer" installer
if ((run_tests)); then
    timed "tests under Wine" wine_test
fi
printf '%s\n' "${timings[@]}"
