#!/usr/bin/env bash
# The web bundle, as a host gets it: its .zip unpacked into a folder of its own, then
# - the archive holds one folder, named as the bundle is, and that folder is the bundle's folder
#   to the byte;
# - its files are the page's and nothing else: those that the service worker keeps, the worker,
#   and the fonts' licence notice (fonts/LICENSE, which the bundle must carry and no visit fetches);
# - the browser test (browser.mjs) plays the page served from the unpacked folder. Its lines come
#   out marked "bundle: ", apart from those of the run on the build folder.
#
# usage: bundle.sh CMAKE DIST_DIR NAME NODE BROWSER_MJS
# Exit status: 0 passed, 1 failed, 77 skipped (what browser.mjs skips on).
set -euo pipefail

cmake=$1 dist=$2 name=$3 node=$4 browser=$5

fail() {
    echo "FAIL: $*"
    exit 1
}

[ -f "$dist/$name.zip" ] || fail "no $dist/$name.zip"
unpacked=$(mktemp -d "${TMPDIR:-/tmp}/matchfix-bundle-XXXXXX")
trap 'rm -rf "$unpacked"' EXIT
(cd "$unpacked" && "$cmake" -E tar xf "$dist/$name.zip") || fail "$name.zip does not unpack"

[ "$(ls -A "$unpacked")" = "$name" ] || fail "$name.zip holds $(ls -A "$unpacked" | tr '\n' ' '), not the one folder $name"
site=$unpacked/$name
diff -r "$dist/$name" "$site" || fail "$name.zip differs from the folder $name"

worker=$(cat "$site/sw.js")
kept=$(sed -n "s/^var FILES = \[\(.*\)\];$/\1/p" <<<"$worker" | tr -d " '" | tr ',' '\n' | grep -vx '\./')
[ -n "$kept" ] || fail "sw.js lists no files"
if ! diff <(printf '%s\nsw.js\nfonts/LICENSE\n' "$kept" | sort) <(cd "$site" && find . -type f | sed 's|^\./||' | sort) >"$unpacked/files.diff"; then
    cat "$unpacked/files.diff"
    fail "the bundle's files are not the page's (< what the worker keeps, the worker and fonts/LICENSE; > what the bundle holds)"
fi

status=0
"$node" "$browser" "$site" | sed 's/^/bundle: /' || status=$?  # node's status, with pipefail
exit "$status"
