#!/usr/bin/env bash
# Brings a Debian machine to the point where the game builds: installs the missing
# packages of scripts/packages.txt, then configures and builds a CMake preset
# (release by default, into build/, whose game/ folder is the runnable game).
#   scripts/setup.sh [preset] [target...]   (no target: everything, tests included)
# KORVASH_BUILD_LOG=FILE sends the build's output to FILE, shown only when the build fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
preset=${1:-release}
shift || true
targets=("$@")

# One query for the whole list: a second run with nothing missing stays quick.
wanted=()
while read -r pkg; do
    [[ -z $pkg || $pkg == \#* ]] && continue
    wanted+=("$pkg")
done < "$root/scripts/packages.txt"
installed=$(dpkg-query -W -f='${Package} ${Status}\n' "${wanted[@]}" 2>/dev/null |
    awk '/ install ok installed$/ { print $1 }' || true)
missing=()
for pkg in "${wanted[@]}"; do
    grep -qxF "$pkg" <<< "$installed" || missing+=("$pkg")
done

if ((${#missing[@]})); then
    sudo=""
    if [[ $(id -u) != 0 ]]; then sudo=sudo; fi
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    if ! $sudo apt-get install -y -q "${missing[@]}"; then
        $sudo apt-get update -q
        $sudo apt-get install -y -q "${missing[@]}"
    fi
fi

cd "$root"
case $preset in
release) build=build ;;
dev) build=build-dev ;;
sanitize) build=build-sanitize ;;
*) build="" ;;
esac
# A configured tree reconfigures itself when a CMakeLists.txt changes; only new presets
# need the configure step again.
if [[ -z $build || ! -f $build/CMakeCache.txt || CMakePresets.json -nt $build/CMakeCache.txt ]]; then
    cmake --preset "$preset" >/dev/null
fi
build_cmd=(cmake --build --preset "$preset" -j"$(nproc)")
if ((${#targets[@]})); then
    build_cmd+=(--target "${targets[@]}")
fi
if [[ -n ${KORVASH_BUILD_LOG:-} ]]; then
    if ! "${build_cmd[@]}" > "$KORVASH_BUILD_LOG" 2>&1; then
        tail -n 40 "$KORVASH_BUILD_LOG" >&2
        echo "The build failed; its whole output is in $KORVASH_BUILD_LOG" >&2
        exit 1
    fi
else
    "${build_cmd[@]}"
fi
