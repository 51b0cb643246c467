#!/usr/bin/env bash
# Desktop smoke test: matchfix in a virtual X display of its own, played with real (XTEST) mouse
# and key events. It clicks Easy on the main menu, drags matche1_6 onto its first snap position, and
# expects the level's success sequence: the labels that matchfix --log-labels prints must go
# menu, matche1, 6+3. The menu key does nothing there (this machine is not ARM). What the window
# shows at the end is written as a PNG for a person to look at.
#
# Then easy level 1 solved by keys alone, and Ctrl+Q quits with status 0.
#
# Then two runs that read the architecture "ARM" (MATCHFIX_TEST_ARCH): the menu key shows and
# removes the phone menu overlay, back does nothing, and the overlay's Exit button closes the
# window with status 0; and hiding the window mid-level ends nothing (a desktop window hidden,
# minimised or left for another is still in play: only a phone's system sends the game to the
# background).
# Then the window destroyed by another program, in the middle of a drag and, 20 times over, at
# rest or just started (the loop catches a race): each run ends as a close does (status 0 within
# 2 s, no X error report).
#
# Full screen with no window manager: F11 makes the window cover the display and F11 again puts it
# back, the frame always the window's size (its screenshot); another program's resize past 8192
# a side is taken back to 8192 (never an abort).
#
# Then a smaller window with screen room around it: a drag released outside the window keeps
# going (the release reaches nothing), as matchsim's `up` off the stage does; back over the
# board the match still follows the pointer, and a click on the snap solves the level.
#
# Start-up draws one whole frame, before the first tick: the window events of opening the window
# ask for no second one, while a real resize or showing the window again later does; --frames 0
# quits once that frame shows.
#
# Then the same display under a window manager (openbox): an ARM game survives another window
# taking the focus and being minimised; F11 goes full screen and back; a --size as large as the
# display fits its usable area with the title bar and frame; the destroy loop again.
#
# No run may write anything to standard error: on this machine there is no sound card, and no
# sound card means silence, without a message.
#
# usage: smoke.sh MATCHFIX OUTPUT_DIR DESTROY_WINDOW
# Exit status: 0 passed, 1 failed, 77 skipped (no Xvfb, xdotool, openbox, xprop, xwininfo or
# xmessage on this machine: scripts/setup.sh test installs them).
set -euo pipefail

matchfix=$1
out=$2
destroy_window=$3
width=1320 height=720        # the window
screen_w=1600 screen_h=900   # the virtual screen around it
win_w=$width win_h=$height   # the window of the next start_game

for tool in Xvfb xdotool openbox xprop xwininfo xmessage; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed (Debian packages xvfb, xdotool, openbox, x11-utils)"
        exit 77
    fi
done

