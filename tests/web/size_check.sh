#!/usr/bin/env bash
# The size check of the web version: everything a first visit transfers, each file once, as the
# network delivers it (gzip -9), must stay within the budget together: the files that the service
# worker keeps (the page, its style sheet, matchfix.js and matchfix.wasm, the fonts, the manifest,
# the icons; its list in sw.js, where './' is index.html again) and the worker itself. A file of the
# bundle that no visit fetches (the fonts' licence notice) is listed apart and not counted; a file
# that the worker names and the bundle lacks fails.
#
# usage: size_check.sh BUNDLE_DIR BUDGET_BYTES   (BUNDLE_DIR: build-web/dist/matchfix-web-VERSION)
set -euo pipefail

site=$1
budget=$2
[ -f "$site/sw.js" ] || { echo "FAIL: $site/sw.js is missing"; exit 1; }
mapfile -t files < <(sed -n "s/^var FILES = \[\(.*\)\];$/\1/p" "$site/sw.js" | tr -d " '" | tr ',' '\n' | grep -vx '\./')
[ ${#files[@]} -gt 0 ] || { echo "FAIL: sw.js lists no files"; exit 1; }
files+=(sw.js)

total=0
for file in "${files[@]}"; do
    [ -f "$site/$file" ] || { echo "FAIL: $site/$file is missing"; exit 1; }
    size=$(gzip -9 -c "$site/$file" | wc -c)
    printf '  %-26s %7d bytes raw, %6d gzip -9\n' "$file" "$(wc -c <"$site/$file")" "$size"
    total=$((total + size))
done
while IFS= read -r file; do
    [[ " ${files[*]} " == *" $file "* ]] && continue
    printf '  %-26s %7d bytes raw (fetched by no visit, not counted)\n' "$file" "$(wc -c <"$site/$file")"
done < <(cd "$site" && find . -type f | sed 's|^\./||' | sort)
echo "total: $total bytes gzip -9, budget $budget"
[ "$total" -le "$budget" ] || { echo "FAIL: over budget"; exit 1; }
