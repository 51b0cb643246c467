#!/usr/bin/env bash
# What the programs do when their input or output is not what it should be. An output that cannot
# be written (a full disk, a closed standard output), a directory as the script, a file that cannot
# be written whole: each is an error, with a message and a non-zero status, never a quiet success;
# and a PNG whose write fails part-way leaves the file that was there before as it was.
# usage: tests/cli_failures.sh MATCHSIM LEVELCHECK PUZZLEGEN ARTSHEET ICONS MATCHFIX
set -uo pipefail
matchsim=$1 levelcheck=$2 puzzlegen=$3 artsheet=$4 icons=$5 matchfix=$6
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}
# The window without a display: SDL's dummy video driver, silent.
window="env SDL_VIDEODRIVER=dummy '$matchfix' --mute"

# expect STATUS MESSAGE-PATTERN COMMAND: runs COMMAND (through bash, standard output thrown away
# unless COMMAND sends it elsewhere), checks its status and that stderr matches the pattern.
expect() {
    local want=$1 pattern=$2 command=$3
    local status=0
    bash -c "$command" 2>"$dir/err" >/dev/null || status=$?
    if [ "$status" != "$want" ] || ! grep -q -- "$pattern" "$dir/err"; then
        fail "$command exited $status (want $want), stderr: $(cat "$dir/err")"
    fi
}

# ---- PNG files written whole ----------------------------------------------------------------------
# Every program that writes a PNG, by the file it writes under $OUT (a fresh folder): PROGRAM-
# ARGUMENTS | FILE. Each runs with an earlier file at FILE, where the write succeeds and where it
# fails part-way: a failure must say why and leave the earlier file byte for byte, a success must
# put a PNG there, and neither may leave a temporary file behind.
writers() {
    cat <<EOF
$window --frames 0 --screenshot-on-exit "\$OUT/shot.png"             |shot.png
'$matchsim' - <<<$'click easy\nsnapshot '"\$OUT/shot.png"            |shot.png
'$artsheet' "\$OUT" 1                                                 |sheet-1x.png
'$icons' "\$OUT" 512                                                  |512x512/apps/matchfix.png
EOF
}

