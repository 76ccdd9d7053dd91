#!/usr/bin/env bash
# bench/measure.sh: the figures that need a real window, a whole process or a whole build, on the release build.
# Needs Xvfb and xdotool (Debian's xvfb and xdotool) when no display is given. Prints one line a figure.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
cmake --build "$build" --target wordgames drive bare_window bench_play >/dev/null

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
game=$(first_frame "$build/wordgames" --verbose --size 540x960 --data-dir "$scratch/start")
bare=$(first_frame "$build/bare_window")
echo "start to first frame, SDL's default renderer: ${game} ms; a bare SDL window: ${bare} ms"
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
game=$(first_frame "$build/wordgames" --verbose --size 540x960 --data-dir "$scratch/start")
bare=$(first_frame "$build/bare_window")
unset SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION
echo "start to first frame, software renderer: ${game} ms; a bare SDL window: ${bare} ms"

# A still board in a real window, with each renderer: the share of a core over twenty seconds, which takes in the idle
# hint reminder's glow (about every fifteen seconds, for a second), and the median share of a second between reminders;
# then the peak memory with SDL's software renderer at 540x960. The player is past the tutorials, whose pointing hand
# moves on purpose: at level 60, having used each kind of hint before.
printf '%s\n' "wait 2" quit | "$build/drive" --game Quillrush --data-dir "$scratch/still" >/dev/null 2>&1
printf '%s\n' "set player_level 60" "set total_hnts 1" "set total_hntpck 1" "set total_mga_hnt 1" quit |
    "$build/drive" --game Quillrush --data-dir "$scratch/still" >/dev/null 2>&1
# Nanoseconds on a core, all the process's threads together.
cpu() { cat /proc/$pid/task/*/schedstat 2>/dev/null | awk '{sum += $1} END {printf "%.0f", sum}'; }
for renderer in default software; do
    driver=()
    [[ $renderer == default ]] || driver=(env SDL_RENDER_DRIVER=software)
    "${driver[@]}" "$build/wordgames" --size 540x960 --data-dir "$scratch/still" 2>/dev/null &
    pid=$!
    sleep 3
    window=$(xdotool search --sync --pid $pid | head -1)
    xdotool mousemove --window "$window" 270 740 click 1
    xdotool mousemove 0 0
    sleep 6
    seconds=()
    first=$(cpu)
    last=$first
    for _ in $(seq 20); do
        sleep 1
        now=$(cpu)
        seconds+=($((now - last)))
        last=$now
    done
    between=$(printf '%s\n' "${seconds[@]}" | sort -n | sed -n 10p)
    echo "still board, $renderer renderer: $(awk -v t=$((last - first)) 'BEGIN {printf "%.2f", t / 2e8}')% of a core over 20 s; $(awk -v t="$between" 'BEGIN {printf "%.2f", t / 1e7}')% in the median second, between reminders"
    [[ $renderer == default ]] ||
        echo "peak memory, software renderer, 540x960: $(awk '/VmHWM/ {printf "%.0f", $2 / 1024}' /proc/$pid/status) MB"
    kill $pid
    wait $pid 2>/dev/null || true
done

# A clean build of the game on eight cores without the compiler cache, then a change to one file.
rm -rf "$scratch/build"
cmake -S . -B "$scratch/build" -G Ninja -DCMAKE_BUILD_TYPE=Release --log-level=WARNING >/dev/null
began=$(date +%s)
CCACHE_DISABLE=1 cmake --build "$scratch/build" --target wordgames -j8 >/dev/null
echo "clean build on 8 cores: $(($(date +%s) - began)) s"
touch src/games/letterwheel/board/WordRegion.cpp
began=$(date +%s%N)
CCACHE_DISABLE=1 cmake --build "$scratch/build" --target wordgames -j8 >/dev/null
echo "after a one-file change: $((($(date +%s%N) - began) / 1000000)) ms"
