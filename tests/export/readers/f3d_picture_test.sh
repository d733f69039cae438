#!/usr/bin/env bash
# Exports each layout to glTF with the program's --export and opens it in F3D
# headless, through the file's own "Fit" camera: the picture must show the
# layout, that is differ from the plain background in a good share of its
# pixels. Needs a display (the gl tests run under Xvfb).
set -euo pipefail
program="$1"
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
command -v f3d >/dev/null || fail "f3d is not installed"
[ -n "${DISPLAY:-}" ] || fail "no display (run under xvfb-run)"

width=400
height=300
for layout in "$@"; do
  name=$(basename "$layout" .mrv)
  "$program" --export "$work/$name.glb" --structures "$layout" || fail "$name: the export failed"
  f3d "$work/$name.glb" --camera-index=0 --resolution="$width,$height" --output="$work/$name.png" \
    > "$work/$name.log" 2>&1 || { cat "$work/$name.log"; fail "$name: f3d failed"; }
  [ -s "$work/$name.png" ] || fail "$name: f3d wrote no picture"
  background=$(convert "$work/$name.png" -format '%[pixel:p{0,0}]' info:)
  convert -size "${width}x${height}" "xc:$background" "$work/background.png"
  differing=$(compare -metric AE -fuzz 4% "$work/$name.png" "$work/background.png" null: 2>&1 || true)
  differing=${differing%% *}
  minimum=$((width * height / 50))
  echo "$name: $differing of $((width * height)) pixels show the layout"
  [ "${differing%.*}" -ge "$minimum" ] || fail "$name: the picture is nearly empty ($differing pixels)"
done
echo "PASS"
