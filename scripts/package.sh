#!/usr/bin/env bash
# Builds the Debian package out/ravloviewer_<version>_amd64.deb: the program
# (without its tests) with its desktop entry, icon, file type and
# thumbnailer. Install it with: sudo apt-get install ./out/ravloviewer_*.deb
# Options are handed to cmake's configure step. With --from BUILD the program
# already built in that folder (a RelWithDebInfo build, tests and all) is
# packed as it is: only the program and its data files are installed, so the
# package is the same as from a build of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --package
build="build-package"
if [ "${1:-}" = "--from" ]; then
  build=$2
  shift 2
  cmake --build "$build" -j"$(nproc)" --target ravloviewer
else
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRAVLO_BUILD_TESTS=OFF "$@" >/dev/null
  cmake --build "$build" -j"$(nproc)"
fi
rm -rf "$build/cpack"
(cd "$build" && cpack -G DEB -B "$PWD/cpack" >/dev/null)
debs=("$build"/cpack/ravloviewer_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "cpack wrote no single package" >&2
  exit 1
fi
mkdir -p out
rm -f out/ravloviewer_*.deb
mv "${debs[0]}" out/
echo "Wrote out/$(basename "${debs[0]}")"
