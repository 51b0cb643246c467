#!/usr/bin/env bash
# Configures a preset's build folder (cmake --preset PRESET ARGS...). The presets build with
# Ninja; CMake refuses to configure a folder again with another generator than the one it was
# first configured with, so a folder that an earlier checkout configured for Makefiles has its
# cache cleared first (and builds from the start, once).
#
#     scripts/configure.sh PRESET [CMAKE ARGS...]
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 1 ] || { echo "usage: scripts/configure.sh PRESET [CMAKE ARGS...]" >&2; exit 2; }
preset=$1
shift
dir=build-$preset
[ "$preset" != default ] || dir=build
if [ -f "$dir/CMakeCache.txt" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$dir/CMakeCache.txt"; then
    echo "configure: $dir was configured for another generator; configuring it anew for Ninja"
    rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
fi
exec cmake --preset "$preset" "$@"
