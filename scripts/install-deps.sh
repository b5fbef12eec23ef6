#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Velmora
# need. Only what is missing is installed, so a second run takes a moment.
set -euo pipefail

packages=(
  g++ cmake make pkg-config git
  libsdl2-dev libpng-dev zlib1g-dev libjpeg-dev libogg-dev libvorbis-dev
  libegl1 libegl-mesa0 libgl1-mesa-dri libgles2
  googletest libgtest-dev libgmock-dev
  xvfb xdotool x11-utils imagemagick openbox
  sox vorbis-tools libfluidsynth-dev fluid-soundfont-gm
  libcairo2-dev libfreetype-dev fonts-dejavu-core fonts-dejavu-extra fonts-liberation2
  desktop-file-utils appstream man-db groff-base
  dpkg-dev file
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
