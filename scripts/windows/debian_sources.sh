#!/usr/bin/env bash
# Prints deb-src entries for the Debian archive this machine already installs from: every
# deb822 stanza of /etc/apt/sources.list.d/*.sources and every one-line entry of
# /etc/apt/sources.list whose URI is a Debian archive, with "deb" turned into "deb-src". The
# result is written to a sources file of its own, so the machine's own files stay as they are.
set -euo pipefail
shopt -s nullglob
for file in /etc/apt/sources.list.d/*.sources; do
    awk '
        function flush() {
            if (stanza != "" && types ~ /(^| )deb( |$)/ && uris ~ /debian/) {
                printf "%s\n", stanza
            }
            stanza = ""; types = ""; uris = ""
        }
        /^[ \t]*$/ { flush(); next }
        /^#/ { next }
        /^Types:/ { types = $0; sub(/^Types:[ \t]*/, "", types); $0 = "Types: deb-src" }
        /^URIs:/ { uris = $0 }
        /^Enabled:/ { next }
        { stanza = stanza $0 "\n" }
        END { flush() }
    ' "$file"
done
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f $file ]] || continue
    awk '$1 == "deb" && /debian/ { $1 = "deb-src"; print }' "$file"
done
