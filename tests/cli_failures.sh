#!/usr/bin/env bash
# What the command-line tools do when their input or output is not what it should be: a directory
# as the script, or an output that cannot be written, is an error (exit 2 and a message), never a
# quiet success.
# usage: tests/cli_failures.sh MATCHSIM LEVELCHECK
set -uo pipefail
matchsim=$1 levelcheck=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0

# expect STATUS MESSAGE-PATTERN COMMAND...: runs COMMAND (through bash), checks its status and stderr.
expect() {
    local want=$1 pattern=$2
    shift 2
    local status=0
    bash -c "$*" 2>"$dir/err" >/dev/null || status=$?
    if [ "$status" != "$want" ] || ! grep -q -- "$pattern" "$dir/err"; then
        echo "FAIL: $* exited $status (want $want), stderr: $(cat "$dir/err")"
        failed=1
    fi
}

printf 'state\n' >"$dir/state.scn"
expect 2 'cannot read .*: it is a directory' "'$matchsim' '$dir'"
expect 2 'cannot read standard input: it is a directory' "'$matchsim' < '$dir'"
expect 2 'line 1: cannot write the output' "'$matchsim' '$dir/state.scn' >/dev/full"
expect 2 'levelcheck: cannot write the output' "'$levelcheck' --dump >/dev/full"
exit $failed
