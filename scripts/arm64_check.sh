#!/usr/bin/env bash
# The program on arm64, cross-built on this amd64 machine and run under qemu-aarch64 (root, no
# display needed). The whole build with every test (build-arm64/): the core's tables and hashes
# give the x87 unit's very bits with the software extended type, and the window's captions, the
# journal, the protocol's PDF and the charts say what they say on amd64. Then its Debian package,
# build/rezonans_<version>_arm64.deb, checked by lintian, unpacked and its program started
# offscreen, its report compared with packaging/expected_window.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS

echo "== the program and its tests for arm64, and its package"
deb=$(bash scripts/package.sh --arm64 | tail -n 1)
built=$SECONDS

echo "== every test under qemu-aarch64"
(cd build-arm64 && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)")
tested=$SECONDS

echo "== $deb"
dpkg-deb -f "$deb" Architecture | grep -qx arm64
file -b build-arm64/rezonans | grep -q "ARM aarch64"
lintian --fail-on error --display-info "$deb"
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
echo "== arm64 passed in $((SECONDS - start)) s: built and packaged in $((built - start)) s," \
  "every test in $((tested - built)) s, the package's program started under qemu"
