#!/usr/bin/env bash
# File > Export > glTF and > Web page driven as a user drives them: the built program under its
# own Xvfb with a window manager, real key presses through xdotool. The save
# dialog comes up with the layout's name; Return writes the model there, and
# the file is a binary glTF. A screenshot of the end is kept on failure.
set -euo pipefail
program="$1"
layout_source="$2"
work=$(mktemp -d)
fail() {
  echo "FAIL: $*"
  DISPLAY=":$display" import -window root "$work/screen.png" 2>/dev/null && cp "$work/screen.png" /tmp/ravlo-export-e2e-failure.png
  echo "screenshot: /tmp/ravlo-export-e2e-failure.png"
  exit 1
}

# A free display number.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
cleanup() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=":$display"
for _ in $(seq 50); do xdotool getmousebuttonlocation >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
wm=$!
sleep 0.5

cp "$layout_source" "$work/yard.mrv"
(cd "$work" && "$program" "$work/yard.mrv" >/dev/null 2>&1) &
app=$!
window=$(xdotool search --sync --onlyvisible --name "yard.mrv - RavloViewer" | head -1) || fail "no window"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
sleep 0.5

# File menu: New, Open..., Export VRML, Export > ; the submenu's third entry is glTF.
xdotool key --delay 150 alt+f Down Down Down Right Down Down Return
dialog=$(xdotool search --sync --onlyvisible --name "Export As" | head -1) || fail "no save dialog"
sleep 0.5
# The name field holds the suggested name, selected; Return takes it.
xdotool key --delay 100 Return
for _ in $(seq 100); do [ -s "$work/yard.glb" ] && break; sleep 0.1; done
[ -s "$work/yard.glb" ] || fail "yard.glb was not written next to the layout"
[ "$(head -c 4 "$work/yard.glb")" = "glTF" ] || fail "yard.glb is not a binary glTF"

# The submenu's fourth entry is the web page.
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
sleep 0.5
xdotool key --delay 150 alt+f Down Down Down Right Down Down Down Return
xdotool search --sync --onlyvisible --name "Export As" >/dev/null || fail "no save dialog for the page"
sleep 0.5
xdotool key --delay 100 Return
for _ in $(seq 100); do [ -s "$work/yard.html" ] && break; sleep 0.1; done
[ -s "$work/yard.html" ] || fail "yard.html was not written next to the layout"
[ "$(head -c 15 "$work/yard.html")" = "<!DOCTYPE html>" ] || fail "yard.html is no web page"
grep -q 'id="layout-model">Z2xURg' "$work/yard.html" || fail "yard.html holds no glTF model"
echo "PASS"
