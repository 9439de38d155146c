#!/usr/bin/env bash
# Builds the game and runs it on its default map (or on the map and options given).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
mkdir -p "$root/build"
"$root/scripts/build.sh" "$root/build/normal" > "$root/build/normal.build.log" 2>&1 || { tail -50 "$root/build/normal.build.log"; exit 1; }
cd "$root"
exec "$root/build/normal/Engine/Source/Runtime/Launch/varnock" "$@"
