#!/usr/bin/env bash
# Re-records the golden games in tests/replays after a deliberate change of gameplay: builds
# the release preset, lets the scripted pilots play the level again and writes each game with
# the state digest after every tick. Review the summary it prints (ticks, life, score, boss)
# before committing the new files.
#   scripts/record_golden.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" release
"$root/build/tests/record_golden" "$root/build/game" "$root/tests/replays"
