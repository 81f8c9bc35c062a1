#!/bin/sh
# Installs what is needed, builds, and runs every test through ctest. GUI
# tests start their own Xvfb with openbox (tests/run-gui-test.sh).
#   --sanitize  the same under AddressSanitizer and UBSan, built into
#               ./build-asan (the plain build in ./build is left alone)
set -e
cd "$(dirname "$0")/.."
case "$1" in
  "") build=build ;;
  --sanitize) build=build-asan ;;
  *) echo "usage: sh scripts/test.sh [--sanitize]" >&2; exit 2 ;;
esac
sh scripts/install-deps.sh
if [ "$build" = build ]; then
  sh scripts/build.sh
else
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTREVANTO_SANITIZE=ON
  cmake --build "$build" -j "$(nproc)"
fi
export LANG=C.UTF-8
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 600
