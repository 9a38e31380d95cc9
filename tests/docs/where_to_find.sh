#!/usr/bin/env bash
# Fails when the "Where to find a behaviour" table of the architecture document names a path
# that does not exist in the source folder, and says which. A name without a folder
# (`creditstate.*`) lies in the folder of the one before it in its row; code names in
# backticks (`PlayState::tick`, `KINDS`) are not paths.
# Usage: where_to_find.sh DOCUMENT SOURCE_FOLDER
set -euo pipefail
doc=$1
src=$2
rows=$(awk '/^## Where to find a behaviour/ {on = 1; next} /^## / {on = 0} on && /^\|/' "$doc")
if [[ -z $rows ]]; then
    echo "$doc has no \"Where to find a behaviour\" table" >&2
    exit 1
fi
status=0
checked=0
while IFS= read -r row; do
    column=${row%|}
    column=${column##*|}
    folder=
    while IFS= read -r name; do
        case $name in
        *::* | *' '* | '') continue ;;
        */*) path=$name folder=${name%/*} ;;
        *.*) path=$folder/$name ;;
        *) continue ;;
        esac
        checked=$((checked + 1))
        if ! compgen -G "$src/$path" > /dev/null; then
            echo "$doc names $path, which is not in $src" >&2
            status=1
        fi
    done < <(grep -o '`[^`]*`' <<< "$column" | tr -d '`')
done <<< "$rows"
if ((checked == 0)); then
    echo "$doc: the table names no path" >&2
    exit 1
fi
((status == 0)) && echo "$checked paths of $doc found in $src"
exit $status
