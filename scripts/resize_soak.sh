#!/usr/bin/env bash
# A soak of window resizes under a window manager: matchfix in a virtual X display of its own
# (Xvfb) managed by openbox, easy 1 entered and a match dragged once (so that the partial redraw
# keeps its backdrop), then resized by another program (xdotool) to a new size every 0.1 s, sizes
# taken at random up to 2560 x 1440 (from a fixed seed, so runs repeat), with a pointer move over
# the board after each. The resident memory of the game (VmRSS) is read every second; the run
# passes when its last reading is within LIMIT times the highest of its first fifth (a minute of
# the full 300 s run). Prints one line per reading with -v, and at the end
#   soak SECONDS s, RESIZES resizes: first fifth peak A kB, end B kB (ratio R), peak P kB
#
# usage: scripts/resize_soak.sh [-v] [MATCHFIX] [SECONDS] [LIMIT]   (defaults: build/bin/matchfix, 300, 1.2)
# Exit status: 0 passed, 1 failed, 2 could not run, 77 skipped (no Xvfb, openbox or xdotool).
set -euo pipefail

verbose=no
if [ "${1:-}" = -v ]; then verbose=yes; shift; fi
matchfix=${1:-"$(dirname "$0")/../build/bin/matchfix"}
seconds=${2:-300}
limit=${3:-1.2}
[ -x "$matchfix" ] || { echo "soak: $matchfix is missing (build the default preset)" >&2; exit 2; }
for tool in Xvfb openbox xdotool; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/setup.sh test installs it)"; exit 77; }
done

work=$(mktemp -d)
xvfb_pid='' wm_pid='' game_pid=''
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# Room for the largest size and its decorations.
Xvfb -displayfd 3 -screen 0 2688x1600x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_for 10 test -s "$work/display" || { echo "soak: Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 2; }
export DISPLAY=:$(head -n1 "$work/display")
openbox --config-file /dev/null >"$work/openbox.log" 2>&1 &
wm_pid=$!
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
if command -v xprop >/dev/null; then wait_for 10 wm_running || { echo "soak: openbox did not start" >&2; exit 2; }; else sleep 1; fi

"$matchfix" --size 1320x720 --log-labels >"$work/labels" 2>"$work/errors" &
game_pid=$!
window=$(timeout 10 xdotool search --sync --name '^Matchfix$' | head -n1) || true
[ -n "$window" ] || { echo "soak: no window named Matchfix appeared" >&2; exit 2; }
wait_for 10 grep -qx 'label menu' "$work/labels" || { echo "soak: the game did not start" >&2; exit 2; }
# Easy 1, and matche1_6 dragged a little and let go (it goes home): the stage at 1320 x 720.
xdotool mousemove --window "$window" 660 300 click 1
wait_for 10 grep -qx 'label matche1' "$work/labels" || { echo "soak: Easy did not enter easy 1" >&2; exit 2; }
xdotool mousemove --window "$window" 570 225 mousedown 1 mousemove --window "$window" 400 300 mouseup 1

rss() { awk '$1 == "VmRSS:" { print $2 }' "/proc/$game_pid/status" 2>/dev/null; }
RANDOM=20261225
start=$SECONDS next=$SECONDS resizes=0 first=0 peak=0 last=0
while [ $((SECONDS - start)) -lt "$seconds" ]; do
    w=$((640 + RANDOM % (2560 - 640 + 1))) h=$((360 + RANDOM % (1440 - 360 + 1)))
    xdotool windowsize "$window" "$w" "$h" mousemove --window "$window" $((w / 2)) $((h / 2)) 2>/dev/null ||
        { echo "soak: the window is gone after $resizes resizes" >&2; cat "$work/errors" >&2; exit 1; }
    resizes=$((resizes + 1))
    sleep 0.1
    if [ "$SECONDS" -ge "$next" ]; then
        last=$(rss) || true
        [ -n "$last" ] || { echo "soak: matchfix ended after $resizes resizes" >&2; cat "$work/errors" >&2; exit 1; }
        [ "$last" -gt "$peak" ] && peak=$last
        [ $(((SECONDS - start) * 5)) -le "$seconds" ] && [ "$last" -gt "$first" ] && first=$last
        [ $verbose = no ] || echo "$((SECONDS - start)) s ${w}x${h} $last kB"
        next=$((SECONDS + 1))
    fi
done
kill -0 "$game_pid" 2>/dev/null || { echo "soak: matchfix ended" >&2; exit 1; }
[ ! -s "$work/errors" ] || { echo "soak: matchfix wrote to standard error:" >&2; cat "$work/errors" >&2; exit 1; }
ratio=$(awk -v a="$first" -v b="$last" 'BEGIN { printf "%.3f", b / a }')
echo "soak $seconds s, $resizes resizes: first fifth peak $first kB, end $last kB (ratio $ratio), peak $peak kB"
awk -v r="$ratio" -v l="$limit" 'BEGIN { exit !(r <= l) }' || { echo "soak: the end is over $limit times the first fifth's peak" >&2; exit 1; }
