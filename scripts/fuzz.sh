#!/usr/bin/env bash
# Fuzzes reading and writing number texts with libFuzzer (clang), starting from the stored
# corpus: fuzz.sh [seconds, default 300] [--merge]
# New inputs go to build-fuzz/corpus. --merge afterwards rewrites tests/fuzz/corpus as a small
# set of inputs, stored and new, that reaches every branch that they reach together (a few
# dozen; counting how often a branch runs as well would keep several times as many).
# A broken property stops the run and leaves its input as build-fuzz/crash-*; replay it with
# build-fuzz/tests/fuzz/fuzz_number_text FILE.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
merge=${2:-}
if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh needs clang and its libFuzzer: apt-get install clang" >&2
  exit 1
fi

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DREZONANS_FUZZ=ON -DREZONANS_BENCHMARKS=OFF >/dev/null
cmake --build build-fuzz --target fuzz_number_text -j "$(nproc)"
fuzzer=build-fuzz/tests/fuzz/fuzz_number_text

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p build-fuzz/corpus
# Texts longer than this add nothing the short ones miss; the long-text rows of the number text
# test cover digit runs past the extended range.
"$fuzzer" build-fuzz/corpus tests/fuzz/corpus -max_len=256 -max_total_time="$seconds" \
  -artifact_prefix=build-fuzz/ -print_final_stats=1

if [ "$merge" = "--merge" ]; then
  # The hand-made seeds (seed-*) stay, named by what they hold; the rest is kept for coverage.
  rm -rf build-fuzz/merged && mkdir build-fuzz/merged
  cp tests/fuzz/corpus/seed-* build-fuzz/merged/
  "$fuzzer" -set_cover_merge=1 -use_counters=0 build-fuzz/merged tests/fuzz/corpus build-fuzz/corpus
  rm -f tests/fuzz/corpus/*
  cp build-fuzz/merged/* tests/fuzz/corpus/
  echo "tests/fuzz/corpus: $(ls tests/fuzz/corpus | wc -l) inputs"
fi
