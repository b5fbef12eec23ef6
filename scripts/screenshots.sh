#!/usr/bin/env bash
# Remakes the README's screenshots in docs/screenshots/ with the game's own
# --screenshot: headless runs from a fixed seed, so the same build gives the
# same pictures. The frame numbers pick calm, telling moments; if the intro or
# the demo player changes, look at the pictures again and move them.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -x build/velmora ] || bash scripts/build.sh

out=docs/screenshots
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# shoot NAME OPTIONS...: one run with a fresh user folder, the last frame kept.
shoot() {
  local name=$1
  shift
  ./build/velmora --headless --data-dir build --user-dir "$scratch/$name" --seed 5 "$@" \
    --screenshot "$out/$name.png"
  # The game writes plain PNGs; squeeze them without changing a pixel.
  if command -v optipng >/dev/null; then
    optipng -quiet -strip all -o2 "$out/$name.png"
  fi
  echo "$out/$name.png"
}

shoot level-12 --demo --level 12 --frames 600  # an early forest level with moss, a door and a stone
shoot level-40 --demo --level 40 --frames 600  # a mountain level of the fourth chapter, gems falling
shoot map --demo --frames 2640                 # the story map, reached through the intro and the first pages
