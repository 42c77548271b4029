#!/usr/bin/env bash
# Installs what building for arm64 on this amd64 machine and running the result needs, and only
# what is missing: Debian's cross compiler, qemu-aarch64, and the arm64 libraries of the
# multiarch packages (MPFR, Qt). The arm64 packages are of the same versions as the amd64 ones
# beside them, which apt keeps so; nothing of amd64 is removed.
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then
  echo "setup_arm64.sh installs packages and needs root." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive

if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  dpkg --add-architecture arm64
  apt-get update -qq
fi

packages=(
  g++-aarch64-linux-gnu qemu-user
  libmpfr-dev:arm64 qt6-base-dev:arm64 qt6-svg-dev:arm64 libgl-dev:arm64
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
