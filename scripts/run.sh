#!/usr/bin/env bash
# Builds the game (the executable only, not the tests) and runs it on its default map, or on
# the map and options given.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
mkdir -p "$root/build"
echo "Building the game in build/normal..."
cmake -S "$root" -B "$root/build/normal" -G Ninja -DCMAKE_BUILD_TYPE=Debug > "$root/build/normal.configure.log" 2>&1 \
  || { cat "$root/build/normal.configure.log"; exit 1; }
cmake --build "$root/build/normal" --target varnock -j "$(nproc)"
cd "$root"
exec "$root/build/normal/Engine/Source/Runtime/Launch/varnock" "$@"