mkdir -p "$out"
rm -f "$out"/*.log "$out"/*.png "$out/display"

xvfb_pid='' game_pid='' wm_pid='' other_pid=''
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$other_pid" ] && kill "$other_pid" 2>/dev/null || true
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    echo "--- labels printed:"; cat "$labels" 2>/dev/null || true
    echo "--- matchfix stderr:"; cat "$errors" 2>/dev/null || true
    exit 1
}

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}
has_label() { grep -qx "label $1" "$labels" 2>/dev/null; }
has_line() { grep -qx "$1" "$labels" 2>/dev/null; }
frames_drawn() { grep -c '^frame [0-9]* full [0-9.]*$' "$labels" 2>/dev/null || true; }
last_overlay() { grep '^overlay ' "$labels" 2>/dev/null | tail -n1; }
# A PNG's width and height, from its header (big-endian), as WxH.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", ((($1*256)+$2)*256+$3)*256+$4, ((($5*256)+$6)*256+$7)*256+$8 }'; }
alive() { kill -0 "$game_pid" 2>/dev/null; }
# Gone, or a zombie that only waits for `wait`.
exited() { ! alive || [ "$(cut -d' ' -f3 "/proc/$game_pid/stat" 2>/dev/null)" = Z ]; }

# A display of our own: Xvfb picks a free number and writes it once it accepts clients.
Xvfb -displayfd 3 -screen 0 "${screen_w}x${screen_h}x24" -nolisten tcp 3>"$out/display" >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_for 10 test -s "$out/display" || fail "Xvfb did not start: $(cat "$out/xvfb.log")"
export DISPLAY=:$(head -n1 "$out/display")

# In a sanitizer build: SDL unloads its video and GL libraries at SDL_Quit, so what they (and
# libdbus) keep for the life of the process is reported as leaks that no suppression can name.
# Leak checking stays with the tests that need no display; every other check stays on here.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0

# start_game RUN [VAR=VALUE...]: starts matchfix with that environment and waits for its window and
# the main menu. Its labels go to RUN.log, its errors to RUN.stderr.log, its last picture to RUN.png
# (none with shoot=no). --frames is only a safety net (30 s); the test ends the game itself, with
# SIGTERM (which SDL turns into a quit) or through the game's own exit.
shoot=yes
start_game() {
    labels=$out/$1.log errors=$out/$1.stderr.log shot=$out/$1.png
    shift
    local picture=(--screenshot-on-exit "$shot")
    [ $shoot = yes ] || picture=()
    env "$@" "$matchfix" --size "${win_w}x${win_h}" --frames 720 --log-labels --log-overlay --log-frames "${picture[@]}" \
        >"$labels" 2>"$errors" &
    game_pid=$!
    window=$(timeout 10 xdotool search --sync --name '^Matchfix$' | head -n1) || true
    [ -n "$window" ] || fail "no window named Matchfix appeared"
    wait_for 10 has_label menu || fail "the game did not start on the main menu"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH" = "$win_w" ] && [ "$HEIGHT" = "$win_h" ] || fail "window is ${WIDTH}x${HEIGHT}, not ${win_w}x${win_h}"
}
no_errors() { [ ! -s "$errors" ] || fail "$1: matchfix wrote to standard error"; }

# Waits (up to $2 seconds, 10 unless told) for the game to end by itself; fails unless it did, with
# status 0.
expect_exit() {
    wait_for "${2:-10}" exited || fail "$1: the game did not exit within ${2:-10} s"
    local status=0
    wait "$game_pid" || status=$?
    game_pid=''
    [ "$status" -eq 0 ] || fail "$1: matchfix exited with status $status"
}

# The game ended with SIGTERM (which SDL turns into a quit): status 0, nothing on standard error.
end_game() {
    kill -TERM "$game_pid"
    local status=0
    wait "$game_pid" || status=$?
    game_pid=''
    [ "$status" -eq 0 ] || fail "$1: matchfix exited with status $status"
    no_errors "$1"
}
size_of() { xdotool getwindowgeometry "$1" | awk '$1 == "Geometry:" { print $2 }'; }
is_size() { [ "$(size_of "$1")" = "$2" ]; }

# destroy_loop WHERE: 20 games, each window destroyed by another program as the game starts or
# at rest on the main menu, by an X client's destroy or xdotool's windowclose; every one ends
# with status 0 within 2 s, with no X error report.
destroy_loop() {
    local run
    for run in $(seq 20); do
        start_game "destroy_loop_$run"
        [ $((run % 4)) -lt 2 ] || sleep 0.3  # half at once, half at rest
        if [ $((run % 2)) = 0 ]; then "$destroy_window" "$window"; else xdotool windowclose "$window"; fi
        expect_exit "$1: window destroyed (run $run of 20)" 2
        grep -q 'X Error' "$errors" && fail "$1: window destroyed (run $run of 20): an X error report"
        no_errors "$1: window destroyed (run $run of 20)"
    done
}

# Stage coordinates in window coordinates: the stage is fitted to the window, centred.
at() {
    awk -v w="$WIDTH" -v h="$HEIGHT" -v x="$1" -v y="$2" 'BEGIN {
        s = w / 1320; if (h / 720 < s) s = h / 720
        printf "%d %d\n", (w - 1320 * s) / 2 + x * s + 0.5, (h - 720 * s) / 2 + y * s + 0.5 }'
}
move() { xdotool mousemove --window "$window" $(at "$1" "$2"); }
key() { xdotool key --clearmodifiers "$1"; sleep 0.2; }
# From the main menu, by its Easy button, into easy level 1 ($1: what a failure message starts with).
enter_easy1() {
    move 660 300
    sleep 0.1
    xdotool click 1
    wait_for 10 has_label matche1 || fail "${1:-}clicking Easy did not enter easy level 1"
}
# The mouse button down on matche1_6 at its home (570, 225).
press_match() {
    move 570 225
    sleep 0.1
    xdotool mousedown 1
}

start_game desktop_smoke
wait_for 10 eval '[ "$(frames_drawn)" -ge 1 ]' || fail "no frame was drawn"
sleep 0.5  # the main menu shows nothing that moves: no frame but the first
[ "$(frames_drawn)" = 1 ] || fail "start-up drew $(frames_drawn) whole frames, not 1"
enter_easy1

# matche1_6 from its home to its first snap (165, 390), in steps, as a hand drags.
press_match
for step in 1 2 3 4 5 6 7 8; do
    move $((570 + (165 - 570) * step / 8)) $((225 + (390 - 225) * step / 8))
    sleep 0.03
done
xdotool mouseup 1
wait_for 10 has_label 6+3 || fail "the drag did not solve easy level 1 (no success sequence)"
sleep 1  # let the success sequence play into its held frame
alive || fail "matchfix quit during the success sequence"

# Not an ARM machine: the menu key is left alone.
key Menu
alive || fail "matchfix quit on the menu key"
last_overlay | grep -q . && fail "the menu key showed the overlay on a machine that is not ARM"

kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
game_pid=''
[ "$status" -eq 0 ] || fail "matchfix exited with status $status"

# The labels in the order the game entered them.
order=$(awk '$0 == "label menu" && n == 0 { n = 1 } $0 == "label matche1" && n == 1 { n = 2 } $0 == "label 6+3" && n == 2 { n = 3 } END { print n }' "$labels")
[ "$order" = 3 ] || fail "labels out of order"

# The screenshot: a PNG of the window's size.
[ -s "$shot" ] || fail "no screenshot written"
[ "$(head -c 8 "$shot" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "the screenshot is not a PNG"
size=$(png_size "$shot")
[ "$size" = "${width}x${height}" ] || fail "the screenshot is $size, not ${width}x${height}"
no_errors "first run"

# Keyboard play alone: the first Tab shows the focus on Easy, Return enters easy level 1; Tab
# five times goes through the pieces from the left to matche1_6 (the first place's 5: its
# upper-left, its top, middle and bottom, its lower-right; then the 9's upper-left), Return picks
# it up, three Lefts carry it along the upper row to the 5's upper-left slot and Down to its
# lower-left, the first snap, and Return lets it go there. Then Ctrl+Q quits, with status 0.
start_game keys
key Tab
key Return
wait_for 10 has_label matche1 || fail "keys: Return on Easy did not enter easy level 1"
for k in Tab Tab Tab Tab Tab Return Left Left Left Down Return; do key "$k"; done
wait_for 10 has_label 6+3 || fail "keys: the keys did not solve easy level 1 (no success sequence)"
key ctrl+q
expect_exit "keys, Ctrl+Q"
[ "$(png_size "$shot")" = "${width}x${height}" ] || fail "keys: no screenshot on Ctrl+Q"
no_errors "keys"

# An ARM run: menu shows the overlay, menu again removes it, back does nothing, and the overlay's
# Exit button ends the game.
start_game arm_exit MATCHFIX_TEST_ARCH=ARM
move 660 570  # over the main menu, clear of the overlay
key Menu
wait_for 5 has_line "overlay shown" || fail "ARM: the menu key did not show the overlay"
key Menu
wait_for 5 eval '[ "$(last_overlay)" = "overlay hidden" ]' || fail "ARM: the menu key again did not remove the overlay"
key XF86Back
sleep 0.3
alive || fail "ARM: the back key ended the game"
[ "$(grep -c '^label ' "$labels")" = 1 ] || fail "ARM: the back key left the main menu"
key Menu
wait_for 5 eval '[ "$(last_overlay)" = "overlay shown" ]' || fail "ARM: the menu key did not show a new overlay"
move 660 366  # the overlay's Exit button
sleep 0.1
xdotool click 1
expect_exit "ARM, Exit button"

# Another ARM run: the window hidden mid-level and shown again ends nothing; the level still plays.
start_game arm_hidden MATCHFIX_TEST_ARCH=ARM
enter_easy1 "ARM: "
xdotool windowunmap --sync "$window"
sleep 0.3
alive || fail "ARM: hiding the window ended the game"
xdotool windowmap --sync "$window"
xdotool windowfocus --sync "$window"  # no window manager gives it back the focus
key Menu
wait_for 5 has_line "overlay shown" || fail "ARM: after the window showed again, the menu key showed no overlay"
end_game "ARM, window hidden and shown"

# A window asked for larger than the display is as large as the display, and says so.
big=$out/big.png
errors=$out/big.stderr.log
"$matchfix" --size 8000x6000 --frames 2 --screenshot-on-exit "$big" >/dev/null 2>"$errors" || fail "--size 8000x6000 failed"
size=$(png_size "$big")
[ "$size" = "${screen_w}x${screen_h}" ] || fail "--size 8000x6000 on a ${screen_w}x${screen_h} display made a $size window"
grep -q "a 8000x6000 window does not fit the display; it is ${screen_w}x${screen_h}" "$errors" || fail "--size 8000x6000: no note"

# --frames 0: the first frame, and the game ends with it.
labels=$out/frames0.log errors=$out/frames0.stderr.log
"$matchfix" --frames 0 --log-frames --log-labels --screenshot-on-exit "$out/frames0.png" >"$labels" 2>"$errors" || fail "--frames 0 failed"
[ "$(frames_drawn)" = 1 ] || fail "--frames 0 drew $(frames_drawn) whole frames, not 1"
has_label menu || fail "--frames 0 did not show the main menu"
[ "$(png_size "$out/frames0.png")" = "${width}x${height}" ] || fail "--frames 0: no screenshot of the window"
no_errors "--frames 0"

# The window destroyed by another program while a piece is dragged.
start_game destroyed
enter_easy1
press_match
move 400 300
sleep 0.1
"$destroy_window" "$window"
xdotool mouseup 1
expect_exit "window destroyed during a drag"
grep -q 'X Error' "$errors" && fail "window destroyed during a drag: an X error report"
destroy_loop "no window manager"

# Full screen without a window manager: the window covers the display, then goes back.
start_game fullscreen_bare
key F11
wait_for 5 is_size "$window" "${screen_w}x${screen_h}" || fail "no window manager: F11 left the window at $(size_of "$window")"
key F11
wait_for 5 is_size "$window" "${win_w}x${win_h}" || fail "no window manager: F11 again left the window at $(size_of "$window")"
end_game "no window manager, F11 twice"
[ "$(png_size "$shot")" = "${win_w}x${win_h}" ] || fail "no window manager, F11 twice: the frame is $(png_size "$shot")"
start_game fullscreen_bare_on
key F11
wait_for 5 is_size "$window" "${screen_w}x${screen_h}" || fail "no window manager: F11 left the window at $(size_of "$window")"
sleep 0.3
end_game "no window manager, full screen"
[ "$(png_size "$shot")" = "${screen_w}x${screen_h}" ] || fail "no window manager, full screen: the frame is $(png_size "$shot")"

# Resized by another program past the cap: taken back to 8192 a side, and it plays on.
shoot=no
start_game capped
xdotool windowsize "$window" 32767 32767
wait_for 10 is_size "$window" 8192x8192 || fail "resized to 32767x32767, the window is $(size_of "$window")"
sleep 0.5
alive || fail "resized to 32767x32767, the game ended"
xdotool windowsize "$window" "$win_w" "$win_h"
enter_easy1 "after the cap: "
end_game "resized past the cap"
shoot=yes

# A drag released outside a smaller window, with screen room around it, goes on.
win_w=660 win_h=360
start_game outside
move 660 300
sleep 0.1
xdotool click 1
wait_for 10 has_label matche1 || fail "outside: clicking Easy did not enter easy level 1"
move 570 225
sleep 0.1
xdotool mousedown 1
move 400 300
sleep 0.05
xdotool mousemove 5 5  # the screen's corner, outside the window
sleep 0.1
xdotool mouseup 1
sleep 0.2
move 165 390  # back over the board, the button up: the match still follows
sleep 0.2
xdotool click 1
wait_for 10 has_label 6+3 || fail "outside: the drag did not go on after a release outside the window"
# A real resize draws the window anew.
sleep 1  # the success sequence holds
drawn=$(frames_drawn)
xdotool windowsize "$window" 800 450
wait_for 5 eval '[ "$(frames_drawn)" -gt "$drawn" ]' || fail "outside: a resize drew no new frame"
# Hidden and shown again, the window's contents are drawn anew.
sleep 0.3
drawn=$(frames_drawn)
xdotool windowunmap --sync "$window"
xdotool windowmap --sync "$window"
wait_for 5 eval '[ "$(frames_drawn)" -gt "$drawn" ]' || fail "outside: showing the window again drew no new frame"
kill -TERM "$game_pid"
wait "$game_pid" || fail "outside: matchfix exited with a failure"
game_pid=''
no_errors "outside"

# Under a window manager.
openbox --config-file /dev/null >"$out/openbox.log" 2>&1 &
wm_pid=$!
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for 10 wm_running || fail "openbox did not start: $(cat "$out/openbox.log")"
win_w=$width win_h=$height

# An ARM game with another window in front of it, then minimised, then back: it plays on.
start_game wm_arm MATCHFIX_TEST_ARCH=ARM
enter_easy1 "window manager, ARM: "
xmessage -name other -geometry 300x100+0+0 "another window" >/dev/null 2>&1 &
other_pid=$!
other=$(timeout 10 xdotool search --sync --classname '^other$' | head -n1) || true
[ -n "$other" ] || fail "window manager: no other window appeared"
xdotool windowactivate --sync "$other"
sleep 0.3
alive || fail "window manager, ARM: another window taking the focus ended the game"
xdotool windowminimize --sync "$window"
sleep 0.3
alive || fail "window manager, ARM: minimising the window ended the game"
xdotool windowactivate --sync "$window"
kill "$other_pid" 2>/dev/null || true
wait "$other_pid" 2>/dev/null || true
other_pid=''
sleep 0.2
key Menu
wait_for 5 has_line "overlay shown" || fail "window manager, ARM: back in front, the menu key showed no overlay"
end_game "window manager, ARM, focus and minimise"

# Full screen through the window manager, and back.
start_game fullscreen_wm
key F11
wait_for 5 is_size "$window" "${screen_w}x${screen_h}" || fail "window manager: F11 left the window at $(size_of "$window")"
sleep 0.3
key F11
wait_for 5 is_size "$window" "${win_w}x${win_h}" || fail "window manager: F11 again left the window at $(size_of "$window")"
sleep 0.3
end_game "window manager, F11 twice"
[ "$(png_size "$shot")" = "${win_w}x${win_h}" ] || fail "window manager, F11 twice: the frame is $(png_size "$shot")"

# As large as the display: the window and its title bar and frame inside the screen.
win_w=$screen_w win_h=$screen_h
labels=$out/wm_big.log errors=$out/wm_big.stderr.log
"$matchfix" --size "${screen_w}x${screen_h}" --frames 720 --log-labels >"$labels" 2>"$errors" &
game_pid=$!
window=$(timeout 10 xdotool search --sync --name '^Matchfix$' | head -n1) || true
[ -n "$window" ] || fail "window manager, display's size: no window appeared"
wait_for 10 has_label menu || fail "window manager, display's size: the game did not start"
sleep 0.3
# (xwininfo, as xdotool counts a managed window's place from its frame twice.)
eval "$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { print "X=" $4 } /Absolute upper-left Y/ { print "Y=" $4 }
    $1 == "Width:" { print "WIDTH=" $2 } $1 == "Height:" { print "HEIGHT=" $2 }')"
read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ,)
[ -n "${bottom:-}" ] || fail "window manager: no frame extents on the window"
[ $((X - left)) -ge 0 ] && [ $((Y - top)) -ge 0 ] && [ $((X + WIDTH + right)) -le "$screen_w" ] &&
    [ $((Y + HEIGHT + bottom)) -le "$screen_h" ] ||
    fail "window manager: a ${screen_w}x${screen_h} window at $X,$Y is ${WIDTH}x${HEIGHT} with a frame of $left $right $top $bottom"
grep -q "a ${screen_w}x${screen_h} window does not fit the display; it is ${WIDTH}x${HEIGHT}" "$errors" ||
    fail "window manager, display's size: no note of the size it is"
kill -TERM "$game_pid"
wait "$game_pid" || fail "window manager, display's size: matchfix exited with a failure"
game_pid=''
win_w=$width win_h=$height

destroy_loop "window manager"

echo "passed; what the windows showed: $out/*.png"
