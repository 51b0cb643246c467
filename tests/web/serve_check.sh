#!/usr/bin/env bash
# What ./play --web serves (scripts/serve_web.sh), checked: on a free port of the loopback
# interface, serving the web bundle, the page answers 200 and the build's own files
# (CMakeCache.txt, compile_commands.json) answer 404; the build folder itself is refused, and so
# are a port outside 1..65535 and a host that is no address. The server is stopped at the end, and
# none is left running.
#
# usage: serve_check.sh SERVE_WEB_SH BUNDLE_DIR BUILD_DIR
set -euo pipefail

serve=$1 bundle=$2 build=$3
server=
fail() {
    echo "FAIL: $*"
    exit 1
}
stop() {
    [ -n "$server" ] || return 0
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
    ! kill -0 "$server" 2>/dev/null || fail "the server ($server) is still running"
    server=
}
trap stop EXIT

[ -f "$build/CMakeCache.txt" ] && [ -f "$build/compile_commands.json" ] || fail "$build has no CMakeCache.txt or compile_commands.json to hide"

# The status of a GET of each path, one a line ("000" when nothing answers).
status() {
    python3 - "$@" <<'EOF'
import sys, urllib.error, urllib.request
base = sys.argv[1]
for path in sys.argv[2:]:
    try:
        with urllib.request.urlopen(base + path, timeout=5) as r:
            print(r.status)
    except urllib.error.HTTPError as e:
        print(e.code)
    except OSError:
        print("000")
EOF
}

# Input that must be refused before anything is served.
for args in "127.0.0.1 0" "127.0.0.1 65536" "127.0.0.1 80x" "127.0.0.1 ''" "-h 8000" "'a b' 8000"; do
    eval "set -- $args"
    if bash "$serve" --check "$@" 2>/dev/null; then fail "serve_web.sh took --check $args"; fi
done
bash "$serve" --check 127.0.0.1 8000 || fail "serve_web.sh refused 127.0.0.1 8000"
bash "$serve" --check 0.0.0.0 65535 || fail "serve_web.sh refused 0.0.0.0 65535"
bash "$serve" --check ::1 1 || fail "serve_web.sh refused ::1 1"

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
base=http://127.0.0.1:$port

# The build folder is refused, and nothing answers.
if timeout 10 bash "$serve" "$build" 127.0.0.1 "$port" 2>/dev/null; then fail "serve_web.sh served the build folder"; fi
[ "$(status "$base" /)" = 000 ] || fail "something answers on port $port after the build folder was refused"

bash "$serve" "$bundle" 127.0.0.1 "$port" 2>/dev/null &
server=$!
for _ in $(seq 100); do
    [ "$(status "$base" /)" = 000 ] || break
    kill -0 "$server" 2>/dev/null || fail "serve_web.sh exited before serving"
    sleep 0.1
done
got=$(status "$base" / /index.html /sw.js /CMakeCache.txt /compile_commands.json /../CMakeCache.txt | tr '\n' ' ')
echo "serve_web.sh on $base: / /index.html /sw.js /CMakeCache.txt /compile_commands.json /../CMakeCache.txt -> $got"
[ "$got" = "200 200 200 404 404 404 " ] || fail "expected 200 200 200 404 404 404"
stop
[ "$(status "$base" /)" = 000 ] || fail "the server still answers after it was stopped"
echo "ok: the bundle served, the build's files not, the build folder and bad input refused"
