#!/usr/bin/env bash
# Instruction counts of the game's hot paths, guarded: runs DRIVER (tests/instructions/driver.cpp)
# under callgrind, reads the instructions of each operation from its dump, prints them beside the
# figures recorded in FIGURES, and fails when one has risen by more than 25 %. A figure far below
# its record (under half) passes with a hint to record anew, so that the guard stays tight.
# Instruction counts are exact and do not depend on the machine's load, only on the code and the
# compiler: record after a change that makes a path cheaper, or with another compiler.
#
# usage: check.sh DRIVER FIGURES            compare
#        check.sh --record DRIVER FIGURES   write FIGURES from this build
# Exit status: 0 passed, 1 a figure rose, 2 could not run, 77 skipped (no valgrind here).
set -euo pipefail

record=no
if [ "${1:-}" = --record ]; then record=yes; shift; fi
driver=$1 figures=$2
allowed_rise=25      # percent
hint_below=50        # percent of the record

command -v valgrind >/dev/null || { echo "skipped: valgrind is not installed (Debian package valgrind)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$work/out.%p" "$driver" >"$work/driver.log" 2>"$work/valgrind.log"; then
    echo "the driver failed under valgrind:"; cat "$work/driver.log" "$work/valgrind.log"
    exit 2
fi
# Each dump: "desc: Trigger: Client Request: NAME" and, at its end, "totals: N" (the instructions,
# Ir; its "summary:" line stays 0 when instrumentation starts late).
measured=$(awk '/^desc: Trigger: Client Request: / { name = $NF } /^totals: / && name != "" { print name, $2; name = "" }' "$work"/out.*)
[ -n "$measured" ] || { echo "no operation's dump found:"; cat "$work/valgrind.log"; exit 2; }
sed 's/^/driver: /' "$work/driver.log"

if [ $record = yes ]; then
    {
        echo "# Instructions (callgrind Ir) of each operation of tests/instructions/driver.cpp, as the"
        echo "# default preset's build counts them. check.sh fails on a rise of more than ${allowed_rise} %. Written by:"
        echo "#   tests/instructions/check.sh --record build/bin/instruction_driver tests/instructions/figures.txt"
        echo "$measured" | sort
    } >"$figures"
    echo "recorded in $figures:"; echo "$measured" | sort
    exit 0
fi

status=0
printf '%-20s %12s %12s %8s\n' operation instructions recorded change
while read -r name count; do
    recorded=$(awk -v n="$name" '$1 == n { print $2 }' "$figures")
    if [ -z "$recorded" ]; then
        printf '%-20s %12s %12s %8s\n' "$name" "$count" - new
        echo "  $name has no recorded figure: record with --record"
        status=1
        continue
    fi
    change=$(awk -v c="$count" -v r="$recorded" 'BEGIN { printf "%+.1f%%", (c - r) * 100 / r }')
    printf '%-20s %12s %12s %8s\n' "$name" "$count" "$recorded" "$change"
    if awk -v c="$count" -v r="$recorded" -v a="$allowed_rise" 'BEGIN { exit !(c * 100 > r * (100 + a)) }'; then
        echo "  FAIL: $name rose by more than ${allowed_rise} %"
        status=1
    elif awk -v c="$count" -v r="$recorded" -v h="$hint_below" 'BEGIN { exit !(c * 100 < r * h) }'; then
        echo "  $name is far below its record: if the path got cheaper, record the new figures (check.sh --record)"
    fi
done <<<"$measured"
exit $status
