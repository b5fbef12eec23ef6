#!/usr/bin/env bash
# A long run by hand: the demo plays level after level headless while the
# process's memory is sampled; afterwards the figures and any error line of
# the debug log are printed. Not part of the test suite.
#
#   bash scripts/soak.sh [frames] [seed]
#
# The default is one hour of play: 144000 frames at 40 frames a second (the
# headless clock is virtual, so this takes less than an hour). Memory counts
# as flat when it grows less than 5 MiB from the end of the warm-up (the
# first fifth of the samples) to the end.
set -euo pipefail
cd "$(dirname "$0")/.."

frames=${1:-144000}
seed=${2:-11}
sample_seconds=2
allowed_growth_kib=$((5 * 1024))
game=./build/velmora
[ -x "$game" ] || { echo "build the game first: bash scripts/build.sh" >&2; exit 1; }

work=$(mktemp -d /tmp/velmora-soak.XXXXXX)
log=$work/log.txt
samples=$work/rss.txt
# A sound driver that plays into nothing: music and sounds are loaded and
# mixed as on a desktop, so their memory counts.
SDL_AUDIODRIVER=dummy "$game" --headless --demo --seed "$seed" --frames "$frames" \
  --user-dir "$work/user" --log "$log" >"$work/stdout.txt" 2>"$work/stderr.txt" &
pid=$!
start=$(date +%s)
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  [ -n "$rss" ] && echo "$(($(date +%s) - start)) $rss" >>"$samples"
  sleep "$sample_seconds"
done
wait "$pid" && status=0 || status=$?
seconds=$(($(date +%s) - start))

count=$(wc -l <"$samples")
warm=$((count / 5 + 1))
warm_rss=$(sed -n "${warm}p" "$samples" | cut -d' ' -f2)
end_rss=$(tail -1 "$samples" | cut -d' ' -f2)
peak_rss=$(cut -d' ' -f2 "$samples" | sort -n | tail -1)
after_warm_min=$(tail -n +"$warm" "$samples" | cut -d' ' -f2 | sort -n | head -1)
after_warm_max=$(tail -n +"$warm" "$samples" | cut -d' ' -f2 | sort -n | tail -1)
growth=$((end_rss - warm_rss))
levels=$(grep -c -- "<- Match3_LoadLevelFromDisk" "$log" || true)
errors=$(grep -iE "cannot|can't|could not|not found|damaged|unreadable|set aside|failed|error" "$log" || true)

echo "frames $frames (seed $seed) in ${seconds} s, exit status $status, levels started $levels"
echo "memory (RSS, KiB): after warm-up $warm_rss, end $end_rss, growth $growth," \
  "range after warm-up $after_warm_min..$after_warm_max, peak $peak_rss ($count samples)"
if [ -n "$errors" ]; then
  echo "error lines in the log:"
  echo "$errors" | sort | uniq -c | sort -rn | head -20
else
  echo "no error line in the log"
fi
echo "log, samples and user folder: $work"
if [ "$status" -ne 0 ] || [ -n "$errors" ] || [ "$growth" -ge "$allowed_growth_kib" ]; then
  echo "SOAK FAILED"
  exit 1
fi
echo "soak passed"
