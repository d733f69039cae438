#!/usr/bin/env bash
# Installs what is needed, builds the program (not its tests), and shows the
# example layout from the south-east: in the 3D window when a display is
# there, otherwise as load report and picture.
set -euo pipefail
# A layout given on the command line is taken relative to where we were called.
if [ $# -gt 0 ]; then
  layout=$(realpath -- "$1")
else
  layout=examples/realistic_layout.mrv
fi
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target ravloviewer
if [ -n "${DISPLAY:-}" ]; then
  exec build/app/ravloviewer --view oblique "$layout"
fi
echo "No display: checking $layout and drawing it to out/example.png"
status=0
build/app/ravloviewer --check "$layout" || status=$?
[ "$status" -le 1 ] || exit "$status"
mkdir -p out
build/app/ravloviewer --render out/example.png --view oblique "$layout" &&
  echo "Wrote out/example.png"
