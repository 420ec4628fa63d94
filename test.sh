#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite headless: the normal build,
# then every test again under AddressSanitizer and UndefinedBehaviorSanitizer (the monkey,
# which has its own longer runs, and the packaging checks only in the normal build).
set -euo pipefail
cd "$(dirname "$0")"
export QT_QPA_PLATFORM=offscreen

scripts/setup.sh build
(cd build && ctest --output-on-failure -j "$(nproc)")

scripts/setup.sh build-asan -DKV_SANITIZE=ON
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$PWD/../tests/lsan.supp" \
  ctest --output-on-failure -j "$(nproc)" -LE monkey)
