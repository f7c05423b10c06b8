#!/bin/sh
# A player's first minutes in a real window, under Xvfb, driven by xdotool: the main menu, the
# settings (the music volume dragged down, reduced motion ticked), back, a level, Esc to pause,
# Resume by keys, level 1 won by the keyboard alone (Space, arrows, Space) and its result screen.
# A screenshot of each step lands in OUT (default docs/screenshots), as PNG.
#
#   tools/screenshots/window-play-through.sh [OUT] [BUILD]
#
# Needs Xvfb, xdotool and xwd (Debian: xvfb, xdotool, x11-apps); the game from BUILD (default
# build). Exits 1 when a step did not do what it should (the log and screenshots stay in the
# scratch folder it names).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-"$root/docs/screenshots"}
game="${2:-"$root/build"}/app/orbitkick"
convert="$root/tools/screenshots/xwd_to_png.py"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/orbitkick-window.XXXXXX")
mkdir -p "$out"

# A display no one else uses.
display=90
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do
    display=$((display + 1))
done
export DISPLAY=":$display"
Xvfb "$DISPLAY" -screen 0 1280x720x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
xvfb=$!
game_pid=
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT INT TERM
sleep 1

fail() {
    echo "window play-through: $1 (log and shots in $scratch)" >&2
    exit 1
}
shot() {
    xwd -root -silent >"$scratch/$1.xwd"
    "$convert" "$scratch/$1.xwd" "$out/$1.png"
    echo "  $out/$1.png"
}
# A key as a player presses it: down, a moment, up (one frame alone could hold both).
key() {
    xdotool keydown "$1"
    sleep 0.05
    xdotool keyup "$1"
    sleep 0.08
}
click() {
    xdotool mousemove "$1" "$2" click 1
}

"$game" --data-dir "$scratch/data" --seed 1 --size 1280x720 >"$scratch/game.out" 2>"$scratch/game.err" &
game_pid=$!
for _ in 1 2 3 4 5 6 7 8 9 10; do
    window=$(xdotool search --class org.orbitkick.OrbitKick 2>/dev/null | head -1) || true
    [ -n "$window" ] && break
    sleep 1
done
[ -n "$window" ] || fail "no game window"
xdotool windowfocus "$window"
sleep 2
echo "main menu"
shot 01-main-menu

echo "settings: music down, reduced motion on"
click 855 595 # the gear
sleep 1
xdotool mousemove 590 325 mousedown 1 mousemove 480 325 sleep 0.2 mousemove 360 325 sleep 0.2 mouseup 1
sleep 0.3
click 1068 528 # Reduced motion
sleep 0.8
shot 02-settings
grep -q '"reducedMotion": 1' "$scratch/data/preferences.json" || fail "reduced motion not stored"
grep -q '"musicVolume": 0\.[3-5]' "$scratch/data/preferences.json" || fail "music volume not stored"

echo "back, then a level"
click 212 130 # back
sleep 0.8
click 640 358 # Play
sleep 3 # the level banner, and the first ball comes to the foot

echo "Esc pauses; Tab and Enter resume"
key Escape
sleep 0.6
key Tab # the ring comes to Resume
sleep 0.3
shot 03-paused
key Return
sleep 0.5

echo "level 1 by keys: Space, 7 x Right, 7 x Shift+Right, Space"
key space
for _ in 1 2 3 4 5 6 7; do key Right; done
xdotool keydown shift
sleep 0.05
for _ in 1 2 3 4 5 6 7; do key Right; done
xdotool keyup shift
sleep 3 # the character's aim eases onto the finger
shot 04-aiming-by-keys
key space
sleep 10 # the flight, the 3 s wait, the stars, the XP bar and the offer
grep -q '"LevelUp"' "$scratch/data/analytics.jsonl" || fail "level 1 was not won"
shot 05-level-complete

kill "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=
rm -f "$scratch"/*.xwd
echo "done; log in $scratch"
