#!/usr/bin/env bash
# bench/measure.sh: the figures that need a real window, a whole process or a whole build, on the release build.
# Needs Xvfb, xdotool and sgt-puzzles (Debian's xvfb, xdotool and sgt-puzzles) when no display is given. Prints one
# line a registered game (GAMES="Quillrush Sudoku" measures only those), each figure beside sgt-solo's in the same
# run, then the build's. STILL_SECONDS sets how long each still screen is sampled (30 by default); STARTS_ONLY=1 measures
# the starts alone.
#     bench/measure.sh [--banner] [--locale es-MX]
# --banner lets the desktop's house ads fill, so that the banner shows from its level on (the player measured is past
# it) and the ads' cards come as they come to a player; --locale plays the games in that language.
set -euo pipefail
cd "$(dirname "$0")/.."
banner=0
locale=()
while (($#)); do
    case $1 in
    --banner) banner=1 ;;
    --locale)
        locale=(--locale "$2")
        shift
        ;;
    *)
        echo "usage: bench/measure.sh [--banner] [--locale es-MX]" >&2
        exit 2
        ;;
    esac
    shift
done
source tools/build/packages.sh
install_packages play check measure
build=${BUILD:-build}
cmake --build "$build" --target wordgames drive bare_window bench_games first_pixels >/dev/null

if [[ -z ${DISPLAY:-} ]]; then
    Xvfb :77 -screen 0 1280x1024x24 >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill $xvfb' EXIT
    export DISPLAY=:77
    sleep 1
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"; [[ -z ${xvfb:-} ]] || kill $xvfb' EXIT

# Milliseconds from starting a program to the first drawn pixels of its window, by a watcher of our own polling every
# half a millisecond: the medians of seven rounds, in each a bare SDL window, a first start of the game (an empty data
# folder, as every new player meets it), a warm start (a folder that two starts before have left, the first frame kept)
# and sgt-solo, taken in an order that turns with each round so that all four meet the same load. After each of the
# game's starts, the milliseconds until its loop takes input, from what it logs: the first frame a player can press.
# Prints: first, its press, warm, its press, bare window, sgt-solo.
starts() {
    local game=$1 round kind bare=() first=() first_press=() warm=() warm_press=() solo=()
    local game_start=("$build/wordgames" --game "$game" --size 540x960 "${locale[@]}")
    rm -rf "$scratch/warm-$game"
    for _ in 1 2; do "$build/first_pixels" "${game_start[@]}" --data-dir "$scratch/warm-$game" >/dev/null 2>&1; done
    # The milliseconds to the first pixels and to the loop's taking input, of a start of the game in FOLDER.
    ours() {
        local folder=$1 out
        out=$("$build/first_pixels" --wall "${game_start[@]}" --data-dir "$folder" 2>/dev/null)
        local input
        input=$(sed -n 's/.*taking input at \([0-9]*\) ns.*/\1/p' "$folder/log.txt" | tail -1)
        echo $out "$input" | awk '{printf "%s %.1f\n", $1, ($3 - $2) / 1e6}'
    }
    for round in 0 1 2 3 4 5 6; do
        for turn in 0 1 2 3; do
            kind=$(((round + turn) % 4))
            case $kind in
            0) bare+=("$("$build/first_pixels" "$build/bare_window" 2>/dev/null)") ;;
            1)
                read -r pixels press < <(ours "$scratch/first-$game-$round")
                first+=("$pixels") first_press+=("$press")
                rm -rf "$scratch/first-$game-$round"
                ;;
            2)
                read -r pixels press < <(ours "$scratch/warm-$game")
                warm+=("$pixels") warm_press+=("$press")
                ;;
            3) solo+=("$("$build/first_pixels" /usr/games/sgt-solo 2>/dev/null)") ;;
            esac
        done
    done
    for list in "${first[*]}" "${first_press[*]}" "${warm[*]}" "${warm_press[*]}" "${bare[*]}" "${solo[*]}"; do
        printf '%s\n' $list | sort -n | sed -n 4p
    done | tr '\n' ' '
    echo
}

