#!/usr/bin/env bash
# soak.sh [WAVES] [ENEMIES]: the long soak. Builds an optimised tree in build/soak and plays
# WAVES waves (120) of ENEMIES enemies (128) in one process, printing per wave the resident
# memory, the heap in use and the number of live objects.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
waves="${1:-120}"
enemies="${2:-128}"
"$root/scripts/build.sh" "$root/build/soak" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
VARNOCK_SOAK_WAVES="$waves" VARNOCK_SOAK_ENEMIES="$enemies" VARNOCK_SOAK_PRINT=1 \
  "$root/build/soak/Tests/SoakTests" --gtest_brief=1
