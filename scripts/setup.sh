#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, the package and the program need, and only
# those that are missing, so a machine that has them all is not touched.
set -euo pipefail

packages=(
  cmake g++ make ccache
  qt6-base-dev qt6-svg-dev libgl-dev qt6-translations-l10n
  fonts-paratype fonts-liberation2 fonts-dejavu-core
  xvfb xauth
  dpkg-dev file desktop-file-utils shared-mime-info appstream lintian
  poppler-utils
  # The form of the code: the format check of the tests (scripts/format_check.sh).
  clang-format
  # The screen-reader walk (tests/a11y): a D-Bus session, the AT-SPI bus and its registry, and
  # the Python client.
  dbus dbus-bin at-spi2-core python3-pyatspi
  # The exercise heard through Orca (tests/a11y/run_orca.sh): Orca, speech-dispatcher with
  # espeak-ng, the keyboard by xdotool, and the Ukrainian locale Orca speaks in.
  orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng xdotool locales
)

# The software extended type (core/soft_extended.h) is worked out by MPFR; every build has it,
# since the tests compare it with the hardware's.
packages+=(libmpfr-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages need root: apt-get install ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Orca speaks Ukrainian only where the Ukrainian locale is there.
if ! locale -a 2>/dev/null | grep -qix 'uk_UA.utf8'; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "The locale uk_UA.UTF-8 needs root: locale-gen uk_UA.UTF-8" >&2
    exit 1
  fi
  sed -i 's/^# *\(uk_UA.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^uk_UA.UTF-8 UTF-8' /etc/locale.gen || echo 'uk_UA.UTF-8 UTF-8' >>/etc/locale.gen
  locale-gen >/dev/null
fi
