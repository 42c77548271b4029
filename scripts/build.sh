#!/usr/bin/env bash
# Configures and builds one build folder: build.sh FOLDER [extra cmake arguments...]
# REZONANS_WERROR=ON in the environment turns compiler warnings into errors (CI sets it).
set -euo pipefail
dir=$1; shift
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The configure output is shown only when configuring fails, and then whole.
if ! cmake -S "$(dirname "$0")/.." -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DREZONANS_WERROR="${REZONANS_WERROR:-OFF}" "$@" >"$log" 2>&1; then
  cat "$log" >&2
  echo "Configuring $dir failed." >&2
  exit 1
fi
cmake --build "$dir" -j "$(nproc)"
