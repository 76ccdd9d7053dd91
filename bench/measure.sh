#!/usr/bin/env bash
# bench/measure.sh: the figures that need a real window, a whole process or a whole build, on the release build.
# Needs Xvfb, xdotool and sgt-puzzles (Debian's xvfb, xdotool and sgt-puzzles) when no display is given. Prints one
# line a figure, and one line a registered game (GAMES="Quillrush Sudoku" measures only those).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/build/packages.sh
install_packages play check measure
build=${BUILD:-build}
cmake --build "$build" --target wordgames drive bare_window bench_games >/dev/null

if [[ -z ${DISPLAY:-} ]]; then
    Xvfb :77 -screen 0 1280x1024x24 >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill $xvfb' EXIT
    export DISPLAY=:77
    sleep 1
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"; [[ -z ${xvfb:-} ]] || kill $xvfb' EXIT

# Milliseconds from starting the program to its first frame on screen: the median of seven starts.
first_frame() {
    local times=() log=$scratch/start.log
    for _ in 1 2 3 4 5 6 7; do
        : >"$log"
        local began
        began=$(date +%s%N)
        "$@" >/dev/null 2>"$log" &
        local pid=$!
        for _ in $(seq 200); do grep -q 'first frame shown at' "$log" && break; sleep 0.02; done
        local shown
        shown=$(grep -o 'first frame shown at [0-9]*' "$log" | grep -o '[0-9]*$')
        kill $pid 2>/dev/null || true
        wait $pid 2>/dev/null || true
        times+=($(((shown - began) / 1000000)))
    done
    printf '%s\n' "${times[@]}" | sort -n | sed -n 4p
}

# Nanoseconds on a core of a process, all its threads together.
cpu() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{sum += $1} END {printf "%.0f", sum}'; }

# The median share of a core, in per cent, of each of the processes given, over ten one-second samples taken side by
# side. A still screen's reminders (the idle hint's glow, about every fifteen seconds) fall in one or two seconds, which
# the median leaves out.
still_share() {
    local pids=("$@") last=() samples=()
    for i in "${!pids[@]}"; do last[i]=$(cpu "${pids[i]}"); samples[i]=""; done
    for _ in $(seq 10); do
        sleep 1
        for i in "${!pids[@]}"; do
            local now
            now=$(cpu "${pids[i]}")
            samples[i]+="$((now - last[i])) "
            last[i]=$now
        done
    done
    for i in "${!pids[@]}"; do
        printf '%s\n' ${samples[i]} | sort -n | sed -n 5p | awk '{printf "%.2f ", $1 / 1e7}'
    done
    echo
}

# The centre of the widest button of the game's first screen, its play button, as the window shows it at 540x960.
play_button() {
    printf '%s\n' "wait 3" see quit | "$build/drive" --game "$1" --data-dir "$2" --size 540x960 2>/dev/null |
        python3 -c '
import json, sys
buttons = [item for line in sys.stdin for item in json.loads(line).get("items", []) if item["button"] and item["reachable"]]
x, y, w, h = max(buttons, key=lambda item: item["rect"][2] * item["rect"][3])["rect"]
print(x + w // 2, y + h // 2)'
}

# Debian's Solo, a still GTK puzzle, beside which each game's still screens are measured in the same run.
/usr/games/sgt-solo >/dev/null 2>&1 &
solo=$!
sleep 2
for game in ${GAMES:-$("$build/wordgames" --games)}; do
    game_folder=$scratch/$game
    # The bare window is started just before each game, so that both meet the same load.
    bare=$(first_frame "$build/bare_window")
    start=$(first_frame "$build/wordgames" --game "$game" --verbose --size 540x960 --data-dir "$scratch/start-$game")
    # A player past the tutorials, whose pointing hand moves on purpose, with one level played.
    if ! "$build/bench_games" --prepare "$game" "$game_folder" >"$scratch/prepare.log" 2>&1; then
        echo "$game: not measured, its player could not be prepared: $(tail -1 "$scratch/prepare.log")"
        continue
    fi
    if ! read -r x y < <(play_button "$game" "$game_folder"); then
        echo "$game: not measured, its first screen shows no play button"
        continue
    fi
    "$build/wordgames" --game "$game" --size 540x960 --data-dir "$game_folder" 2>/dev/null &
    pid=$!
    sleep 3
    window=$(xdotool search --sync --pid $pid | head -1)
    xdotool mousemove 0 0
    sleep 1
    read -r lobby solo_lobby < <(still_share $pid $solo)
    xdotool mousemove --window "$window" "$x" "$y" click 1
    xdotool mousemove 0 0
    sleep 5
    read -r board solo_board < <(still_share $pid $solo)
    kill $pid
    wait $pid 2>/dev/null || true
    # Peak memory with SDL's software renderer at 540x960, through the lobby to the board.
    SDL_RENDER_DRIVER=software "$build/wordgames" --game "$game" --size 540x960 --data-dir "$game_folder" 2>/dev/null &
    pid=$!
    sleep 3
    window=$(xdotool search --sync --pid $pid | head -1)
    xdotool mousemove --window "$window" "$x" "$y" click 1
    sleep 4
    peak=$(awk '/VmHWM/ {printf "%.0f", $2 / 1024}' /proc/$pid/status)
    kill $pid
    wait $pid 2>/dev/null || true
    echo "$game: start to first frame ${start} ms, a bare SDL window ${bare} ms ($(awk -v g="$start" -v b="$bare" 'BEGIN {printf "%.2f", g / b}') times the bare window); still lobby ${lobby}% of a core, still board ${board}% (sgt-solo beside it: ${solo_lobby}%, ${solo_board}%); peak memory, software renderer: ${peak} MB (load $(cut -d' ' -f1 /proc/loadavg))"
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
