#!/usr/bin/env bash
# Builds Velmora for the web into build-web/: the same game compiled to
# WebAssembly with Debian's emscripten, its page and its data.
#
#   bash scripts/web.sh     builds; then serve build-web/ and open the address it prints
#
# The libraries (SDL2 and the picture and sound codecs) are built once from
# Debian's sources by scripts/web-libraries.sh. The data folder is the desktop
# build's, made by the game's own tools in build/. The data comes in two
# packages: everything the first screens need, fetched before the game starts,
# and the music, fetched while the first screen shows.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/web-libraries.sh

# The data folder, made by the desktop build's tools.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target game_data -j"$(nproc)"

export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
prefix=$PWD/build-web/libraries/prefix
site=$PWD/build-web
# emcmake's checks run through node without its fetch (see web-libraries.sh).
PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig:$prefix/share/pkgconfig emcmake cmake -S . -B build-web/game \
  -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" >/dev/null
cmake --build build-web/game --target velmora -j"$(nproc)"

# The data packages. Music is fetched last: the game starts without it and
# plays each piece from the moment it has arrived.
packager=/usr/share/emscripten/tools/file_packager.py
stage=$site/game/data-stage
rm -rf "$stage" && mkdir -p "$stage/first" "$stage/music"
cp -r build/data "$stage/first/data"
rm -f "$stage/first/data/.generated"
mv "$stage/first/data/music" "$stage/music/music"
(cd "$stage/first" && python3 "$packager" "$site/velmora-data.data" --preload data@/data \
  --js-output="$site/velmora-data.js" --no-heap-copy >/dev/null)
(cd "$stage/music" && python3 "$packager" "$site/velmora-music.data" --preload music@/data/music \
  --js-output="$site/velmora-music.js" --no-heap-copy >/dev/null)
rm -rf "$stage"

cp build-web/game/velmora.js build-web/game/velmora.wasm "$site/"
cp web/index.html web/velmora-page.js "$site/"
cp build/icons/hicolor/64x64/apps/org.velmora.Velmora.png "$site/velmora-icon.png"

# What a player downloads, before the first screen and in all.
size() { stat -c %s "$@" | awk '{ s += $1 } END { printf "%.1f MB", s / 1000000 }'; }
first=(index.html velmora-page.js velmora.js velmora.wasm velmora-data.js velmora-data.data)
echo "Download before the first screen: $(cd "$site" && size "${first[@]}") (the game $(cd "$site" && size velmora.js velmora.wasm), its data $(cd "$site" && size velmora-data.data))"
echo "Download in all: $(cd "$site" && size "${first[@]}" velmora-music.js velmora-music.data)"
echo "To play: (cd build-web && python3 -m http.server 8000), then open http://localhost:8000/"
