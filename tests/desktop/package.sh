#!/usr/bin/env bash
# The Debian package, as a user gets it: CPack builds it into a folder of its own, `dpkg-deb -x`
# unpacks it into another (nothing is installed on this machine), and then:
# - lintian (at its default level) finds no error and no warning in it;
# - its files are exactly the installed game's (games/matchfix, the menu entry, the icons, the
#   manual page, the AppStream metainfo and its screenshots, the copyright and the changelog; no
#   font: the faces come from fonts-dejavu-core), and none names the build tree (no build or
#   source path inside any file, no RPATH);
# - its control data: the package's name, version (the changelog's, whose upstream part
#   `matchfix --version` prints) and architecture, and what it depends on (SDL2, Cairo and
#   fonts-dejavu-core among them);
# - the copyright file in Debian's machine-readable format with LICENSE's text, the changelog;
# - the menu entry's keys (Exec: the installed game's path), each icon's size (and that it is the
#   drawn icon: a clear corner, an opaque centre), the manual page's title (version and date) and
#   that it names every option that --help lists, each in the same section (the player's or the
#   testing ones);
# - the metainfo: valid under `appstreamcli validate --no-net` (the screenshots are named by the
#   address where they are to be published, which is not fetched), its id its file's name, its
#   licences MIT, a content rating, the menu entry as its launchable, each screenshot one of the
#   package's at the size it states;
# - the unpacked binary, run under Xvfb for half a second, shows the main menu exactly as the
#   build tree's binary does, drawing its text with the system's DejaVu faces: fontconfig is given
#   no fonts at all, so that Cairo's default face, the fallback, could not draw the same;
# - `cmake --install --prefix` into a folder of the test's own lays out the same files, and its
#   menu entry runs the game installed there, which shows the same menu.
#
# usage: package.sh CPACK CPACK_CONFIG VERSION BUILT_MATCHFIX PNG_PROBE SOURCE_DIR BUILD_DIR OUTPUT_DIR
# Exit status: 0 passed, 1 failed, 77 skipped (a tool that the test needs is not installed).
set -euo pipefail

cpack=$1 config=$2 version=$3 built=$4 probe=$5 source=$6 build=$7 out=$8

for tool in dpkg-deb dpkg-shlibdeps dpkg-parsechangelog file readelf Xvfb lintian appstreamcli; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed (Debian packages dpkg-dev, file, binutils, xvfb, lintian, appstream)"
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
root=$out/root
dpkg-deb -x "$deb" "$root"
doc=$root/usr/share/doc/matchfix

# What Debian's own checker says of it: nothing at its default level (errors and warnings).
lintian --fail-on error,warning "$deb" >"$out/lintian.log" 2>&1 || { cat "$out/lintian.log"; fail "lintian found fault with the package"; }

# The version: the changelog's, its upstream part the game's.
[ -f "$doc/changelog.Debian.gz" ] || fail "no changelog.Debian.gz"
gzip -dc "$doc/changelog.Debian.gz" >"$out/changelog"
debversion=$(dpkg-parsechangelog -l "$out/changelog" -S Version) || fail "the changelog does not parse"
[ "${debversion%-*}" = "$version" ] || fail "the changelog's version $debversion is not of version $version"
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "matchfix_${debversion}_${arch}.deb" ] || fail "the package is named $(basename "$deb")"

# Its files.
sizes=(16 32 48 64 128 256)
metainfo=usr/share/metainfo/org.example.matchfix.metainfo.xml
expected=(usr/games/matchfix usr/share/applications/matchfix.desktop usr/share/doc/matchfix/copyright
          usr/share/doc/matchfix/changelog.Debian.gz usr/share/man/man6/matchfix.6.gz "$metainfo"
          usr/share/lintian/overrides/matchfix)
