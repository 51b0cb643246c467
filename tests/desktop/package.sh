#!/usr/bin/env bash
# The Debian package, as a user gets it: CPack builds it into a folder of its own, `dpkg-deb -x`
# unpacks it into another (nothing is installed on this machine), and then:
# - its files are exactly the installed game's (bin/matchfix, its fonts in share/matchfix/, the
#   menu entry, the icons, the manual page, the fonts' licence), and none names the build tree
#   (no build or source path inside any file, no RPATH);
# - its control data: the package's name, version (the one `matchfix --version` prints) and
#   architecture, and the libraries it depends on (SDL2 and Cairo among them);
# - the menu entry's keys, each icon's size (and that it is the drawn icon: a clear corner, an
#   opaque centre), and that the manual page names every option that --help lists;
# - the unpacked binary, run under Xvfb for half a second, shows the main menu exactly as the
#   build tree's binary does, and it draws its text with the fonts of its own data folder: with
#   the two font files swapped there, the same menu comes out different.
#
# usage: package.sh CPACK CPACK_CONFIG VERSION BUILT_MATCHFIX PNG_PROBE SOURCE_DIR BUILD_DIR OUTPUT_DIR
# Exit status: 0 passed, 1 failed, 77 skipped (a tool that the test needs is not installed).
set -euo pipefail

cpack=$1 config=$2 version=$3 built=$4 probe=$5 source=$6 build=$7 out=$8

for tool in dpkg-deb dpkg-shlibdeps file readelf Xvfb; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed (Debian packages dpkg-dev, file, binutils, xvfb)"
        exit 77
    fi
done

fail() {
    echo "FAIL: $*"
    exit 1
}

rm -rf "$out"
mkdir -p "$out"
xvfb_pid=''
trap '[ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true' EXIT

# The package, from the build as it stands.
"$cpack" -G DEB --config "$config" -B "$out/cpack" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; fail "cpack failed"; }
debs=("$out"/cpack/*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "cpack made ${#debs[@]} packages: ${debs[*]}"
deb=${debs[0]}
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "matchfix_${version}_${arch}.deb" ] || fail "the package is named $(basename "$deb")"

root=$out/root
dpkg-deb -x "$deb" "$root"

# Its files.
sizes=(16 32 48 64 128 256)
expected=(usr/bin/matchfix usr/share/applications/matchfix.desktop usr/share/doc/matchfix/copyright.fonts
          usr/share/man/man6/matchfix.6.gz usr/share/matchfix/fonts/DejaVuSans.ttf usr/share/matchfix/fonts/DejaVuSans-Bold.ttf)
for s in "${sizes[@]}"; do expected+=("usr/share/icons/hicolor/${s}x${s}/apps/matchfix.png"); done
if ! diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$root" && find . ! -type d | sed 's|^\./||' | sort) >"$out/files.diff"; then
    cat "$out/files.diff"
    fail "the package's files are not the installed game's (< missing, > extra)"
fi
found=$(grep -rlF -e "$source" -e "$build" "$root" || true)
[ -z "$found" ] || fail "files that name the build tree: $found"
readelf -d "$root/usr/bin/matchfix" | grep -qE 'RPATH|RUNPATH' && fail "the binary carries an RPATH"

# Its control data.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = matchfix ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture), not $arch"
depends=$(field Depends)
for lib in libsdl2 libcairo2; do
    [[ ", $depends" == *", $lib"* ]] || fail "Depends names no $lib: $depends"
done
[ "$("$root/usr/bin/matchfix" --version)" = "matchfix $version" ] || fail "matchfix --version: $("$root/usr/bin/matchfix" --version)"

# The menu entry, the icons, the manual page.
entry=$root/usr/share/applications/matchfix.desktop
for line in '[Desktop Entry]' Type=Application Name=Matchfix Exec=matchfix Icon=matchfix 'Categories=Game;LogicGame;'; do
    grep -qxF "$line" "$entry" || fail "the menu entry has no line $line"
done
grep -q '^Comment=.' "$entry" || fail "the menu entry has no Comment"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" || fail "desktop-file-validate found fault with the menu entry"
fi
for s in "${sizes[@]}"; do
    icon=$root/usr/share/icons/hicolor/${s}x${s}/apps/matchfix.png
    got=$("$probe" "$icon") || fail "icon ${s}x${s}: not a PNG"
    [ "$got" = "${s}x${s} corner 0 centre 255" ] || fail "icon ${s}x${s}: $got"
done
manual=$(gzip -dc "$root/usr/share/man/man6/matchfix.6.gz")
[[ "$manual" == *".TH MATCHFIX 6"*"matchfix $version"* ]] || fail "the manual page's title names no version $version"
for option in $("$root/usr/bin/matchfix" --help | grep -oE '(^| )--?[a-z][a-z-]*' | sort -u); do
    [[ "$manual" == *"${option//-/\\-}"* ]] || fail "the manual page does not name $option"
done

# The unpacked game in a display of its own.
Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp 3>"$out/display" >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do [ -s "$out/display" ] && break; sleep 0.05; done
[ -s "$out/display" ] || fail "Xvfb did not start: $(cat "$out/xvfb.log")"
export DISPLAY=:$(head -n1 "$out/display")

# shoot NAME MATCHFIX: 12 ticks of the game, its labels to NAME.log, its last picture to NAME.png.
shoot() {
    "$2" --size 1320x720 --frames 12 --mute --log-labels --screenshot-on-exit "$out/$1.png" >"$out/$1.log" 2>"$out/$1.err" ||
        fail "$1: matchfix failed: $(cat "$out/$1.err")"
    [ ! -s "$out/$1.err" ] || fail "$1: matchfix wrote to standard error: $(cat "$out/$1.err")"
    [ "$(cat "$out/$1.log")" = "label menu" ] || fail "$1: the labels were $(tr '\n' ' ' <"$out/$1.log")"
}
shoot built "$built"
shoot packaged "$root/usr/bin/matchfix"
differing=$("$probe" "$out/built.png" "$out/packaged.png") || fail "the screenshots cannot be compared"
[ "${differing%% *}" = 0 ] || fail "the packaged game's main menu differs from the build tree's in $differing pixels"

swapped=$out/swapped
cp -a "$root" "$swapped"
fonts=$swapped/usr/share/matchfix/fonts
mv "$fonts/DejaVuSans.ttf" "$fonts/regular"
mv "$fonts/DejaVuSans-Bold.ttf" "$fonts/DejaVuSans.ttf"
mv "$fonts/regular" "$fonts/DejaVuSans-Bold.ttf"
shoot swapped "$swapped/usr/bin/matchfix"
differing=$("$probe" "$out/packaged.png" "$out/swapped.png") || fail "the screenshots cannot be compared"
[ "${differing%% *}" -gt 1000 ] || fail "with its font files swapped the packaged game's main menu differs in $differing pixels only: it does not draw with its own fonts"

echo "passed: $(basename "$deb"), Depends: $depends; the screenshots: $out/*.png"
