#!/usr/bin/env bash
# Installs the Debian packages RavloViewer needs to build, run and test.
# Runs apt-get only for what is missing, so a second run costs nothing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libqt6opengl6-dev qt6-charts-dev qt6-svg-dev
  libgl-dev libglu1-mesa-dev libgl1-mesa-dri libegl-dev libegl-mesa0
  libpolyclipping-dev libpng-dev fonts-liberation libtinygltf-dev nlohmann-json3-dev
  googletest libgtest-dev libbenchmark-dev
  xvfb xauth
)
# The web page's viewer is bundled from npm packages when the program is
# built. A node that brought its own npm is kept: Debian's npm cannot be
# installed beside it.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  packages+=(nodejs npm)
fi
if [ "${1:-}" = "--test" ]; then
  packages+=(clang-format view3dscene f3d poppler-utils clang libclang-rt-14-dev desktop-file-utils shared-mime-info)
  # The glTF validator runs on node (installed above); the web page is opened
  # in a real browser.
  packages+=(chromium)
  # The end-to-end tests: a window manager, X input, screenshots, window
  # geometry, printed pages and a German locale.
  packages+=(openbox xdotool imagemagick x11-utils locales)
fi
# Building the Debian package (dpkg-shlibdeps reads its libraries) and
# checking the installed package.
case "${1:-}" in --test | --package) packages+=(dpkg-dev file xdg-utils) ;; esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