for shot in menu level solved; do expected+=("usr/share/matchfix/screenshots/$shot.png"); done
for s in "${sizes[@]}"; do expected+=("usr/share/icons/hicolor/${s}x${s}/apps/matchfix.png"); done
if ! diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$root" && find . ! -type d | sed 's|^\./||' | sort) >"$out/files.diff"; then
    cat "$out/files.diff"
    fail "the package's files are not the installed game's (< missing, > extra)"
fi
found=$(grep -rlF -e "$source" -e "$build" "$root" || true)
[ -z "$found" ] || fail "files that name the build tree: $found"
game=$root/usr/games/matchfix
readelf -d "$game" | grep -qE 'RPATH|RUNPATH' && fail "the binary carries an RPATH"

# Its control data.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = matchfix ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$debversion" ] || fail "Version: $(field Version), not $debversion"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture), not $arch"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
depends=$(field Depends)
for dependency in libsdl2 libcairo2 fonts-dejavu-core; do
    [[ ", $depends" == *", $dependency"* ]] || fail "Depends names no $dependency: $depends"
done
[ "$("$game" --version)" = "matchfix $version" ] || fail "matchfix --version: $("$game" --version)"

# The copyright file: Debian's machine-readable format, the game's files under LICENSE's text.
copyright=$doc/copyright
head -n1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format: $(head -n1 "$copyright")"
for line in 'Files: *' 'Copyright: 2026 the Matchfix authors' 'License: Expat'; do
    grep -qxF "$line" "$copyright" || fail "the copyright file has no line $line"
done
# The licence's text as the copyright file holds it (indented, "." for a blank line) against LICENSE's.
sed -n '/^License: Expat$/,/^$/{/^ /p}' "$copyright" | sed 's/^ //; s/^\.$//' >"$out/licence"
sed -n '/^Permission is hereby granted/,$p' "$source/LICENSE" | diff - "$out/licence" >"$out/licence.diff" ||
    { cat "$out/licence.diff"; fail "the copyright file's licence is not LICENSE's"; }

# The menu entry, the icons, the manual page.
entry=$root/usr/share/applications/matchfix.desktop
for line in '[Desktop Entry]' Type=Application Name=Matchfix Exec=/usr/games/matchfix Icon=matchfix 'Categories=Game;LogicGame;'; do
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
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
    dated=$(date -u -d "@$SOURCE_DATE_EPOCH" +%F)
else
    dated=$(date -u -d "$(dpkg-parsechangelog -l "$out/changelog" -S Date)" +%F)
fi
[[ "$manual" == *".TH MATCHFIX 6 \"$dated\" \"matchfix $version\""* ]] ||
    fail "the manual page's title is not dated $dated with version $version: $(grep '^\.TH' <<<"$manual")"
# Each option --help lists is named in the manual page's section of the same kind: the player's
# options above the testing options' heading, the testing ones below it.
help=$("$game" --help)
player_help=$(sed '/^testing options/,$d' <<<"$help")
testing_help=$(sed -n '/^testing options/,$p' <<<"$help")
[ -n "$testing_help" ] || fail "--help has no testing options' section"
player_manual=$(sed '/^\.SH TESTING OPTIONS/,$d' <<<"$manual")
testing_manual=$(sed -n '/^\.SH TESTING OPTIONS/,/^\.SH EXIT/p' <<<"$manual")
[ -n "$testing_manual" ] || fail "the manual page has no section TESTING OPTIONS"
options() { grep -oE '^  --?[a-z][a-z-]*(, -[a-z])?' <<<"$1" | grep -oE -- '--?[a-z][a-z-]*' | sort -u; }
for option in $(options "$player_help"); do
    [[ "$player_manual" == *"${option//-/\\-}"* ]] || fail "the manual page does not name $option among the player's options"
done
for option in $(options "$testing_help"); do
    [[ "$testing_manual" == *"${option//-/\\-}"* ]] || fail "the manual page does not name $option among the testing options"
    [[ "$player_manual" != *".B ${option//-/\\-}"* && "$player_manual" != *".BI ${option//-/\\-} "* ]] ||
        fail "the manual page lists the testing option $option among the player's"
