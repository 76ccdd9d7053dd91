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

# A still board in a real window: the share of a core over twenty seconds, and the peak memory, with SDL's software
# renderer at 540x960. The player is past the tutorials, whose pointing hand moves on purpose: at level 60, having used
# each kind of hint before.
printf '%s\n' "wait 2" quit | "$build/drive" --game Quillrush --data-dir "$scratch/still" >/dev/null 2>&1
printf '%s\n' "set player_level 60" "set total_hnts 1" "set total_hntpck 1" "set total_mga_hnt 1" quit |
    "$build/drive" --game Quillrush --data-dir "$scratch/still" >/dev/null 2>&1
SDL_RENDER_DRIVER=software "$build/wordgames" --size 540x960 --data-dir "$scratch/still" 2>/dev/null &
pid=$!
sleep 3
window=$(xdotool search --sync --pid $pid | head -1)
xdotool mousemove --window "$window" 270 740 click 1
sleep 6
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
before=$(ticks)
sleep 20
after=$(ticks)
hertz=$(getconf CLK_TCK)
echo "still board: $(awk -v t=$((after - before)) -v h="$hertz" 'BEGIN {printf "%.1f", 100 * t / h / 20}')% of a core"
echo "peak memory, software renderer, 540x960: $(awk '/VmHWM/ {printf "%.0f", $2 / 1024}' /proc/$pid/status) MB"
kill $pid
wait $pid 2>/dev/null || true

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
