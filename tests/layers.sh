#!/usr/bin/env bash
# Checks that every source file includes only headers of its own layer or of the layers below it
# (runtime <- board <- levels <- shell <- assets <- the middle end <- front ends and tools). The link order of the
# layers' libraries catches a call up a layer; this catches an include of an upper header that
# compiles without calling anything (an inline function, a constant).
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
    [frontends/middle]="runtime frontends/middle"
    [frontends/cairo]="$game assets frontends/middle frontends/cairo"
    [frontends/desktop]="$game assets frontends/middle frontends/cairo frontends/desktop"
    [frontends/web]="$game assets frontends/middle frontends/web"
    [tools/matchsim]="$game assets frontends/cairo tools/matchsim"
    [tools/artsheet]="$game assets frontends/cairo tools/artsheet"
    [tools/levelcheck]="runtime board levels tools/levelcheck"
    [tools/puzzlegen]="runtime board levels tools/puzzlegen"
)

status=0
for layer in "${!allowed[@]}"; do
    [ -d "$layer" ] || continue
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
