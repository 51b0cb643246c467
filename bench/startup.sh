#!/usr/bin/env bash
# The desktop game's start-up beside the floor of any SDL + Cairo program (minimal_window), in a
# virtual X display of its own: the two run alternately, N times each at each window size, and the
# medians are printed side by side with their ratio and the budget:
#   first present  start of the process to its first presented frame ("frame 1 full T" on stdout)
#   exit           start to the end of the process (matchfix --frames 0: it quits at that frame)
#   peak RSS       the largest resident set (/usr/bin/time), and how it grows with the window
# Budgets at 1x: first present at most 1.05 times the minimal program, exit 1.1 times, peak
# resident memory 1.1 times; at larger sizes the game should grow only as the minimal one does
# (by the frame's texture and its buffer).
#
# usage: bench/startup.sh [-n N] [BUILD_BIN] [SIZE...]   (defaults: 15 runs, build/bin, 1320x720 2640x1440 3960x2160)
# Exit status: 0 when every budget at 1x held, 1 when one did not, 2 when it could not run.
set -euo pipefail

runs=15
if [ "${1:-}" = -n ]; then runs=$2; shift 2; fi
bin=${1:-"$(dirname "$0")/../build/bin"}
[ $# -gt 0 ] && shift
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1320x720 2640x1440 3960x2160)
game=$bin/matchfix minimal=$bin/minimal_window
for f in "$game" "$minimal" /usr/bin/time; do
    [ -x "$f" ] || { echo "startup: $f is missing (build the default preset; Debian package time)" >&2; exit 2; }
done
command -v Xvfb >/dev/null || { echo "startup: Xvfb is missing (Debian package xvfb)" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=''
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# A screen as large as the largest size asked for, so that no window is cut to the display.
screen=$(printf '%s\n' "${sizes[@]}" | awk -Fx '{ if ($1 > w) w = $1; if ($2 > h) h = $2 } END { print w + 64 "x" h + 64 }')
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "startup: Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 2; }
export DISPLAY=:$(head -n1 "$work/display")

# once NAME SIZE COMMAND...: one run; appends "present_ms exit_ms rss_kb" to $work/NAME-SIZE.
once() {
    local name=$1 size=$2
    shift 2
    local start=$EPOCHREALTIME
    /usr/bin/time -f %M -o "$work/rss" "$@" >"$work/out" 2>"$work/err" || { echo "startup: $name failed: $(cat "$work/err")" >&2; exit 2; }
    local end=$EPOCHREALTIME
    local present
    present=$(awk '$1 == "frame" && $2 == 1 && $3 == "full" { print $4; exit }' "$work/out")
    [ -n "$present" ] || { echo "startup: $name printed no first frame" >&2; exit 2; }
    awk -v s="$start" -v p="$present" -v e="$end" -v r="$(tail -n1 "$work/rss")" \
        'BEGIN { printf "%.2f %.2f %d\n", (p - s) * 1000, (e - s) * 1000, r }' >>"$work/$name-$size"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
column_median() { awk -v c="$2" '{ print $c }' "$1" | median; }

status=0
printf '%-10s %-14s %10s %10s %7s %7s\n' size measure matchfix minimal ratio budget
for size in "${sizes[@]}"; do
    for i in $(seq "$runs"); do
        # Alternating which goes first, so that neither always meets a warmer or a busier machine.
        if [ $((i % 2)) = 1 ]; then
            once game "$size" "$game" --size "$size" --frames 0 --log-frames
            once minimal "$size" "$minimal" --size "$size"
        else
            once minimal "$size" "$minimal" --size "$size"
            once game "$size" "$game" --size "$size" --frames 0 --log-frames
        fi
    done
    for m in "1 first-present-ms 1.05" "2 exit-ms 1.10" "3 peak-rss-kB 1.10"; do
        set -- $m
        g=$(column_median "$work/game-$size" "$1")
        n=$(column_median "$work/minimal-$size" "$1")
        ratio=$(awk -v g="$g" -v n="$n" 'BEGIN { printf "%.3f", g / n }')
        budget=-
        if [ "$size" = "${sizes[0]}" ]; then
            budget=$3
            awk -v r="$ratio" -v b="$3" 'BEGIN { exit !(r <= b) }' || { budget="$3 over"; status=1; }
        fi
        printf '%-10s %-14s %10s %10s %7s %7s\n' "$size" "$2" "$g" "$n" "$ratio" "$budget"
    done
    if [ "$size" != "${sizes[0]}" ]; then
        base=${sizes[0]}
        gg=$(($(column_median "$work/game-$size" 3) - $(column_median "$work/game-$base" 3)))
        ng=$(($(column_median "$work/minimal-$size" 3) - $(column_median "$work/minimal-$base" 3)))
        printf '%-10s %-14s %10s %10s   (peak RSS growth from %s, kB)\n' "$size" rss-growth "$gg" "$ng" "$base"
    fi
done
echo "medians of $runs alternating runs each; $(nproc) CPUs, load $(cut -d' ' -f1-3 /proc/loadavg)"
exit $status
