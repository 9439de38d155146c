#!/usr/bin/env bash
# fuzz.sh [SECONDS]: builds the libFuzzer harnesses with clang (build/fuzz) and runs each for
# SECONDS (default 60) from its corpus under build/fuzz/corpus, seeded with the content files
# and the console scripts of the checkout. A crash stops the run with its input saved in
# build/fuzz/findings; turn each into a test case.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
# clang and its fuzzer runtime, beside what every build needs.
"$root/scripts/deps.sh"
for p in clang libclang-rt-14-dev; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    if [ "$(id -u)" -eq 0 ]; then
      DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$p"
    else
      echo "Missing package $p. Install it with: sudo apt-get install -y $p" >&2
      exit 1
    fi
  fi
done
dir="$root/build/fuzz"
mkdir -p "$root/build"
echo "== fuzz build (clang)"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DVARNOCK_FUZZ=ON -DVARNOCK_TESTS=OFF > "$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
cmake --build "$dir" --target ContentFuzzer ConsoleFuzzer -j "$(nproc)"

seed() { # seed NAME FILES...: copies the seed files into the corpus once
  local corpus="$dir/corpus/$1"
  shift
  mkdir -p "$corpus"
  local n=0
  for f in "$@"; do
    n=$((n + 1))
    [ -f "$corpus/seed$n" ] || cp "$f" "$corpus/seed$n"
  done
}
mapfile -t content < <(find "$root/Content" "$root/Tests/Content" -name '*.json' | sort)
seed ContentFuzzer "${content[@]}"
mapfile -t scripts < <(find "$root/Content" "$root/Tests" -name '*.txt' -path '*Script*' | sort)
printf 'help\nwait 1\ngetall PlayerStart PlayerStartTag\nset PlayerStart Tags (a,b)\nke * SetLifeSpan 1\nListTypes /Script/Engine\nopen LaunchBasic\nDumpWidgets\n' > "$dir/console-seed.txt"
seed ConsoleFuzzer "$dir/console-seed.txt" "${scripts[@]}"

mkdir -p "$dir/findings"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for fuzzer in ContentFuzzer ConsoleFuzzer; do
  echo "== $fuzzer for ${seconds}s"
  (cd "$dir" && "$dir/Fuzz/$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
    -artifact_prefix="$dir/findings/$fuzzer-" -print_final_stats=1 "$dir/corpus/$fuzzer" 2>&1 | tail -15)
done
