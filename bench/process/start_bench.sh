#!/usr/bin/env bash
# Process start to the first menu frame, and peak memory, of the real binary beside the bare
# twin (bare_start: SDL and the same libraries started, one frame drawn), headless and in a
# window on a virtual X display (Xvfb), each run under /usr/bin/time -v.
#   start_bench.sh GAME_BINARY BARE_BINARY      (env: RUNS=10)
# Prints one line per run kind and "ratio:" lines in the form the other benches print.
# Headless runs use SDL's dummy video driver, as the tests do. Every data folder is the run's
# own (mktemp -d) and is removed afterwards.
set -euo pipefail

GAME=$(realpath "$1")
BARE=$(realpath "$2")
RUNS=${RUNS:-10}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/orbitkick-bench-start-XXXXXX")
XVFB_PID=
cleanup() {
    if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; fi
    rm -rf "$WORK"
}
trap cleanup EXIT

# One timed run: wall milliseconds (monotonic, around /usr/bin/time) and peak RSS in KiB.
timed() {
    local report="$WORK/time.txt" start end
    start=$(date +%s%N)
    if ! /usr/bin/time -v -o "$report" "$@" >"$WORK/out.txt" 2>&1; then
        echo "start_bench: the run failed: $*" >&2
        tail -5 "$WORK/out.txt" >&2
        return 1
    fi
    end=$(date +%s%N)
    local rss
    rss=$(awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}' "$report")
    echo "$(( (end - start) / 1000 )) $rss"
}

# RUNS runs (after one warm-up) of a command; prints "median_ms max_rss_mib".
# The command is run through `fresh` so each run can get a new data folder.
measure() {
    local kind=$1; shift
    local times=() rss=0 line us r
    "$@" >/dev/null 2>&1 || true  # warm-up: page cache, font cache
    for _ in $(seq "$RUNS"); do
        line=$(timed "$@") || return 1
        us=${line% *}; r=${line#* }
        times+=("$us")
        (( r > rss )) && rss=$r
    done
    local median
    median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {m=(NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2; printf "%.1f", m/1000}')
    printf '%s %s\n' "$median" "$(awk -v k="$rss" 'BEGIN {printf "%.1f", k/1024}')"
    echo "  $kind: median $median ms over $RUNS runs, peak RSS $(awk -v k="$rss" 'BEGIN {printf "%.1f", k/1024}') MiB" >&2
}

# The game on a data folder of its own for each run (a first run), or on one kept folder.
game_first_run() {
    local dir; dir=$(mktemp -d "$WORK/data-XXXXXX")
    "$GAME" "$@" --frames 1 --data-dir "$dir"
    local status=$?
    rm -rf "$dir"
    return $status
}
KEPT="$WORK/kept-data"
game_existing_save() {
    "$GAME" "$@" --frames 1 --data-dir "$KEPT"
}
export -f game_first_run game_existing_save
export GAME KEPT WORK

ratio() {  # row, game "ms rss", bare "ms rss"
    local row=$1 game=$2 bare=$3
    awk -v row="$row" -v g="${game% *}" -v b="${bare% *}" \
        'BEGIN {printf "ratio: %s | game %.1f ms | bare %.1f ms | %.2fx\n", row, g, b, g / b}'
}
memory() {
    local row=$1 game=$2 bare=$3
    awk -v row="$row" -v g="${game#* }" -v b="${bare#* }" \
        'BEGIN {printf "ratio: %s | game %.1f MiB | bare %.1f MiB | %.2fx\n", row, g, b, g / b}'
}

echo "shared objects loaded: game $(ldd "$GAME" | wc -l), bare $(ldd "$BARE" | wc -l)" >&2

# ---- headless ----
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
mkdir -p "$KEPT"
"$GAME" --headless --frames 1 --data-dir "$KEPT" >/dev/null 2>&1  # leaves a save behind
first=$(measure "game headless, first run" bash -c 'game_first_run --headless')
kept=$(measure "game headless, existing save" bash -c 'game_existing_save --headless')
bare=$(measure "bare headless" "$BARE" headless)
ratio "start to first menu frame, headless, existing save" "$kept" "$bare"
ratio "start to first menu frame, headless, first run" "$first" "$bare"
memory "peak memory, headless" "$kept" "$bare"
unset SDL_VIDEODRIVER

# ---- in a window, on a virtual X display ----
if [ -x /usr/bin/Xvfb ]; then
    : >"$WORK/display"
    /usr/bin/Xvfb -displayfd 5 -screen 0 1280x720x24 -nolisten tcp 5>"$WORK/display" \
        >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.05; done
    if [ -s "$WORK/display" ]; then
        export DISPLAY=":$(head -1 "$WORK/display")"
        # SDL's software renderer on a plain X11 framebuffer; the same, with SDL's default of
        # backing the window's framebuffer with a GL texture (Mesa); SDL's default (GL) renderer.
        for kind in software software-gl-framebuffer default; do
            unset SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION
            case $kind in
                software) export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
                          label="window, software renderer" ;;
                software-gl-framebuffer) export SDL_RENDER_DRIVER=software
                          label="window, software renderer on a GL framebuffer (SDL's default)" ;;
                default)  label="window, SDL's default renderer (GL on Mesa)" ;;
            esac
            wgame=$(measure "game $label" bash -c 'game_existing_save')
            wbare=$(measure "bare $label" "$BARE" window)
            ratio "start to first menu frame, $label" "$wgame" "$wbare"
            memory "peak memory, $label" "$wgame" "$wbare"
        done
        unset SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION
    else
        echo "start_bench: Xvfb did not start; no window rows" >&2
    fi
else
    echo "start_bench: no /usr/bin/Xvfb; no window rows" >&2
fi