done

# The software centre's metainfo.
meta=$root/$metainfo
appstreamcli validate --no-net --explain "$meta" >"$out/appstream.log" 2>&1 || { cat "$out/appstream.log"; fail "appstreamcli found fault with the metainfo"; }
tag() { sed -n "s|.*<$1[^>]*>\\([^<]*\\)</$1>.*|\\1|p" "$meta"; }
[ "$(tag id)" = "$(basename "$meta" .metainfo.xml)" ] || fail "the metainfo's id $(tag id) is not its file's name"
[ "$(tag metadata_license)" = MIT ] && [ "$(tag project_license)" = MIT ] || fail "the metainfo's licences: $(tag metadata_license), $(tag project_license)"
grep -q '<content_rating type="oars-1\.[01]"' "$meta" || fail "the metainfo has no content rating"
launchable=$(tag launchable)
[ -f "$root/usr/share/applications/$launchable" ] || fail "the metainfo's launchable $launchable is not the package's menu entry"
grep -q "<release version=\"$version\"" "$meta" || fail "the metainfo names no release $version"
shots=$(grep -c '<image ' "$meta")
[ "$shots" -ge 1 ] || fail "the metainfo has no screenshot"
while read -r width height address; do
    shot=$root/usr/share/matchfix/screenshots/$(basename "$address")
    [ -f "$shot" ] || fail "the screenshot $address is not in the package"
    got=$("$probe" "$shot") || fail "$address: not a PNG"
    [ "${got%% *}" = "${width}x${height}" ] || fail "$address: the metainfo says ${width}x${height}, the picture is ${got%% *}"
done < <(sed -n 's|.*<image [^>]*width="\([0-9]*\)" height="\([0-9]*\)">\([^<]*\)</image>.*|\1 \2 \3|p' "$meta")
[ "$(sed -n 's|.*<image [^>]*width=.*|x|p' "$meta" | wc -l)" = "$shots" ] || fail "a screenshot of the metainfo states no size"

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
same_as_built() {
    differing=$("$probe" "$out/built.png" "$out/$1.png") || fail "the screenshots cannot be compared"
    [ "${differing%% *}" = 0 ] || fail "$1: the main menu differs from the build tree's in $differing pixels"
}
shoot built "$built"
# fontconfig with no fonts: the game's own lookup of the faces is all that can draw its text so.
printf '<?xml version="1.0"?>\n<fontconfig></fontconfig>\n' >"$out/no-fonts.conf"
FONTCONFIG_FILE=$out/no-fonts.conf shoot packaged "$game"
same_as_built packaged

# The same install under a prefix of its own: the same files (the desktop entry's Exec that
# prefix's game), and that game shows the same menu.
prefix=$out/prefix
"$(dirname "$cpack")/cmake" --install "$build" --prefix "$prefix" --strip >"$out/install.log" 2>&1 ||
    { cat "$out/install.log"; fail "cmake --install failed"; }
diff <(cd "$root/usr" && find . ! -type d | sort) <(cd "$prefix" && find . ! -type d | sort) >"$out/prefix.diff" ||
    { cat "$out/prefix.diff"; fail "the install under $prefix is not the package's (< the package's, > the install's)"; }
grep -qxF "Exec=$prefix/games/matchfix" "$prefix/share/applications/matchfix.desktop" ||
    fail "the menu entry installed under $prefix runs $(grep '^Exec=' "$prefix/share/applications/matchfix.desktop")"
FONTCONFIG_FILE=$out/no-fonts.conf shoot prefixed "$prefix/games/matchfix"
same_as_built prefixed

echo "passed: $(basename "$deb"), Depends: $depends; lintian and appstreamcli content; the screenshots: $out/*.png"
