#!/usr/bin/env bash
# Builds the program and makes its Debian package, build/rezonans_<version>_amd64.deb, with
# CPack (the version is the project's, in CMakeLists.txt). With --arm64 the program and its tests
# are cross-built for arm64 in build-arm64/ (scripts/setup_arm64.sh sets the machine up for it)
# and the program is packaged as build/rezonans_<version>_arm64.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
version=$(sed -n 's/^project(rezonans VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
if [ "${1:-}" = "--arm64" ]; then
  bash scripts/setup_arm64.sh
  # The benchmarks measure this machine, not an emulated one; everything else is built.
  bash scripts/build.sh build-arm64 -DCMAKE_TOOLCHAIN_FILE="$PWD/scripts/aarch64-linux-gnu.cmake" \
    -DREZONANS_PURE_ONLY=OFF -DREZONANS_BENCHMARKS=OFF
  (cd build-arm64 && cpack -G DEB >/dev/null)
  mkdir -p build
  deb=build/rezonans_${version}_arm64.deb
  cp "build-arm64/rezonans_${version}_arm64.deb" "$deb"
else
  bash scripts/build.sh build
  (cd build && cpack -G DEB >/dev/null)
  deb=build/rezonans_${version}_$(dpkg --print-architecture).deb
fi
test -f "$deb"
echo "$deb"
