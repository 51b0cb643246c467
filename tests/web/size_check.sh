#!/usr/bin/env bash
# The size check of the web version: what a first visit downloads for the game itself (the page,
# its style sheet, matchfix.js, matchfix.wasm, the service worker and the manifest; the font and
# the icons apart), each compressed with gzip -9, must stay under the budget together.
#
# usage: size_check.sh SITE_DIR BUDGET_BYTES
set -euo pipefail

site=$1
budget=$2
total=0
for file in index.html style.css matchfix.js matchfix.wasm sw.js manifest.json; do
    [ -f "$site/$file" ] || { echo "FAIL: $site/$file is missing"; exit 1; }
    size=$(gzip -9 -c "$site/$file" | wc -c)
    printf '  %-14s %7d bytes raw, %6d gzip -9\n' "$file" "$(wc -c <"$site/$file")" "$size"
    total=$((total + size))
done
for font in "$site"/fonts/*; do
    printf '  %-14s %7d bytes raw, %6d gzip -9 (not counted)\n' "fonts/$(basename "$font")" "$(wc -c <"$font")" "$(gzip -9 -c "$font" | wc -c)"
done
echo "total: $total bytes gzip -9, budget $budget"
[ "$total" -lt "$budget" ] || { echo "FAIL: over budget"; exit 1; }
