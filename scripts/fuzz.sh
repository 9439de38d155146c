#!/usr/bin/env bash
# fuzz.sh [SECONDS]: builds the libFuzzer harnesses of Fuzz/ in build/fuzz (the clang build with
# AddressSanitizer and UndefinedBehaviorSanitizer that scripts/test.sh also tests) and runs them
# all at once, each for SECONDS (default 60), from its corpus under build/fuzz/corpus: the
# content files of the checkout and the console lines of Fuzz/Seeds, plus what earlier runs
# found (each fuzzer first replays its whole corpus, so a corpus grown by long runs makes even a
# short run last longer). A fault stops that fuzzer with its input saved in build/fuzz/findings
# and the script fails; turn each finding into a test case.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
fuzzers=(ContentFuzzer ConsoleFuzzer)
"$root/scripts/deps.sh"
dir="$root/build/fuzz"
mkdir -p "$root/build"
# The same configuration as scripts/test.sh's sanitizer build, so either reuses the other's work.
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DVARNOCK_FUZZ=ON \
  > "$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
cmake --build "$dir" --target "${fuzzers[@]}" -j "$(nproc)"

seed() { # seed NAME FILES...: copies the seed files into the corpus, named after their paths
  local corpus="$dir/corpus/$1"
  shift
  mkdir -p "$corpus"
  for f in "$@"; do
    local name="${f#"$root"/}"
    cp -f "$f" "$corpus/seed-${name//\//_}"
  done
}
mapfile -t content < <(find "$root/Content" "$root/Tests/Content" "$root/Fuzz/Seeds" -name '*.json' | sort)
seed ContentFuzzer "${content[@]}"
mapfile -t commands < <(find "$root/Fuzz/Seeds" -name '*.txt' | sort)
seed ConsoleFuzzer "${commands[@]}"
# Dictionaries, whose words the mutations put anywhere: for content, the quoted words of the
# content files (keys, class names, paths); for the console, the same words bare and the words
# of the seed lines.
words="$dir/words.txt"
grep -ohE '"[A-Za-z_/][A-Za-z0-9_./:]{0,60}"' "${content[@]}" | sort -u > "$words"
sed 's/"/\\"/g; s/.*/"&"/' "$words" > "$dir/ContentFuzzer.dict"
{ tr -d '"' < "$words"; grep -ohE '[A-Za-z_][A-Za-z0-9_]*' "${commands[@]}"; } | sort -u | sed 's/.*/"&"/' > "$dir/ConsoleFuzzer.dict"

mkdir -p "$dir/findings"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
pids=()
for fuzzer in "${fuzzers[@]}"; do
  dict=()
  [ -f "$dir/$fuzzer.dict" ] && dict=(-dict="$dir/$fuzzer.dict")
  (cd "$dir" && exec "$dir/Fuzz/$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
    -artifact_prefix="$dir/findings/$fuzzer-" -print_final_stats=1 "${dict[@]}" "$dir/corpus/$fuzzer" \
    > "$dir/$fuzzer.log" 2>&1) &
  pids+=($!)
done
echo "== fuzzing for ${seconds}s: ${fuzzers[*]}"
failed=0
for i in "${!fuzzers[@]}"; do
  fuzzer="${fuzzers[$i]}"
  if wait "${pids[$i]}"; then
    echo "$fuzzer: $(grep -E '^#[0-9]+.*DONE' "$dir/$fuzzer.log" | tail -1)"
  else
    failed=1
    echo "== $fuzzer FOUND A FAULT (input saved in $dir/findings):"
    grep -vE '^#[0-9]+ +(NEW|REDUCE|pulse)' "$dir/$fuzzer.log" | tail -60
  fi
done
exit "$failed"
