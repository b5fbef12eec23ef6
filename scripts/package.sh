#!/usr/bin/env bash
# Packs the game as a Debian package, build-package/velmora_<version>_<arch>.deb,
# installed under /usr with the program in /usr/games, then checks it with
# lintian, which must find no error.
#
# Its own build folder holds only what the package installs: the game, the
# tools that make its data, and the data; no tests and no benchmarks, and
# only the packages that building needs are installed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --package
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMORA_TESTS=OFF -DVELMORA_BENCHMARKS=OFF -DVELMORA_PROGRAM_DIR=games >/dev/null
cmake --build build-package -j"$(nproc)"
rm -f build-package/velmora_*.deb
(cd build-package && cpack -G DEB)
deb=$(ls build-package/velmora_*.deb)

# Debian's policy for games: the program in /usr/games, nothing in /usr/bin.
contents=$(dpkg-deb --contents "$deb")
if ! grep -q ' \./usr/games/velmora$' <<<"$contents" || grep -q ' \./usr/bin/' <<<"$contents"; then
  echo "package.sh: $deb does not have its program in /usr/games alone" >&2
  exit 1
fi

# Errors fail the packing; warnings and notes are printed for the packager.
lintian --display-info --fail-on error "$deb"
echo "$deb"