# try WHAT REASON FOLDER [LIMIT]: runs each writer with OUT=FOLDER/out; REASON is "ok" for a write
# that must succeed, else the reason the failure must give. LIMIT: the largest file, in KiB, that
# the writer may write (with the limit's signal ignored, the write fails part-way with an error,
# as on a full disk). On a tmpfs, FOLDER is filled to all but 4 KiB before each writer.
try() {
    local what=$1 reason=$2 folder=$3 limit=${4:-unlimited}
    local out=$folder/out
    printf 'an earlier file that a failed write must leave as it is' >"$dir/earlier"
    while IFS='|' read -r command file; do
        file=${file%% *}
        rm -rf "$out" "$folder/filler"
        mkdir -p "$out/$(dirname "$file")" && cp "$dir/earlier" "$out/$file"
        if [ "$(stat -f -c %T "$folder")" = tmpfs ] && [ "$reason" != ok ]; then
            cat /dev/zero >"$folder/filler" 2>/dev/null
            truncate -s -4K "$folder/filler"
        fi
        local status=0
        OUT=$out bash -c "trap '' XFSZ; ulimit -f $limit; $command" 2>"$dir/err" >/dev/null || status=$?
        if [ "$reason" = ok ]; then
            [ $status = 0 ] || fail "$what: $command exited $status: $(cat "$dir/err")"
            [ "$(head -c 8 "$out/$file" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$what: $command left no PNG at $file"
        else
            [ $status != 0 ] || fail "$what: $command exited 0"
            grep -q "cannot write $out/$file: $reason" "$dir/err" || fail "$what: $command said: $(cat "$dir/err")"
            cmp -s "$dir/earlier" "$out/$file" || fail "$what: $command did not leave the earlier $file as it was"
        fi
        local left
        left=$(find "$out" -name '*.tmp')
        [ -z "$left" ] || fail "$what: $command left $left"
    done < <(writers)
    rm -rf "$out" "$folder/filler"
}

if [ "${FULL_DISK:-}" = inside ]; then
    # Run again by the lines below, in a mount namespace of its own: a small tmpfs, full.
    mkdir -p "$dir/disk" && mount -t tmpfs -o size=256k tmpfs "$dir/disk" || exit 1
    try "a full disk" "No space left on device" "$dir/disk"
    umount "$dir/disk"
    exit $failed
fi


# ---- command lines, input that cannot be read, a size below the smallest --------------------------
"$matchsim" --help >"$dir/out" 2>&1 && grep -q '^usage: matchsim' "$dir/out" || fail "matchsim --help: $(cat "$dir/out")"
expect 2 'matchsim: unknown option "--bogus"' "'$matchsim' --bogus"
printf 'state\n' >"$dir/state.scn"
expect 2 'cannot read .*: it is a directory' "'$matchsim' '$dir'"
expect 2 'cannot read standard input: it is a directory' "'$matchsim' < '$dir'"
expect 2 'cannot read standard input: it is a directory' "'$matchsim' - < '$dir'"
expect 0 'a 1x1 window is smaller than the game takes; it is 640x360' "$window --size 1x1 --frames 0 --screenshot-on-exit '$dir/small.png'"
# A PNG's width and height are the big-endian words at bytes 16 to 23.
[ "$(od -An -tx1 -j16 -N8 "$dir/small.png" | tr -d ' \n')" = 0000028000000168 ] || fail "--size 1x1 did not make a 640x360 window"

# ---- standard output that cannot be written --------------------------------------------------------
# Every program that prints, by what it prints: each row runs once into a full device and once with
# standard output closed. PROGRAM-ARGUMENTS | MESSAGE (on stderr; exit status 2 for all). The
# window's --log-overlay prints only as the phone menu opens or closes, which takes keys that the
# dummy driver cannot send; it writes through the same standard output as the other logs.
while IFS='|' read -r command message; do
    [ -n "$command" ] || continue
    for output in '>/dev/full' '>&-'; do
        expect 2 "$message" "$command $output"
    done
done <<EOF
'$matchsim' '$dir/state.scn'                                   |line 1: cannot write the output
'$matchsim' --help                                             |matchsim: cannot write the output
'$levelcheck' --dump                                           |levelcheck: cannot write the output
'$levelcheck'                                                  |levelcheck: cannot write the output
'$puzzlegen' --level 3                                         |puzzlegen: cannot write the output
'$puzzlegen' hard --level 11                                   |puzzlegen: cannot write the output
'$puzzlegen' --emit 1+1=3 3:lower-right 3:lower-left           |puzzlegen: cannot write the output
'$puzzlegen' variety easy                                      |puzzlegen: cannot write the output
'$artsheet' --check                                            |artsheet: cannot write the output
'$artsheet' --bench 1                                          |artsheet: cannot write the output
'$matchfix' --version                                          |matchfix: cannot write the output
'$matchfix' --help                                             |matchfix: cannot write the output
$window --frames 3 --log-labels                                |matchfix: cannot write the output
$window --frames 3 --log-frames                                |matchfix: cannot write the output
EOF

# ---- PNG files written whole: the cases -------------------------------------------------------------
try "a good write" ok "$dir"
try "a file-size limit" "File too large" "$dir" 4
# A full file system needs a mount namespace, which a user namespace gives without privileges
# where the system allows it; elsewhere this case is left out, saying so.
if unshare -rm true 2>/dev/null; then
    FULL_DISK=inside unshare -rm bash "$0" "$@" || failed=1
else
    echo "a full disk: left out, no mount namespace can be made here (unshare -rm)"
fi
exit $failed
