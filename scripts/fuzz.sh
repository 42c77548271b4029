#!/usr/bin/env bash
# Fuzzes with libFuzzer (clang), starting from a target's stored corpus:
#   fuzz.sh [target] [seconds, default 300] [--merge]
# Targets: number_text (reading and writing number texts; the default, corpus tests/fuzz/corpus)
# journal_file (reading journal files; corpus tests/fuzz/journal_corpus) and class_view (what the
# class view reads: hand-ins, grading worksheets, the class file; corpus tests/fuzz/class_corpus,
# starting from the journal file's too).
# New inputs go to build-fuzz/corpus-TARGET. --merge afterwards rewrites the stored corpus as a
# small set of inputs, stored and new, that reaches every branch that they reach together (a few
# dozen; counting how often a branch runs as well would keep several times as many).
# A broken property stops the run and leaves its input as build-fuzz/crash-*; replay it with
# build-fuzz/tests/fuzz/fuzz_TARGET FILE.
set -euo pipefail
cd "$(dirname "$0")/.."
target=number_text
seeds=()
if [[ "${1:-}" =~ ^[a-z_]+$ ]]; then
  target=$1
  shift
fi
seconds=${1:-300}
merge=${2:-}
case "$target" in
  # Texts longer than this add nothing the short ones miss; the long-text rows of the number
  # text test cover digit runs past the extended range.
  number_text) corpus=tests/fuzz/corpus; options=(-max_len=256) ;;
  # A journal of a coil test and a few rows is about 3 KB; the dictionary gives the fuzzer the
  # file's words, which it would hardly guess byte by byte.
  journal_file) corpus=tests/fuzz/journal_corpus
    options=(-max_len=16384 -dict=tests/fuzz/journal_file.dict) ;;
  class_view) corpus=tests/fuzz/class_corpus
    options=(-max_len=16384 -dict=tests/fuzz/journal_file.dict)
    seeds=(tests/fuzz/journal_corpus) ;;
  *) echo "fuzz.sh: no target $target (number_text, journal_file, class_view)" >&2; exit 2 ;;
esac
if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh needs clang and its libFuzzer: apt-get install clang" >&2
  exit 1
fi

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DREZONANS_FUZZ=ON -DREZONANS_BENCHMARKS=OFF >/dev/null
cmake --build build-fuzz --target "fuzz_$target" -j "$(nproc)"
fuzzer=build-fuzz/tests/fuzz/fuzz_$target

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "build-fuzz/corpus-$target"
"$fuzzer" "build-fuzz/corpus-$target" "$corpus" "${seeds[@]}" "${options[@]}" -max_total_time="$seconds" \
  -artifact_prefix=build-fuzz/ -print_final_stats=1

if [ "$merge" = "--merge" ]; then
  # The hand-made seeds (seed-*) stay, named by what they hold; the rest is kept for coverage.
  rm -rf build-fuzz/merged && mkdir build-fuzz/merged
  cp "$corpus"/seed-* build-fuzz/merged/
  "$fuzzer" -set_cover_merge=1 -use_counters=0 build-fuzz/merged "$corpus" \
    "build-fuzz/corpus-$target"
  rm -f "$corpus"/*
  cp build-fuzz/merged/* "$corpus"/
  echo "$corpus: $(ls "$corpus" | wc -l) inputs"
fi
