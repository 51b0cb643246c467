#!/usr/bin/env bash
# Checks that every source file includes only headers of its own layer or of the layers below it
# (runtime <- board <- levels <- shell <- assets <- the middle end <- front ends and tools). The link order of the
# layers' libraries catches a call up a layer; this catches an include of an upper header that
# compiles without calling anything (an inline function, a constant).
#
# Every folder of the table below must exist, and every folder that holds a .h or .cpp file must
# be one of them or lie inside one: a layer renamed, removed or added without its line here fails.
# The tests and the benchmarks stand above every layer and may include any of them.
#
#     tests/layers.sh [SOURCE_DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

game="runtime board levels shell"
declare -A allowed=(
    [runtime]="runtime"
    [board]="runtime board"
    [levels]="runtime board levels"
    [shell]="$game"
    [assets]="$game assets"
    [frontends/middle]="$game frontends/middle"
    [frontends/cairo]="$game assets frontends/middle frontends/cairo"
    [frontends/desktop]="$game assets frontends/middle frontends/cairo frontends/desktop"
    [frontends/web]="$game assets frontends/middle frontends/web"
    [tools/matchsim]="$game assets frontends/cairo tools/matchsim"
    [tools/artsheet]="$game assets frontends/cairo tools/artsheet"
    [tools/icons]="$game assets frontends/cairo tools/icons"
    [tools/levelcheck]="runtime board levels tools/levelcheck"
    [tools/puzzlegen]="runtime board levels tools/puzzlegen"
    [packaging]="$game assets frontends/cairo frontends/desktop packaging"
    [tests]="*"
    [bench]="*"
)

status=0
# Every folder of the table is there.
for layer in "${!allowed[@]}"; do
    if [ ! -d "$layer" ]; then
        echo "$layer: a layer of this table that is not a folder (renamed or removed? update tests/layers.sh)"
        status=1
    fi
done
# Every folder with sources is in a folder of the table (the build folders and the browser test's
# npm modules aside).
while IFS= read -r dir; do
    d=$dir
    while [ -z "${allowed[$d]+listed}" ] && [ "$d" != . ]; do d=$(dirname "$d"); done
    if [ "$d" = . ]; then
        echo "$dir: holds sources but is in no layer of tests/layers.sh"
        status=1
    fi
done < <(find . \( -path './build*' -o -name node_modules -o -path './.*' \) -prune -o \( -name '*.h' -o -name '*.cpp' \) -type f -print |
         sed -E 's|^\./||; s|/[^/]+$||' | sort -u)

for layer in "${!allowed[@]}"; do
    [ -d "$layer" ] && [ "${allowed[$layer]}" != "*" ] || continue
    while IFS=: read -r file line include; do
        target=$(sed -E 's/#include "([^"]+)\/[^/"]+".*/\1/' <<<"$include")
        ok=no
        for a in ${allowed[$layer]}; do
            [ "$target" = "$a" ] && ok=yes
        done
        if [ $ok = no ]; then
            echo "$file:$line: $layer includes a header of $target, which is not below it: $include"
            status=1
        fi
    done < <(grep -rnE '^#include "[^"]+/[^"]+"' "$layer" --include='*.h' --include='*.cpp' || true)
done
[ $status -eq 0 ] && echo "every include points down"
exit $status
