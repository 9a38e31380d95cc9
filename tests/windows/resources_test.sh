#!/usr/bin/env bash
# What Windows reads from korvash.exe before it runs a line of it, checked on Linux with
# binutils' objdump and icoutils' wrestool and icotool:
#  - the headers name the GUI subsystem (no console opens on a double click);
#  - the icon holds the sizes Explorer, the title and task bars ask for: 16, 24, 32, 48, 256;
#  - the version resource names the product, its version (the build's), what it is, the
#    copyright and the licence;
#  - the manifest is well-formed and declares per-monitor DPI awareness (v2, system-aware
#    before it), long paths, the user's own rights and the supported systems.
#   tests/windows/resources_test.sh KORVASH_EXE VERSION
set -euo pipefail
exe=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

subsystem=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^Subsystem[[:space:]]*//p')
[[ $subsystem == *"(Windows GUI)" ]] || fail "subsystem: '$subsystem', expected Windows GUI"

wrestool -x --type=group_icon -o "$work/korvash.ico" "$exe" 2>/dev/null
[[ -s $work/korvash.ico ]] || fail "no icon in $exe"
# wrestool rebuilds the .ico from the group and its pictures.
sizes=$(icotool -l "$work/korvash.ico" | sed -n 's/.*--width=\([0-9]*\) --height=\1 .*/\1/p' | sort -n | xargs)
[[ $sizes == "16 24 32 48 256" ]] || fail "icon sizes: '$sizes'"

wrestool -x --raw --type=version "$exe" > "$work/version.bin" 2>/dev/null
strings -el "$work/version.bin" > "$work/version.txt"
# key, then what its value holds
while read -r key value; do
    grep -A1 -x "$key" "$work/version.txt" | tail -n1 | grep -qF "$value" ||
        fail "version resource: $key does not say '$value' ($(tr '\n' '|' < "$work/version.txt"))"
done <<TABLE
ProductName Korvash
ProductVersion $version
FileVersion $version
FileDescription space shooter
LegalCopyright MIT
OriginalFilename korvash.exe
TABLE

wrestool -x --raw --type=24 "$exe" > "$work/manifest.xml" 2>/dev/null
[[ -s $work/manifest.xml ]] || fail "no manifest in $exe"
python3 - "$work/manifest.xml" <<'PY' || fail "manifest: $(cat "$work/manifest.xml")"
import sys
import xml.etree.ElementTree as ET

v1 = "{urn:schemas-microsoft-com:asm.v1}"
v3 = "{urn:schemas-microsoft-com:asm.v3}"
compat = "{urn:schemas-microsoft-com:compatibility.v1}"
ws2005 = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"
ws2016 = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"
root = ET.parse(sys.argv[1]).getroot()
assert root.tag == v1 + "assembly", root.tag
settings = root.find(f"{v3}application/{v3}windowsSettings")
assert settings is not None, "no windowsSettings"
def text(tag):
    node = settings.find(tag)
    return node.text.strip() if node is not None and node.text else None
awareness = [a.strip() for a in (text(ws2016 + "dpiAwareness") or "").split(",")]
assert awareness[:2] == ["PerMonitorV2", "system"], awareness
assert text(ws2005 + "dpiAware") == "true", text(ws2005 + "dpiAware")
assert text(ws2016 + "longPathAware") == "true", "longPathAware"
level = root.find(f"{v3}trustInfo/{v3}security/{v3}requestedPrivileges/{v3}requestedExecutionLevel")
assert level is not None and level.get("level") == "asInvoker", "execution level"
systems = {s.get("Id") for s in root.iter(compat + "supportedOS")}
windows10 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"
windows7 = "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"
assert {windows10, windows7} <= systems, systems
PY
echo "korvash.exe: GUI subsystem; icon $sizes; version $version; manifest: PerMonitorV2 and system DPI awareness, long paths, supported systems"