# Nanoseconds on a core of a process, all its threads together.
cpu() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{sum += $1} END {printf "%.0f", sum}'; }

# What the game's main loop has done so far, as it writes it to the file of its standard error on SIGUSR1: wakes, frames
# of logic, looks at the picture, frames drawn and pixels sent.
loop_counts() {
    local lines
    lines=$(grep -c "^loop counts" "$2" || true)
    kill -USR1 "$1"
    for _ in $(seq 50); do
        (($(grep -c "^loop counts" "$2" || true) > lines)) && break
        sleep 0.02
    done
    grep "^loop counts" "$2" | tail -1 | awk '{print $4, $6, $8, $10, $12}'
}

# The share of a core, in per cent, of each of the processes given, over thirty one-second samples taken side by side:
# the median and the mean of each. The mean holds the reminders that a still screen plays now and then (the hint's
# glow, about every thirteen seconds), which the median leaves out. Then what the game's loop did meanwhile, counts
# that no load changes.
still_share() {
    local pids=("$@") last=() samples=() before after
    before=$(loop_counts "${pids[0]}" "$scratch/game.log")
    for i in "${!pids[@]}"; do last[i]=$(cpu "${pids[i]}"); samples[i]=""; done
    for _ in $(seq "${STILL_SECONDS:-30}"); do
        sleep 1
        for i in "${!pids[@]}"; do
            local now
            now=$(cpu "${pids[i]}")
            samples[i]+="$((now - last[i])) "
            last[i]=$now
        done
    done
    for i in "${!pids[@]}"; do
        printf '%s\n' ${samples[i]} | sort -n |
            awk '{v[NR] = $1; sum += $1} END {printf "%.2f%% median, %.2f%% mean ", v[int((NR + 1) / 2)] / 1e7, sum / NR / 1e7}'
    done
    after=$(loop_counts "${pids[0]}" "$scratch/game.log")
    echo "$before $after" | awk '{printf "(%d wakes, %d frames drawn, %d pixels sent)", $6 - $1, $9 - $4, $10 - $5}'
    echo
}

