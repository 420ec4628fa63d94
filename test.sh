#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite headless: the normal build,
# then the engine and editor tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
export QT_QPA_PLATFORM=offscreen

scripts/setup.sh build
(cd build && ctest --output-on-failure -j "$(nproc)")

scripts/setup.sh build-asan -DKV_SANITIZE=ON
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j "$(nproc)" -L 'engine|editor')
