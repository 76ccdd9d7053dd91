#!/usr/bin/env bash
# tools/screenshots.sh: remakes the pictures in docs/screens from the release build, by playing each game through
# build/drive. Run ./play once first, or ./check, so that the build exists.
set -euo pipefail
cd "$(dirname "$0")/.."
drive=${DRIVE:-build/drive}
[[ -x $drive ]] || { echo "Build first: cmake --build build --target drive" >&2; exit 1; }
mkdir -p docs/screens
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Opens each game as a player who has come some way, who has seen the ads' offers and has no ad filling, closes the
# popup that offers itself (Escape), taps its main button, and photographs the lobby and the board.
for game in $("$drive" --games); do
    printf '%s\n' "wait 2" "quit" | "$drive" --game "$game" --data-dir "$scratch/$game" >/dev/null
    printf '%s\n' "set player_level 27" "set total_hnts 1" "set total_hntpck 1" "set total_mga_hnt 1" "set seen_adscontrol 1" "set seen_freehint 1" "set desktop_ads_no_fill true" "wait 3" "key Escape" "wait 1" "shot docs/screens/$game-lobby.png" "press 270 740" "release" "wait 3" \
        "shot docs/screens/$game.png" "quit" |
        "$drive" --game "$game" --data-dir "$scratch/$game" --seed 7 >/dev/null
done
echo "Wrote docs/screens/"
