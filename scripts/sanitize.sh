#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in build-san/ and runs
# the whole suite there: sanitize.sh [extra cmake arguments...]
# Any report ends the test that made it, so a clean run is a green run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh build-san -DREZONANS_SANITIZE=ON "$@"

# A leak of a library under Qt that is no fault of ours is suppressed by name, with its reason, in
# scripts/lsan_suppressions.txt (fontconfig's caches, met now and then by the monkey); a leak of
# ours, never.
# The interceptor reports of libraries not ours that are no fault are suppressed by name, each
# with its reason, in scripts/asan_suppressions.txt.
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:suppressions=$(pwd)/scripts/asan_suppressions.txt
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=print_suppressions=0:suppressions=$(pwd)/scripts/lsan_suppressions.txt
cd build-san
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
