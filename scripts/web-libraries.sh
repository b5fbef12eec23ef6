#!/usr/bin/env bash
# Builds the libraries the game's web build links, compiled to WebAssembly
# with Debian's emscripten from Debian's own sources: SDL2, zlib, libpng,
# libjpeg-turbo, libogg and libvorbis. Emscripten's ports would download
# their sources from elsewhere; these come from the same archive as every
# other package the game uses.
#
#   bash scripts/web-libraries.sh     builds into build-web/libraries/
#
# The libraries land in build-web/libraries/prefix (headers, static
# libraries, CMake and pkg-config files). A library already built there is
# left alone, so a second run takes a moment; remove the folder to start over.
set -euo pipefail
cd "$(dirname "$0")/.."

work=$PWD/build-web/libraries
prefix=$work/prefix
sources=$work/sources
mkdir -p "$prefix" "$sources"

# The compiler, and the tools that unpack Debian's source packages.
missing=()
for pkg in emscripten dpkg-dev cmake make; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q "${missing[@]}"
fi

# Source packages need a deb-src line; one for the machine's own release is
# added when there is none.
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  . /etc/os-release
  "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/velmora-web-sources.sources >/dev/null <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $VERSION_CODENAME $VERSION_CODENAME-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  "${sudo_cmd[@]}" apt-get update -q
fi

# emcc's JavaScript optimizer needs Debian's acorn, which another node than
# Debian's does not find on its own.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

jobs=$(nproc)

# CMake runs its checks of type sizes through node, which reports the size as
# its exit status. emcmake's default adds a flag that newer node refuses, and
# this emscripten's runtime loads its WebAssembly with fetch whenever node
# offers it, which fails for a file: either way every check would read a
# wrong size. Plain node without its fetch runs them right.
node="$(command -v node);--no-experimental-fetch"

# unpack SOURCE-PACKAGE: Debian's source, with Debian's patches, in
# $sources/SOURCE-PACKAGE; prints the folder.
unpack() {
  local package=$1 folder=$sources/$1
  if [ ! -d "$folder" ]; then
    (cd "$sources" && apt-get source -q --download-only "$package" >/dev/null 2>&1)
    local dsc
    dsc=$(ls "$sources/${package}"_*.dsc | head -n 1)
    # apt checked the files against the archive's signed index already.
    dpkg-source --no-check -q -x "$dsc" "$folder" >/dev/null
  fi
  echo "$folder"
}

# build NAME SOURCE-PACKAGE [CMAKE OPTIONS...]: configures, builds and
# installs one library into the prefix, once.
build() {
  local name=$1 package=$2
  shift 2
  local stamp=$prefix/.built-$name
  if [ -f "$stamp" ]; then
    echo "$name: built already"
    return
  fi
  local source
  source=$(unpack "$package")
  echo "$name: building from $(basename "$source")"
  local log=$work/$name.log
  if ! {
    if [ -f "$source/CMakeLists.txt" ] && [ "$name" != zlib ]; then
      emcmake cmake -S "$source" -B "$work/build-$name" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_CROSSCOMPILING_EMULATOR="$node" "$@" &&
        cmake --build "$work/build-$name" -j"$jobs" &&
        cmake --install "$work/build-$name"
    else
      # Debian's zlib leaves out the Windows files its CMake project lists;
      # its own configure script builds the static library.
      rm -rf "$work/build-$name" && cp -r "$source" "$work/build-$name" &&
        (cd "$work/build-$name" && emconfigure ./configure --static --prefix="$prefix" &&
          emmake make -j"$jobs" libz.a && emmake make install)
    fi
  } >"$log" 2>&1; then
    tail -n 30 "$log" >&2
    echo "$name: the build failed; the whole log is $log" >&2
    exit 1
  fi
  touch "$stamp"
}

build zlib zlib
build libpng libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
build libjpeg libjpeg-turbo -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
build libogg libogg -DINSTALL_DOCS=OFF
build libvorbis libvorbis

# SDL2: its CMake project would spend minutes checking, one compile at a
# time, what SDL already knows of emscripten (include/SDL_config_emscripten.h).
# The sources a browser uses are compiled straight, as emscripten's own port
# of SDL does: the core, the emscripten back ends, the dummy and generic ones.
build_sdl() {
  local stamp=$prefix/.built-SDL2
  if [ -f "$stamp" ]; then
    echo "SDL2: built already"
    return
  fi
  local source objects
  source=$(unpack libsdl2)
  objects=$work/build-SDL2
  echo "SDL2: building from $(basename "$source")"
  rm -rf "$objects" && mkdir -p "$objects"
  local folders=(
    . atomic audio cpuinfo dynapi events file haptic joystick locale misc power render render/software
    render/opengles2 sensor stdlib thread timer video video/yuv2rgb
    audio/emscripten audio/dummy audio/disk video/emscripten video/dummy joystick/emscripten
    joystick/virtual haptic/dummy sensor/dummy power/emscripten filesystem/emscripten timer/unix
    loadso/dlopen locale/emscripten misc/emscripten thread/generic
  )
  local files=()
  for folder in "${folders[@]}"; do
    for file in "$source/src/$folder"/*.c; do
      [ -f "$file" ] || continue
      local relative=${file#"$source/src/"}
      files+=("${relative#./}")
    done
  done
  if ! printf '%s\n' "${files[@]}" | xargs -P "$jobs" -I{} sh -c \
    'emcc -c "$1/src/$2" -o "$3/$(echo "$2" | tr / _).o" -I"$1/include" -O2 -w' sh "$source" {} "$objects" \
    >"$work/SDL2.log" 2>&1; then
    tail -n 30 "$work/SDL2.log" >&2
    echo "SDL2: the build failed; the whole log is $work/SDL2.log" >&2
    exit 1
  fi
  mkdir -p "$prefix/lib/pkgconfig" "$prefix/include/SDL2"
  rm -f "$prefix/lib/libSDL2.a"
  emar rcs "$prefix/lib/libSDL2.a" "$objects"/*.o
  cp "$source"/include/*.h "$prefix/include/SDL2/"
  local version
  version=$(basename "$(ls "$sources"/libsdl2_*.dsc)" .dsc | sed 's/^libsdl2_//; s/+.*//; s/-[^-]*$//')
  cat >"$prefix/lib/pkgconfig/sdl2.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: sdl2
Description: Simple DirectMedia Layer, built for the browser
Version: $version
Libs: -L\${libdir} -lSDL2
Cflags: -I\${includedir}/SDL2
PC
  touch "$stamp"
}
build_sdl

echo "The web build's libraries are in $prefix"
