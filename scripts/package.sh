#!/usr/bin/env bash
# Builds everything, then packs the installed game as a Debian package:
# build/velmora_<version>_<arch>.deb, installed under /usr.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
(cd build && cpack -G DEB)
ls build/velmora_*.deb
