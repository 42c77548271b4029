#!/usr/bin/env bash
# Configures and builds one build folder: build.sh FOLDER [extra cmake arguments...]
# REZONANS_WERROR=ON in the environment turns compiler warnings into errors (CI sets it).
set -euo pipefail
dir=$1; shift
# The compiler cache: a second build of the same sources, in this clone or another one, takes
# the objects from it. Paths are hashed relative to the clone, so clones in other folders share it.
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$(cd "$(dirname "$0")/.." && pwd)" CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The configure output is shown only when configuring fails, and then whole.
if ! cmake -S "$(dirname "$0")/.." -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DREZONANS_WERROR="${REZONANS_WERROR:-OFF}" "${launcher[@]}" "$@" >"$log" 2>&1; then
  cat "$log" >&2
  echo "Configuring $dir failed." >&2
  exit 1
fi
cmake --build "$dir" -j "$(nproc)"
