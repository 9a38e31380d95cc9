#!/usr/bin/env bash
# Measures every stage with the scripted pilots, headless: how long it lasts, how often the
# careful pilot clears it and with how much life, how soon the top-strip camper is hit, and
# whether a ship parked anywhere clears it unhurt. GAMES games per pilot and stage (20).
#   scripts/measure_balance.sh [GAMES]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" release >/dev/null
"$root/build/tests/balance" "$root/build/game" "${1:-20}"
