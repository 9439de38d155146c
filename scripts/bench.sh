#!/usr/bin/env bash
# bench.sh [benchmark options...]: builds the benchmarks in a Release build (build/release) and
# runs them, printing one table: time per frame, load or query, and the counters (primitives,
# traces per frame, overlap pairs, allocations, live objects). Options go to the benchmark
# program, e.g. --benchmark_filter=FrameIdle.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
mkdir -p "$root/build"
dir="$root/build/release"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARNOCK_BENCHMARKS=ON > "$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
cmake --build "$dir" -j "$(nproc)" --target VarnockBenchmarks > "$dir.build.log" 2>&1 || { tail -50 "$dir.build.log"; exit 1; }
cd "$root"
exec "$dir/Benchmarks/VarnockBenchmarks" --benchmark_counters_tabular=true "$@"
