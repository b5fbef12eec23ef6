#!/usr/bin/env bash
# Installs the Debian packages Velmora needs. Only what is missing is
# installed, so a second run takes a moment.
#
#   bash scripts/install-deps.sh            building, playing and testing (build.sh, play.sh, test.sh)
#   bash scripts/install-deps.sh --package  building the game and packing it (package.sh): no test tools
set -euo pipefail

# Compiling the game and its tools, and making its data: the asset generator
# draws with cairo and FreeType from the system's typefaces and plays the
# music on a General MIDI soundfont.
build_packages=(
  g++ cmake make pkg-config
  libsdl2-dev libpng-dev zlib1g-dev libjpeg-dev libogg-dev libvorbis-dev
  libcairo2-dev libfreetype-dev fonts-dejavu-core fonts-dejavu-extra fonts-liberation2
  libfluidsynth-dev fluid-soundfont-gm
)
# Packing the Debian package (dpkg-shlibdeps, file) and checking it.
package_packages=(dpkg-dev file lintian)
# Starting the game in a window.
run_packages=(libegl1 libegl-mesa0 libgl1-mesa-dri libgles2)
# The tests: GoogleTest, the window tests under Xvfb, the sound and picture
# checks, the web build's tests in a headless Chromium, and the validators of
# the installed files.
test_packages=(
  googletest libgtest-dev libgmock-dev
  xvfb xdotool x11-utils imagemagick openbox
  sox vorbis-tools
  chromium chromium-driver python3-selenium
  desktop-file-utils appstream man-db groff-base
)
# Working on the sources; dpkg-dev and file let `cpack` run in build/ too.
develop_packages=(git dpkg-dev file)

case "${1:-}" in
  "") packages=("${build_packages[@]}" "${run_packages[@]}" "${test_packages[@]}" "${develop_packages[@]}") ;;
  --package) packages=("${build_packages[@]}" "${package_packages[@]}") ;;
  *)
    echo "usage: $0 [--package]" >&2
    exit 2
    ;;
esac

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
