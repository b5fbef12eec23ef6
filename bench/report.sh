#!/usr/bin/env bash
# How light and quick the game is, every figure in one run, so the effect of a
# change shows at once. Figures only: nothing here passes or fails.
#
#   bash bench/report.sh
#
#   start to first frame   a window under Xvfb and openbox, from exec to the
#                          first frame shown (the game's own log line; the
#                          median of three starts), from the intro and in
#                          quick play (--level 12)
#   peak memory            the highest resident size of a headless session:
#                          the demo playing through levels and the map
#   idle CPU               share of one core while the player does nothing,
#                          on the main menu and on a level's board, in a window
#                          (the scheduler's run time of every thread, 20 s)
#   bench_level 80         the whole frame of a busy level: median, 95th
#                          percentile and worst, frames of the running level only
#
# VELMORA_DRAWING=opengl (or cpu) measures one drawing path; unset, the game
# chooses as it would on this machine.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build
game=$build/velmora
[ -x "$game" ] && [ -x "$build/bench_level" ] || bash scripts/build.sh >/dev/null

work=$(mktemp -d /tmp/velmora-report.XXXXXX)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

# The peak memory of a process from /proc.
peak_rss_kib() { awk '/^VmHWM:/ {print $2}' "/proc/$1/status" 2>/dev/null || echo 0; }

median() { sort -n | awk '{v[NR] = $1} END {if (NR) print v[int((NR + 1) / 2)]; else print "?"}'; }

# --- a desktop to open windows on -----------------------------------------
display=:97
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
sleep 1
DISPLAY=$display openbox >/dev/null 2>&1 &
sleep 1
export DISPLAY=$display

# Runs the game in a window for `seconds`; prints nothing, leaves its log.
# Arguments: seconds, log file, then the game's own options.
window_run() {
  local seconds=$1 log=$2
  shift 2
  "$game" --user-dir "$work/user-$RANDOM" --log "$log" "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep "$seconds"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

first_frame_ms() { grep -o 'First frame shown [0-9]* ms' "$1" | grep -o '[0-9]*' | head -1; }

echo "Velmora $(git describe --always --dirty 2>/dev/null || echo '?'), $(nproc) cores," \
  "drawing: ${VELMORA_DRAWING:-chosen by the game}"

# --- start to first frame ---------------------------------------------------
for kind in intro quick; do
  for run in 1 2 3; do
    log=$work/start-$kind-$run.txt
    if [ "$kind" = intro ]; then window_run 3 "$log"; else window_run 3 "$log" --level 12; fi
    first_frame_ms "$log"
  done | median >"$work/start-$kind"
done
path=$(grep -o 'Graphics: drawn by [^(]*' "$work/start-intro-1.txt" | head -1 | sed 's/Graphics: drawn by //')
printf '%-34s %s ms (quick play %s ms); drawn by %s\n' "start to first frame (median of 3)" \
  "$(cat "$work/start-intro")" "$(cat "$work/start-quick")" "${path:-?}"

# --- idle CPU -----------------------------------------------------------------
# Time each thread of a process has run, in nanoseconds, "name ns" a line: the
# scheduler's own count. Clock ticks (/proc/PID/stat) would charge a whole
# 10 ms tick to whoever runs when it fires, and a game waking 40 times a
# second is often the one running then.
thread_run_ns() {
  for task in /proc/"$1"/task/*; do
    local name
    name=$(awk '{n = $2; gsub(/[()]/, "", n); print n}' "$task/stat" 2>/dev/null) || continue
    echo "$name $(awk '{print $1}' "$task/schedstat" 2>/dev/null || echo 0)"
  done
}
# Settles first (the menu after the intro and loading screens; the board after
# its opening), then counts the run time of twenty quiet seconds: the whole
# game, and SDL's sound thread alone (mixing, and decoding the streamed music).
idle_seconds=20
idle_share() {
  local settle=$1
  shift
  "$game" --user-dir "$work/user-idle-$RANDOM" "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep "$settle"
  local before after
  before=$(thread_run_ns "$pid")
  sleep "$idle_seconds"
  after=$(thread_run_ns "$pid")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  # Threads that ended in between count for what they ran before.
  awk -v s="$idle_seconds" '
    NR == FNR {base[$1] += $2; next}
    {now[$1] += $2}
    END {
      for (n in now) {d = now[n] - base[n]; if (d > 0) {all += d; if (n ~ /^SDLAudio/) sound += d}}
      printf "%.2f %% of a core (of which the sound thread %.2f %%)", 100 * all / (s * 1e9), 100 * sound / (s * 1e9)
    }' <(echo "$before") <(echo "$after")
}
printf '%-34s %s\n' "idle main menu" "$(idle_share 20)"
printf '%-34s %s\n' "idle level board (level 12)" "$(idle_share 8 --level 12)"

# --- peak memory ------------------------------------------------------------
"$game" --headless --demo --seed 11 --frames 6000 --user-dir "$work/user-demo" --log "$work/demo.txt" \
  >/dev/null 2>&1 &
pid=$!
peak=0
while kill -0 "$pid" 2>/dev/null; do
  now=$(peak_rss_kib "$pid")
  [ "${now:-0}" -gt "$peak" ] && peak=$now
  sleep 0.2
done
wait "$pid" || true
levels=$(grep -c -- "<- Match3_LoadLevelFromDisk" "$work/demo.txt" || true)
awk -v k="$peak" -v l="$levels" \
  'BEGIN {printf "%-34s %.0f MiB (headless demo, 6000 frames, %d levels)\n", "peak memory", k / 1024, l}'

# --- busy frame -------------------------------------------------------------
(cd "$build" && ./bench_level 80 3000) | sed -n 's/^whole frame: /bench_level 80 whole frame:         /p'
