#!/usr/bin/env bash
# Serves the web bundle (build-web/dist/matchfix-web-VERSION/, the files the service worker keeps)
# with python3's static server until stopped, after printing addresses that a browser can open.
# It refuses a build folder (one holding CMakeCache.txt), whose build files must reach no network.
#
# usage: scripts/serve_web.sh SITE_DIR HOST PORT   serve SITE_DIR on HOST:PORT (./play --web runs it)
#        scripts/serve_web.sh --check HOST PORT    only check HOST and PORT, as the above does first
# HOST: an IPv4 or IPv6 address or a host name (0.0.0.0: every IPv4 interface); PORT: 1..65535.
set -euo pipefail

usage() {
    echo "usage: $0 SITE_DIR HOST PORT  (or --check HOST PORT)" >&2
    exit 2
}
[ $# -eq 3 ] || usage
site=$1 host=$2 port=$3

if ! [[ $port =~ ^[0-9]{1,5}$ ]] || ((10#$port < 1 || 10#$port > 65535)); then
    echo "serve_web: the port must be a number from 1 to 65535, not \"$port\"" >&2
    exit 2
fi
port=$((10#$port))
if ! [[ $host =~ ^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?$ || $host =~ ^[0-9A-Fa-f]*:[0-9A-Fa-f:.]*$ ]]; then
    echo "serve_web: \"$host\" is not an address or a host name" >&2
    exit 2
fi
[ "$site" != --check ] || exit 0

[ -f "$site/index.html" ] || { echo "serve_web: $site holds no index.html (build the web preset first)" >&2; exit 1; }
if [ -e "$site/CMakeCache.txt" ]; then
    echo "serve_web: $site is a build folder; serve its bundle, dist/matchfix-web-VERSION/" >&2
    exit 1
fi

url() {
    case $1 in
        *:*) echo "http://[$1]:$port/" ;;
        *) echo "http://$1:$port/" ;;
    esac
}
others() {  # this machine's addresses on its networks, of the family that HOST serves
    hostname -I 2>/dev/null | tr ' ' '\n' | grep -E "$1" || true
}
echo "serve_web: serving $site (Ctrl-C stops it); open"
case $host in
    0.0.0.0) for a in 127.0.0.1 $(others '^[0-9.]+$'); do echo "  $(url "$a")"; done ;;
    ::) for a in ::1 127.0.0.1 $(others .); do echo "  $(url "$a")"; done ;;
    *) echo "  $(url "$host")" ;;
esac
# python3's own "Serving HTTP on ..." line (stdout) names the bound address, which for 0.0.0.0 no
# browser opens; its request log (stderr) stays.
exec python3 -m http.server "$port" --bind "$host" --directory "$site" >/dev/null