# Debian's Solo, a still GTK puzzle, beside which each game's still screens are measured in the same run.
/usr/games/sgt-solo >/dev/null 2>&1 &
solo=$!
sleep 2
for game in ${GAMES:-$("$build/wordgames" --games)}; do
    game_folder=$scratch/$game
    read -r start start_press warm warm_press bare solo_start < <(starts "$game")
    if [[ ${STARTS_ONLY:-0} != 0 ]]; then
        ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
        echo "$game: first start $start ms (press from $start_press), $(ratio "$start" "$solo_start") of sgt-solo's" \
            "$solo_start ms, $(ratio "$start" "$bare") of the bare window's $bare ms; warm start $warm ms (press from" \
            "$warm_press), $(ratio "$warm" "$bare") of the bare window's (load $(cut -d' ' -f1 /proc/loadavg))"
        continue
    fi
    # A player past the tutorials, whose pointing hand moves on purpose, with one level played.
    if ! "$build/bench_games" --prepare "$game" "$game_folder" >"$scratch/prepare.log" 2>&1; then
        echo "$game: not measured, its player could not be prepared: $(tail -1 "$scratch/prepare.log")"
        continue
    fi
    if ((banner)); then
        printf '%s\n' "set desktop_ads_no_fill false" "wait 1" quit |
            "$build/drive" --game "$game" --data-dir "$game_folder" "${locale[@]}" >/dev/null 2>&1
    fi
    # The clicks that close the popups of the first screen, press its play button (marked "play") and close what comes
    # over the board, as the driver finds them.
    python3 bench/board_clicks.py "$build/drive" "$game" "$game_folder" 540x960 "${locale[@]}" >"$scratch/clicks"
    if [[ $(tail -1 "$scratch/clicks") != board ]]; then
        echo "$game: not measured, its board was not reached: $(tail -1 "$scratch/clicks")"
        continue
    fi
    clicks=$(($(wc -l <"$scratch/clicks") - 1))
    play=$(grep -n ' play$' "$scratch/clicks" | head -1 | cut -d: -f1)
    rm -rf "$scratch/fresh"
    cp -r "$game_folder" "$scratch/fresh"
    # Once through to the board and closed, so that the pictures drawn for this window's size are in the art cache,
    # as they are at every start after a player's first.
    "$build/wordgames" --game "$game" --size 540x960 "${locale[@]}" --data-dir "$game_folder" 2>/dev/null &
    pid=$!
    sleep 3
    window=$(xdotool search --sync --pid $pid | head -1)
    head -n "$clicks" "$scratch/clicks" | while read -r x y _; do
        xdotool mousemove --window "$window" "$x" "$y" click 1
        sleep 2
    done
    sleep 3
    kill $pid
    wait $pid 2>/dev/null || true
    # The player as prepared, with the art cache of that run.
    rm -rf "$scratch/fresh/art_cache"
    mv "$game_folder/art_cache" "$scratch/fresh/art_cache"
    rm -rf "$game_folder"
    mv "$scratch/fresh" "$game_folder"
    # The game as a player starts it, with the renderer it chooses by itself, its popups due again.
    WORDGAMES_LOOP_COUNTS=1 "$build/wordgames" --game "$game" --size 540x960 "${locale[@]}" \
        --data-dir "$game_folder" 2>"$scratch/game.log" &
    pid=$!
    sleep 3
    window=$(xdotool search --sync --pid $pid | head -1)
    # The popups of the first screen closed, the lobby.
    head -n $((play - 1)) "$scratch/clicks" | while read -r x y _; do
        xdotool mousemove --window "$window" "$x" "$y" click 1
        sleep 2
    done
    # The coins of a collected bonus fly and count for some seconds: the lobby is still after them.
    xdotool mousemove 0 0
    sleep 8
    lobby=$(still_share $pid $solo)
    # The play button, and what comes over the board closed.
    sed -n "${play},${clicks}p" "$scratch/clicks" | while read -r x y _; do
        xdotool mousemove --window "$window" "$x" "$y" click 1
        sleep 2
    done
    xdotool mousemove 0 0
    sleep 2
    board=$(still_share $pid $solo)
    peak=$(awk '/VmHWM/ {printf "%.1f", $2 / 1024}' /proc/$pid/status)
    kill $pid
    wait $pid 2>/dev/null || true
    echo "$game: first start to first drawn pixels ${start} ms (press from ${start_press} ms), sgt-solo ${solo_start} ms ($(awk -v g="$start" -v s="$solo_start" 'BEGIN {printf "%.2f", g / s}') times), a bare SDL window ${bare} ms ($(awk -v g="$start" -v b="$bare" 'BEGIN {printf "%.2f", g / b}') times); warm start ${warm} ms (press from ${warm_press} ms, $(awk -v g="$warm" -v b="$bare" 'BEGIN {printf "%.2f", g / b}') times the bare window's); still lobby, then sgt-solo: ${lobby}; still board, then sgt-solo: ${board}; peak memory on the board ${peak} MiB (load $(cut -d' ' -f1 /proc/loadavg))"
done
kill $solo
wait $solo 2>/dev/null || true

# A clean build of the game on eight cores without the compiler cache, then a change to one file (BUILD_TIMES=0 leaves
# them out).
[[ ${BUILD_TIMES:-1} != 0 ]] || exit 0
rm -rf "$scratch/build"
cmake -S . -B "$scratch/build" -G Ninja -DCMAKE_BUILD_TYPE=Release --log-level=WARNING >/dev/null
began=$(date +%s)
CCACHE_DISABLE=1 cmake --build "$scratch/build" --target wordgames -j8 >/dev/null
echo "clean build on 8 cores: $(($(date +%s) - began)) s"
touch src/games/letterwheel/board/WordRegion.cpp
began=$(date +%s%N)
CCACHE_DISABLE=1 cmake --build "$scratch/build" --target wordgames -j8 >/dev/null
echo "after a one-file change: $((($(date +%s%N) - began) / 1000000)) ms"
