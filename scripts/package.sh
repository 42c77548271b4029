#!/usr/bin/env bash
# Builds the program and makes its Debian package, build/rezonans_<version>_amd64.deb, with
# CPack (the version is the project's, in CMakeLists.txt).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build
(cd build && cpack -G DEB >/dev/null)
version=$(sed -n 's/^project(rezonans VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
deb=build/rezonans_${version}_$(dpkg --print-architecture).deb
test -f "$deb"
echo "$deb"
