#!/bin/sh
# The game's window under Xvfb: its WM_CLASS must equal the desktop entry's StartupWMClass (so
# docks match the two) and it must carry the app icon.
# Usage: window_identity_test.sh ORBITKICK_BINARY DESKTOP_ENTRY
set -eu
game=$1
entry=$2
expected=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$expected" ] || { echo "no StartupWMClass in $entry"; exit 1; }

work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
    # The game saves as it quits: wait for it, or its last files land in a folder being removed.
    if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; wait "$game_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number to the given descriptor.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
DISPLAY=:$(cat "$work/display")
export DISPLAY

SDL_AUDIODRIVER=dummy "$game" --data-dir "$work/data" >"$work/game.log" 2>&1 &
game_pid=$!
window=
for _ in $(seq 100); do
    window=$(xwininfo -root -tree 2>/dev/null | awk '/"Orbit Kick"/ {print $1; exit}')
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "no game window"; cat "$work/game.log"; exit 1; }

class=$(xprop -id "$window" WM_CLASS)
echo "$class"
case "$class" in
*"\"$expected\", \"$expected\""*) ;;
*) echo "WM_CLASS is not $expected"; exit 1 ;;
esac
xprop -id "$window" _NET_WM_ICON | head -1 | grep -q "Icon (64 x 64)" ||
    { echo "the window has no 64x64 icon"; exit 1; }
echo "window identity ok"
