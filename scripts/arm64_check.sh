#!/usr/bin/env bash
# The program on arm64, cross-built on this amd64 machine and run under qemu-aarch64 (root, no
# display needed): the core and its pure tests (build-arm64/), whose tables and hashes must give
# the x87 unit's very bits with the software extended type. With --program, then the whole
# program, packaged as build/rezonans_<version>_arm64.deb, unpacked and started offscreen, its
# report compared with packaging/expected_window.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
bash scripts/setup_arm64.sh
toolchain=-DCMAKE_TOOLCHAIN_FILE=$PWD/scripts/aarch64-linux-gnu.cmake

echo "== the core and its pure tests for arm64, under qemu-aarch64"
bash scripts/build.sh build-arm64 "$toolchain" -DREZONANS_PURE_ONLY=ON
(cd build-arm64 && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)")

if [ "${1:-}" != "--program" ]; then
  echo "== arm64: the core's tests passed under qemu in $((SECONDS - start)) s"
  exit 0
fi

echo "== the program for arm64"
deb=$(bash scripts/package.sh --arm64 | tail -n 1)
dpkg-deb -f "$deb" Architecture | grep -qx arm64
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
# As the installation check starts the amd64 program: from the root folder, with the platform
# alone in the environment.
shown=$(cd / && env -i PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen REZONANS_PRINT_WINDOW=1 \
  timeout 300 qemu-aarch64 "$root/usr/bin/rezonans")
if [ "$shown" != "$(cat packaging/expected_window.txt)" ]; then
  printf 'The arm64 program showed:\n%s\nexpected:\n%s\n' "$shown" \
    "$(cat packaging/expected_window.txt)" >&2
  exit 1
fi
printf '%s\n' "$shown"
echo "== arm64: $deb made and started under qemu in $((SECONDS - start)) s"
