#!/usr/bin/env bash
# Installs the Debian package the way a user does (apt-get install ./….deb),
# runs the installed program from outside the source tree, checks that the
# desktop offers its entry for layout files, and removes the package again,
# which must leave no file of it behind. Needs root or sudo; the package is
# removed at the end whatever happens.
set -euo pipefail
deb=$(realpath -- "$1")
fail() {
  echo "FAIL: $*"
  exit 1
}
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
apt_get() {
  # Waits for another apt-get or dpkg to finish instead of failing on the lock.
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -y -qq -o DPkg::Lock::Timeout=600 "$@"
}
# Installed or leaving configuration behind: dpkg still knows files of it.
known() { dpkg-query -W -f='${Status}\n' ravloviewer 2>/dev/null | grep -qE ' (installed|config-files|half-)'; }

known && fail "ravloviewer is installed already; this test installs and removes it, so remove it first"
work=$(mktemp -d)
cleanup() {
  if known; then apt_get purge ravloviewer >/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"

# A desktop with no settings of its own: the system's database alone decides.
mkdir home
desktop() { env -i HOME="$work/home" PATH=/usr/bin:/bin "$@"; }
default_app() { desktop xdg-mime query default application/x-morvane-layout; }
claims_mrv() { grep -qE '^[0-9]+:application/x-morvane-layout:\*\.mrv$' /usr/share/mime/globs2; }
[ -z "$(default_app)" ] || fail "before installing, $(default_app) already opens layout files"
claims_mrv && fail "before installing, the file type is known already"

# What the package holds.
version=$(dpkg-deb -f "$deb" Version)
paths=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')
for p in /usr/bin/ravloviewer /usr/share/applications/ravloviewer.desktop \
  /usr/share/icons/hicolor/scalable/apps/ravloviewer.svg /usr/share/mime/packages/ravloviewer-mrv.xml \
  /usr/share/thumbnailers/ravloviewer.thumbnailer; do
  grep -qxF "$p" <<<"$paths" || fail "the package does not hold $p"
done
# Every name under the system's folders, to compare after removing.
system_files() { find /usr /etc /opt -xdev 2>/dev/null | LC_ALL=C sort; }
system_files >before.txt

# The libraries come from dpkg-shlibdeps: versioned, and the ones the program
# links against, beside what it loads at run time.
depends=$(dpkg-deb -f "$deb" Depends)
for lib in 'libc6 (>= ' 'libqt6widgets6 (>= ' 'libqt6openglwidgets6 (>= ' 'qt6-qpa-plugins'; do
  [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done

name=$(basename "$deb")
(cd "$(dirname "$deb")" && apt_get install "./$name" >/dev/null) || fail "apt-get install ./$name failed"
while read -r p; do [ -e "$p" ] || fail "$p is missing after installing"; done <<<"$paths"

out=$(/usr/bin/ravloviewer --version) || fail "the installed program does not run"
[ "$out" = "RavloViewer, Version $version" ] || fail "--version says '$out', the package is $version"

# A straight track of 60 inches, drawn from above with no display to reach.
printf '%s\n' 'LAYERS 0 1 0 0 16711680 0 0 0 0 "Main"' 'STRAIGHT 1 0 0 0 0 HO 1' 'E 0 0 270 9 0 0 0' \
  'E 60 0 90 9 0 0 0' 'END' >layout.mrv
desktop /usr/bin/ravloviewer --render picture.png --size 320x200 --view top layout.mrv ||
  fail "--render from $work failed"
# Pixels within 6 of the colour r g b in every channel.
count_near() {
  convert picture.png -depth 8 -format '%c' histogram:info:- |
    awk -F'[:(,)]' -v r="$1" -v g="$2" -v b="$3" '
      function off(a, b) { return a > b ? a - b : b - a }
      off($3, r) <= 6 && off($4, g) <= 6 && off($5, b) <= 6 { n += $1 }
      END { print n + 0 }'
}
# Framed from above, the 60 inches of track span most of the 320 pixels: the
# embankment (brown grey) is a band about 8 pixels wide, the two rails (light
# grey) lines a pixel wide along it.
embankment=$(count_near 147 140 133)
rails=$(count_near 167 165 156)
[ "$embankment" -ge 1500 ] || fail "the picture shows $embankment pixels of embankment, not a track's band"
[ "$rails" -ge 400 ] || fail "the picture shows $rails pixels of rails, not two rails along the track"

[ "$(default_app)" = ravloviewer.desktop ] || fail "layout files open with '$(default_app)', not ravloviewer.desktop"
claims_mrv || fail "the installed file type does not claim *.mrv"

apt_get remove ravloviewer >/dev/null || fail "apt-get remove ravloviewer failed"
known && fail "dpkg still knows ravloviewer after removing it"
system_files >after.txt
left=$(LC_ALL=C comm -13 before.txt after.txt)
[ -z "$left" ] || fail "left behind: $left"
gone=$(LC_ALL=C comm -23 before.txt after.txt)
[ -z "$gone" ] || fail "removed with the package: $gone"
[ -z "$(default_app)" ] || fail "after removing, layout files still open with $(default_app)"
claims_mrv && fail "after removing, the file type is still known"
echo "package: $name installs, runs from $work, opens layout files and leaves nothing behind"
