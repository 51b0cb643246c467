#!/usr/bin/env bash
# The desktop front end's drag frames timed for real: matchfix in a virtual X display of its own
# (Xvfb), a window of WxH, easy 1 entered by a click and matche1_6 dragged across the board in
# small steps with XTEST mouse events. With MATCHFIX_DRAW_TIMES set, matchfix prints one line a
# draw (`draw RENDER_US UPLOAD_US PRESENT_US PIXELS`); this prints the medians over the drag's
# partial draws: drawing, uploading (locking and unlocking the drawn rectangles), the two
# together, and presenting (SDL_RenderCopy of the whole texture and SDL_RenderPresent).
#
# usage: scripts/desktop_draw_times.sh [MATCHFIX] [WxH]   (default build/bin/matchfix 1320x720)
set -euo pipefail

matchfix=${1:-build/bin/matchfix}
size=${2:-1320x720}
width=${size%x*} height=${size#*x}
out=$(mktemp -d)
xvfb_pid='' game_pid=''
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$out"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 "$((width + 16))x$((height + 16))x24" -nolisten tcp 3>"$out/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$out/display" ] && break; sleep 0.05; done
export DISPLAY=:$(head -n1 "$out/display")

MATCHFIX_DRAW_TIMES=1 "$matchfix" --size "$size" --frames 1200 --mute --log-labels >"$out/labels" 2>"$out/times" &
game_pid=$!
window=$(timeout 10 xdotool search --sync --name '^Matchfix$' | head -n1)
for _ in $(seq 100); do grep -qx 'label menu' "$out/labels" && break; sleep 0.05; done
at() {
    awk -v w="$width" -v h="$height" -v x="$1" -v y="$2" 'BEGIN {
        s = w / 1320; if (h / 720 < s) s = h / 720
        printf "%d %d\n", (w - 1320 * s) / 2 + x * s + 0.5, (h - 720 * s) / 2 + y * s + 0.5 }'
}
move() { xdotool mousemove --window "$window" $(at "$1" "$2"); }

move 660 300
sleep 0.2
xdotool click 1
for _ in $(seq 100); do grep -qx 'label matche1' "$out/labels" && break; sleep 0.05; done
sleep 0.5
move 570 225
sleep 0.2
xdotool mousedown 1
sleep 0.2
mark=$(wc -l <"$out/times")
for step in $(seq 0 80); do
    move $((570 - step * 4)) $((225 + step * 2))
    sleep 0.02
done
xdotool mouseup 1
sleep 0.3
kill "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=''

# The drag's draws: those after the press that drew less than the whole window.
tail -n +"$((mark + 1))" "$out/times" | awk -v full=$((width * height)) '$1 == "draw" && $5 < full' >"$out/drag"
count=$(wc -l <"$out/drag")
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
echo "$size: $count drag frames, medians in microseconds:" \
    "draw $(awk '{ print $2 }' "$out/drag" | median)," \
    "upload $(awk '{ print $3 }' "$out/drag" | median)," \
    "draw+upload $(awk '{ print $2 + $3 }' "$out/drag" | median)," \
    "present $(awk '{ print $4 }' "$out/drag" | median)," \
    "pixels drawn $(awk '{ print $5 }' "$out/drag" | median)"
