#!/usr/bin/env bash
# The web build's figures in one run: what a player downloads, how soon the
# first screen shows in a headless Chromium from localhost, the game's frames
# a second in the page, and the busiest frame (bench_level 80) inside
# Chromium beside the desktop build's.
# Figures only: nothing here passes or fails.
#
#   bash bench/web-report.sh
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build-web/velmora.wasm ] || bash scripts/web.sh >/dev/null
[ -x build/bench_level ] || bash scripts/build.sh >/dev/null

export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
cmake --build build-web/game --target bench_level -j"$(nproc)" >/dev/null
mkdir -p build-web/bench
cp build-web/game/bench_level.js build-web/game/bench_level.wasm web/bench.html build-web/bench/

size() { stat -c %s "$@" | awk '{ s += $1 } END { printf "%.1f MB", s / 1000000 }'; }
(cd build-web && echo "download before the first screen: $(size index.html velmora-page.js velmora.js velmora.wasm \
  velmora-data.js velmora-data.data); the music after it: $(size velmora-music.js velmora-music.data)")
/usr/bin/python3 bench/web_report.py build-web
echo "bench_level 80 on the desktop:"
(cd build && ./bench_level 80 3000)
