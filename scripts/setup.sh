#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need.
# Safe to run again; does nothing when everything is already there.
set -euo pipefail

packages=(
  g++ clang cmake ninja-build pkg-config git
  libfltk1.3-dev libxcursor-dev libxinerama-dev libxfixes-dev libxrender-dev libxext-dev
  libxft-dev libxdamage-dev libfontconfig1-dev libfontconfig-dev libfreetype-dev
  zlib1g-dev libjpeg-dev libpng-dev libminizip-dev
  libgtest-dev libbenchmark-dev
  xvfb xauth xdotool xclip x11-utils x11-apps fonts-liberation fonts-dejavu-core fonts-droid-fallback
  xdg-utils libgif-dev pulseaudio pulseaudio-utils
  fluxbox  # a window manager for the reading window's maximised and fixed-size tests
  libgtk2.0-0  # the desktop file chooser FLTK opens, which the dialog test drives
  python3 zip unzip hyperfine imagemagick lynx w3m time ghostscript poppler-utils
  tesseract-ocr tesseract-ocr-eng  # reads the viewer's message boxes in the frame tests
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
