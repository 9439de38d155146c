#!/usr/bin/env bash
# Builds and runs every test three times: a normal (Debug) build, a Release build (which also
# builds the benchmarks and runs each once, briefly, so they keep working), then an
# AddressSanitizer + UndefinedBehaviorSanitizer build.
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
run_suite release -DCMAKE_BUILD_TYPE=Release -DVARNOCK_BENCHMARKS=ON
echo "== release benchmarks (one short run each)"
(cd "$root" && "$root/build/release/Benchmarks/VarnockBenchmarks" --benchmark_min_time=0.001 --benchmark_filter='enemies:(32|255)$|BM_LineTrace|BM_SphereOverlap')
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_suite sanitize -DVARNOCK_SANITIZE=ON
