#!/usr/bin/env bash
# The speed figures in one go, pinned to two cores: every headless course's speed, the whole process of
# one course, launch to the menu (headless and in the offscreen window), window frame times of the menu
# and a driving scene, and the physics step beside bare Bullet.
#   scripts/speed_figures.sh [BIN_DIR] [CORES]
# BIN_DIR holds game, window_bench and physics_bench (default: the default build); CORES is a taskset
# list (default 0,1). Quick mode (SPEED_QUICK=1) skips the window and physics benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
BIN="${1:-build/default}"
CORES="${2:-0,1}"
game="$BIN/app/game"
[ -x "$game" ] || game="$BIN/game"
bench() { if [ -x "$BIN/bench/$1" ]; then echo "$BIN/bench/$1"; else echo "$BIN/$1"; fi; }
pin() { taskset -c "$CORES" "$@"; }
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

echo "load: $(cut -d' ' -f1-3 /proc/loadavg), cores $CORES"

echo "== headless courses (simulated over wall seconds, the course alone)"
for mode in stunts megastunts; do
    for n in 0 1 2 3 4 5 6 7 8 9; do
        rm -rf "$data/c"
        line="$(pin "$game" --headless --data-dir "$data/c" --autoplay "$mode:$n" 2>/dev/null | tail -1)"
        echo "$mode:$n  $line"
    done
done

echo "== whole process of --autoplay stunts:9 (three runs)"
for i in 1 2 3; do
    rm -rf "$data/p"
    start=$(date +%s.%N)
    pin "$game" --headless --data-dir "$data/p" --autoplay stunts:9 > /dev/null 2>&1
    end=$(date +%s.%N)
    printf "%.3f s\n" "$(echo "$end - $start" | bc)"
done

echo "== launch to the menu (a fresh profile each time)"
for i in 1 2 3; do
    rm -rf "$data/l"
    pin "$game" --headless --launch-time --data-dir "$data/l" 2>/dev/null | grep '^launch:' | sed 's/^/headless /'
done
for i in 1 2 3; do
    rm -rf "$data/w"
    SDL_VIDEODRIVER=offscreen pin "$game" --launch-time --data-dir "$data/w" 2>/dev/null | grep '^launch:' |
        sed 's/^/window   /'
done

[ "${SPEED_QUICK:-0}" = 1 ] && exit 0

echo "== window frames, ms (menu and driving, 1280x720 and 1920x1080)"
pin "$(bench window_bench)" --benchmark_filter='^(Menu|Driving)/' \
    --benchmark_counters_tabular=true 2>/dev/null | grep -E '^(Menu|Driving)|Benchmark'

echo "== physics step beside bare Bullet, us (one core)"
taskset -c "${CORES%%,*}" "$(bench physics_bench)" --benchmark_filter='CarsStep|CityStep|BareBullet' \
    --benchmark_repetitions=3 --benchmark_report_aggregates_only=true 2>/dev/null | grep -E 'median|Benchmark'
