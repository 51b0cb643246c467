#!/usr/bin/env bash
# Installs what building, playing and testing need, when it is missing: Debian packages, and the
# npm modules of the browser test (from tests/web/package-lock.json).
# Safe to run again: it installs nothing that is already there.
#
# usage: scripts/setup.sh [desktop] [web] [test]   (no argument: all three)
#   desktop  build and play the desktop window (dpkg-dev: the distribution's build flags, dpkg-buildflags)
#   web      build and serve the browser version
#   test     everything ./test runs besides (test frameworks, Xvfb, Chromium and playwright-core,
#            Firefox ESR and puppeteer-core, which drives the installed Firefox and downloads none,
#            the ARM cross compiler and qemu, clang and libFuzzer for the fuzz targets, valgrind
#            for the instruction counts, GNU time for bench/startup.sh, what builds and
#            checks the Debian package: dpkg-shlibdeps, file, desktop-file-validate, lintian,
#            appstreamcli, and fontTools for the font tests' glyphless face, and the window
#            manager and X tools of the desktop smoke test and the resize soak: openbox, xprop,
#            xwininfo, xmessage)
set -euo pipefail
cd "$(dirname "$0")/.."

desktop=(g++ cmake ninja-build pkg-config libsdl2-dev libcairo2-dev libfreetype-dev fonts-dejavu-core dpkg-dev)
web=(cmake ninja-build emscripten node-acorn python3 fonts-dejavu-core python3-fonttools python3-brotli)
test=(googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool chromium firefox-esr g++-aarch64-linux-gnu qemu-user
      clang-14 libfuzzer-14-dev valgrind time dpkg-dev file desktop-file-utils lintian appstream python3-fonttools
      openbox x11-utils)

[ $# -gt 0 ] || set -- desktop web test
packages=()
node=no npm=no
for group in "$@"; do
    case $group in
        desktop) packages+=("${desktop[@]}") ;;
        web) packages+=("${web[@]}"); node=yes ;;
        test) packages+=("${test[@]}"); node=yes npm=yes ;;
        *) echo "setup: unknown group \"$group\" (desktop, web, test)" >&2; exit 2 ;;
    esac
done
# Node.js and npm may come from elsewhere than Debian (and Debian's npm would then clash with
# them): their packages only where the commands are missing.
[ $node = no ] || command -v node >/dev/null || packages+=(nodejs)
[ $npm = no ] || command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
    [[ " ${missing[*]} " == *" $p "* ]] && continue
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "setup: these Debian packages are missing; as root, run:" >&2
            echo "  apt-get install ${missing[*]}" >&2
            exit 1
        fi
        as_root=(sudo)
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${as_root[@]}" apt-get update -q
    "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The browser test's npm modules, as the lock file pins them; again only when the lock changed.
# puppeteer-core fetches no browser of its own; PUPPETEER_SKIP_DOWNLOAD keeps it so for any module
# that would.
if [ $npm = yes ]; then
    lock=tests/web/package-lock.json
    stamp=tests/web/node_modules/.matchfix-lock
    if ! cmp -s "$lock" "$stamp" 2>/dev/null; then
        echo "setup: installing the browser test's npm modules (tests/web)"
        PUPPETEER_SKIP_DOWNLOAD=1 npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
        cp "$lock" "$stamp"
    fi
fi
