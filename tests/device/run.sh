#!/usr/bin/env bash
# Runs a device script through matchsim for one architecture. A line of the script that begins
# "#ARM " holds where the game reads "ARM", one that begins "#other " everywhere else; this keeps
# the lines of READS as commands and leaves the others as the comments they are.
#
# usage: run.sh READS ARCH SCRIPT MATCHSIM [ARG...]
#   READS  ARM or other: which lines hold
#   ARCH   the text for an `arch` line put before the script (quoted, so spaces count), or - for
#          none: the game then reads the build target's architecture
# matchsim's line numbers count the arch line.
set -euo pipefail
reads=$1 arch=$2 script=$3
shift 3
case $reads in ARM | other) ;; *) echo "run.sh: READS is ARM or other, not \"$reads\"" >&2; exit 2 ;; esac
{
    [ "$arch" = - ] || printf 'arch "%s"\n' "$arch"
    sed -E "s/^#$reads[[:space:]]+//" "$script"
} | "$@"
