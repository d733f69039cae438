#!/usr/bin/env bash
# Exports each layout to glTF with the program's --export and opens it in F3D
# headless, through the file's own "Fit" camera: the picture must show the
# layout's track, that is a good number of pixels in the warm colours of its
# embankments, turntable pits and end markers (red clearly above blue). The
# grey base plane and F3D's grey background have none. Needs a display (the
# gl tests run under Xvfb).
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
  # Pixels whose red exceeds their blue by 20 or more: the track.
  track=$(convert "$work/$name.png" -depth 8 -format %c histogram:info:- |
    awk -F'[(),]' '$2 - $4 >= 20 { n += $1 } END { print n + 0 }')
  minimum=200
  echo "$name: $track of $((width * height)) pixels show the track"
  [ "$track" -ge "$minimum" ] || fail "$name: the picture shows too little track ($track pixels)"
done
echo "PASS"
