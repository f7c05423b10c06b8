#!/usr/bin/env bash
# Builds the benchmarks in Release and runs every one of them, then prints the table of rows:
# the game's work, its bare twin from the same run, their ratio and the goal.
#   bench/run-all.sh              (env: BUILD=build-bench  REPS=3  RUNS=10  JOBS=8)
# Raw output goes to $BUILD/bench-results/. The runs take about 2-4 minutes after the build.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build-bench}
REPS=${REPS:-3}     # Google Benchmark repetitions: the medians are compared
RUNS=${RUNS:-10}    # process starts per kind
JOBS=${JOBS:-8}

# The benches always build with -Wall -Wextra -Wpedantic -Werror. The game's own code is built
# without -Werror here: g++ 12 at -O3 gives false -Wrestrict warnings inside libstdc++.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORBITKICK_WERROR=OFF \
  -DORBITKICK_BUILD_TESTS=ON -DORBITKICK_BUILD_BENCH=ON "${launcher[@]}" >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target render_bench physics_bench play_bench save_bench \
  bare_start orbitkick >/dev/null

OUT="$BUILD/bench-results"
mkdir -p "$OUT"
rm -f "$OUT"/*.txt "$OUT"/*.json
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
GB=(--benchmark_repetitions="$REPS" --benchmark_report_aggregates_only=true --benchmark_out_format=json
    --benchmark_color=false)

run() {  # name, then the command
    local name=$1; shift
    echo "running $name ..." >&2
    "$@" --benchmark_out="$OUT/$name.json" >"$OUT/$name.txt" 2>&1 || {
        echo "$name failed; see $OUT/$name.txt" >&2
        tail -5 "$OUT/$name.txt" >&2
    }
}
run render "$BUILD/bench/render/render_bench" "${GB[@]}"
run physics "$BUILD/bench/physics/physics_bench" "${GB[@]}"
run save "$BUILD/bench/save/save_bench" "${GB[@]}"
run play "$BUILD/bench/play/play_bench" --benchmark_color=false  # whole plays: no repetitions
echo "running process starts ..." >&2
RUNS=$RUNS bench/process/start_bench.sh "$BUILD/app/orbitkick" "$BUILD/bench/process/bare_start" \
  >"$OUT/process.txt" 2>"$OUT/process-detail.txt" || {
    echo "process starts failed; see $OUT/process-detail.txt" >&2
    tail -5 "$OUT/process-detail.txt" >&2
}

# The goal of each row (from the performance issue).
goal() {
    case "$1" in
        "frame: "*"(bare twin scaling"*) echo "(shows what scaling the textures costs)" ;;
        "frame: "*"(against its own SDL calls"*) echo "(what the scene walk and the renderer add)" ;;
        "frame: "*) echo "<= 1.3x and <= 4.2 ms (25% of 16.7 ms)" ;;
        "guide-line trace"* | "physics step"*) echo "<= 1.5x" ;;
        "start to first menu frame"*) echo "<= 4x" ;;
        "peak memory, window, software renderer on a GL"* | "peak memory, window, SDL's default"*)
            echo "(what GL adds)" ;;
        "peak memory"*) echo "<= 64 MiB" ;;
        "save of the real record (with"*) echo "<= 1.3x" ;;
        "headless play of level 12 by"*) echo "<= 42 us per frame" ;;
        "a frame of level 12 with the ball flying"*) echo "<= 42 us per frame" ;;
        *"times real time"*) echo ">= 400x" ;;
        *) echo "" ;;
    esac
}

{
    echo "date: $(date -u +%FT%TZ)  commit: $(git rev-parse --short HEAD 2>/dev/null || echo '?')"
    echo "machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')," \
         "load average $(cut -d' ' -f1-3 /proc/loadavg)"
    echo
    echo "| work | now (game) | bare twin | ratio | goal |"
    echo "|---|---|---|---|---|"
    cat "$OUT"/render.txt "$OUT"/physics.txt "$OUT"/save.txt "$OUT"/process.txt "$OUT"/play.txt |
        sed 's/\x1b\[[0-9;]*m//g' | grep -E '^(ratio|figure): ' | while IFS= read -r line; do
            kind=${line%%: *}
            rest=${line#*: }
            IFS='|' read -r row a b c <<<"$rest"
            row=$(echo "$row" | sed 's/ *$//')
            if [ "$kind" = ratio ]; then
                game=$(echo "$a" | sed 's/^ *game //; s/ *$//')
                bare=$(echo "$b" | sed 's/^ *bare //; s/ *$//')
                ratio=$(echo "$c" | sed 's/^ *//; s/ *$//')
                echo "| $row | $game | $bare | $ratio | $(goal "$row") |"
            else
                value=$(echo "$a" | sed 's/^ *//; s/ *$//')
                echo "| $row | $value | — | — | $(goal "$row") |"
            fi
        done
} | tee "$OUT/table.md"
