#!/usr/bin/env bash
# Installs the program into a scratch prefix and checks what a desktop needs
# to offer it for layout files: the program, a valid desktop entry that opens
# a file, its icon, and a file type that claims *.mrv and that the entry names.
set -euo pipefail
build="$1"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
entry="$prefix/share/applications/ravloviewer.desktop"
[ -x "$prefix/bin/ravloviewer" ] || fail "no program in bin/"
[ -f "$entry" ] || fail "no desktop entry"
[ -f "$prefix/share/icons/hicolor/scalable/apps/ravloviewer.svg" ] || fail "no icon"
grep -qx 'Exec=ravloviewer %f' "$entry" || fail "the entry does not open a file"
desktop-file-validate "$entry" || fail "the desktop entry is not valid"

# The freedesktop database built from the installed type maps *.mrv to it.
update-mime-database "$prefix/share/mime"
type=$(grep -E '^[0-9]+:[^:]+:\*\.mrv$' "$prefix/share/mime/globs2" | cut -d: -f2)
[ -n "$type" ] || fail "no file type claims *.mrv"
grep -q "^MimeType=.*$type;" "$entry" || fail "the entry does not name $type"
"$prefix/bin/ravloviewer" --version | grep -q 'RavloViewer, Version 1.0.7' || fail "installed program does not run"

# The thumbnailer entry names the file type, and its Exec line, run as a file
# manager runs it (%i the layout, %o the picture, %s the size), writes a
# picture no larger than the size, also without a display.
thumbnailer="$prefix/share/thumbnailers/ravloviewer.thumbnailer"
[ -f "$thumbnailer" ] || fail "no thumbnailer entry"
grep -qx '\[Thumbnailer Entry\]' "$thumbnailer" || fail "the thumbnailer entry has no group"
grep -qx 'TryExec=ravloviewer' "$thumbnailer" || fail "the thumbnailer entry has no TryExec"
grep -qx "MimeType=$type;" "$thumbnailer" || fail "the thumbnailer does not name $type"
exec_line=$(sed -n 's/^Exec=//p' "$thumbnailer")
[ -n "$exec_line" ] || fail "the thumbnailer entry has no Exec line"
layout="$prefix/sample layout.mrv"
printf '%s\n' 'LAYERS 0 1 0 0 8421504 0 0 0 0 "Main"' 'STRAIGHT 1 0 0 0 0 HO 1' 'E 0 0 270' \
  'E 60 30 90' 'END' >"$layout"
picture="$prefix/preview.png"
read -r -a words <<<"$exec_line"
command=()
for w in "${words[@]}"; do
  case "$w" in
    %i) command+=("$layout") ;;
    %o) command+=("$picture") ;;
    %s) command+=(128) ;;
    *) command+=("$w") ;;
  esac
done
env -u DISPLAY -u WAYLAND_DISPLAY PATH="$prefix/bin:$PATH" "${command[@]}" || fail "the thumbnailer's Exec line failed"
[ "$(head -c 8 "$picture" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "the thumbnailer wrote no PNG"
# Width and height: big-endian words at bytes 16 and 20 of the PNG header.
read -r -a b <<<"$(od -An -tu1 -j16 -N8 "$picture")"
w=$(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]))
h=$(((b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7]))
[ "$w" -le 128 ] && [ "$h" -le 128 ] && { [ "$w" -eq 128 ] || [ "$h" -eq 128 ]; } ||
  fail "thumbnail of ${w}x$h for size 128"
echo "install: program, entry, icon, file type $type and thumbnailer in place"
