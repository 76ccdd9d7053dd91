#!/bin/sh
# tests/drive/preferences.sh DRIVE: a preference set before the start is the game's from its first frame; one set
# after the start is refused, rather than taken and then lost when the game writes back what it read.
set -eu
drive=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

answers=$(printf '%s\n' "set player_level 27" "wait 1" "set player_level 5" "get player_level" quit |
    "$drive" --game Quillrush --data-dir "$data" 2>/dev/null)
echo "$answers"
echo "$answers" | sed -n 3p | grep -q '"error":"set comes before the game starts'
echo "$answers" | sed -n 4p | grep -qx '{"value":27}'
again=$(printf '%s\n' "get player_level" quit | "$drive" --game Quillrush --data-dir "$data" 2>/dev/null)
echo "$again" | sed -n 1p | grep -qx '{"value":27}'
