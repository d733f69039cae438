#!/usr/bin/env bash
# Installs what is needed, builds, and shows the example layout from the
# south-east: in the 3D window when a display is there, otherwise as load
# report and picture.
set -euo pipefail
cd "$(dirname "$0")/.."
layout="${1:-examples/realistic_layout.mrv}"
scripts/install-deps.sh
scripts/build.sh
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
