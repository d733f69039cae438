#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test: the
# formatting check, the core tests, the window tests under Xvfb when there is
# no display, the end-to-end tests of the built program (each starts its own
# Xvfb), the core tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the Debian package installed and removed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test
scripts/build.sh

echo "== formatting"
scripts/check-format.sh

echo "== core tests"
ctest --test-dir build -L core --output-on-failure -j"$(nproc)"

echo "== window tests"
if [ -n "${DISPLAY:-}" ]; then
  ctest --test-dir build -L gl --output-on-failure
else
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build -L gl --output-on-failure
fi

echo "== end-to-end tests"
# One run uses a German locale; compile it where the system lacks it (the
# test compiles a private copy otherwise).
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8 || true
fi
ctest --test-dir build -L e2e --output-on-failure

echo "== core tests with sanitizers"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRAVLO_BUILD_GUI=OFF -DRAVLO_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$(nproc)"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan -L core --output-on-failure -j"$(nproc)"

echo "== Debian package"
scripts/package.sh --from build
tests/package/package_test.sh out/ravloviewer_*_amd64.deb
