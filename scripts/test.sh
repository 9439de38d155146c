#!/usr/bin/env bash
# Builds and runs every test three times: a normal (Debug) build, a Release build (which also
# builds the benchmarks and runs each once, briefly, so they keep working), then a clang build
# with AddressSanitizer and UndefinedBehaviorSanitizer, which also builds the fuzzers and runs
# each for a minute (scripts/fuzz.sh; FUZZ_SECONDS changes how long).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
mkdir -p "$root/build"
jobs="$(nproc)"

run_suite() {
  local name="$1" dir="$2" start="$SECONDS"
  shift 2
  echo "== $name build"
  "$root/scripts/build.sh" "$root/build/$dir" "$@"
  echo "== $name tests (built in $((SECONDS - start))s)"
  start="$SECONDS"
  ctest --test-dir "$root/build/$dir" --output-on-failure -j "$jobs"
  echo "== $name tests ran in $((SECONDS - start))s"
}

run_suite normal normal
run_suite release release -DCMAKE_BUILD_TYPE=Release -DVARNOCK_BENCHMARKS=ON
echo "== release benchmarks (one short run each)"
(cd "$root" && "$root/build/release/Benchmarks/VarnockBenchmarks" --benchmark_min_time=0.001 --benchmark_filter='enemies:(32|255)$|BM_LineTrace|BM_SphereOverlap')
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Made with clang so that the fuzzers build from the same objects; scripts/fuzz.sh configures
# build/fuzz the same way.
run_suite "sanitize (clang)" fuzz -DCMAKE_CXX_COMPILER=clang++ -DVARNOCK_FUZZ=ON
"$root/scripts/fuzz.sh" "${FUZZ_SECONDS:-60}"
echo "== all done in ${SECONDS}s"
