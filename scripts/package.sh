#!/usr/bin/env bash
# Builds the program and makes its Debian package, build/rezonans_<version>_amd64.deb, with
# CPack (the version is the project's, in CMakeLists.txt). With --arm64 the program is
# cross-built for arm64 in build-arm64-app/ (scripts/setup_arm64.sh sets the machine up for it)
# and packaged as build/rezonans_<version>_arm64.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
version=$(sed -n 's/^project(rezonans VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
if [ "${1:-}" = "--arm64" ]; then
  bash scripts/setup_arm64.sh
  bash scripts/build.sh build-arm64-app -DCMAKE_TOOLCHAIN_FILE="$PWD/scripts/aarch64-linux-gnu.cmake" \
    -DBUILD_TESTING=OFF -DREZONANS_BENCHMARKS=OFF
  (cd build-arm64-app && cpack -G DEB >/dev/null)
  mkdir -p build
  deb=build/rezonans_${version}_arm64.deb
  cp "build-arm64-app/rezonans_${version}_arm64.deb" "$deb"
else
  bash scripts/build.sh build
  (cd build && cpack -G DEB >/dev/null)
  deb=build/rezonans_${version}_$(dpkg --print-architecture).deb
fi
test -f "$deb"
echo "$deb"
