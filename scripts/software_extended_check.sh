#!/usr/bin/env bash
# The core and its pure tests with the software extended type on this machine (build-soft/):
# every table of the tests gives the x87 unit's bits, and tst_extended compares the software type
# with the x87 unit operation by operation.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build-soft -DREZONANS_SOFTWARE_EXTENDED=ON -DREZONANS_PURE_ONLY=ON
cd build-soft
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
