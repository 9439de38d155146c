#!/usr/bin/env bash
# Builds and runs every test twice: a normal build, then an AddressSanitizer +
# UndefinedBehaviorSanitizer build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
mkdir -p "$root/build"
jobs="$(nproc)"

run_suite() {
  local name="$1"
  shift
  echo "== $name build"
  "$root/scripts/build.sh" "$root/build/$name" "$@"
  echo "== $name tests"
  ctest --test-dir "$root/build/$name" --output-on-failure -j "$jobs"
}

run_suite normal
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_suite sanitize -DVARNOCK_SANITIZE=ON
