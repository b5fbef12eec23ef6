#!/usr/bin/env bash
# Takes a picture of every screen a player meets: the main menu and each of
# its popups, the story, the map with a hint and a level preview, a level of
# each chapter, the in-game menu and every help page, the score board after a
# won level with its celebration, the medals' limits and the sign to the last
# goal. All are headless runs of the game's own --screenshot from a fixed
# seed and a fresh user folder; screens that need clicks and keys are reached
# by input scripts (--replay). The pictures go to docs/screens/ as JPEGs at
# full size (small enough to keep in the repository, every text still
# readable), with contact-sheet.jpg showing them all side by side.
#
# The frame numbers follow the intro, the loading screen and the fades; if
# those change, look at the pictures again and move them.
#
# BUILD_DIR names the build folder (default build/).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
[ -x "$build/velmora" ] || bash scripts/build.sh

out=docs/screens
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.jpg
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
shots=$scratch/shots
mkdir -p "$shots"

# The main menu is up and at rest from this frame on.
menu=720
# A popup has opened fully this many frames after its click.
opened=30
# A fade between scenes is over this many frames after its click.
faded=80

# run NAME FRAMES [OPTIONS...]: one run with a fresh user folder, fed the
# input script read from standard input (when there is one), its last frame
# kept as NAME.png.
run() {
  local name=$1 frames=$2
  shift 2
  local script="$scratch/$name.txt"
  cat >"$script"
  local replay=()
  [ -s "$script" ] && replay=(--replay "$script")
  "$build/velmora" --headless --data-dir "$build" --user-dir "$scratch/user-$name" --seed 5 \
    --frames "$frames" "${replay[@]}" "$@" --screenshot "$shots/$name.png"
  echo "$shots/$name.png"
}

# click X Y FRAME: a script line pair, the pointer brought over (X, Y) a few
# frames before the click, as a player's hand would.
click() { printf '%d move %d %d\n%d click 1\n' "$(($3 - 4))" "$1" "$2" "$3"; }

# --- the main menu and its popups ------------------------------------------

run 01-main-menu $menu </dev/null
click 665 740 $((menu + 5)) | run 02-options $((menu + 5 + opened))
{ click 665 740 $((menu + 5)); click 362 614 $((menu + 40)); } | run 03-credits $((menu + 40 + opened))
click 967 29 $((menu + 5)) | run 04-quit $((menu + 5 + opened))

# The first player: the player button opens the name entry; Enter takes the name.
player=$((menu + 5))
named=$((player + 60))
new_player() {
  click 95 740 $player
  printf '%d text Mira\n' $((player + 25))
  printf '%d key 13\n' $((named - 5))
}
new_player | run 05-new-player $((named - 10))
{ new_player; click 95 740 $((named + 30)); } | run 06-player-menu $((named + 30 + opened))
{ new_player; click 355 740 $((named + 30)); } | run 07-champions $((named + 30 + opened))

# Play: the resume question, then a new game, its first story page and the map.
play=$((named + 30))
{ new_player; click 925 740 $play; } | run 08-resume $((play + opened))
newgame=$((play + 40))
{ new_player; click 925 740 $play; click 427 504 $newgame; } | run 09-new-game $((newgame + opened))
story=$((newgame + 40))
to_story() {
  new_player
  click 925 740 $play
  click 427 504 $newgame
  click 427 504 $story
}
to_story | run 10-story $((story + faded + 20))
map=$((story + faded + 40))
# A new player's first visit to the map opens its help on the 20th frame.
{ to_story; click 900 740 $map; } | run 11-map-help $((map + faded + 20 + opened))
maphelp_closed=$((map + faded + 20 + opened + 10))
to_map() {
  to_story
  click 900 740 $map
  click 512 586 $maphelp_closed
}
# The hint over the first waypoint, then its level preview.
hint=$((maphelp_closed + opened))
{ to_map; printf '%d move 736 360\n' $hint; } | run 12-map-hint $((hint + 10))
{ to_map; click 736 360 $hint; } | run 13-level-preview $((hint + opened))

# --- levels -------------------------------------------------------------------

# Quick play straight into a level of each chapter, the bot playing a while.
for level in 1 11 21 31 41 51 61 71; do
  run "$(printf '2%d-level-%02d' $(((level - 1) / 10)) "$level")" 400 --level "$level" --demo </dev/null
done

# The in-game menu and the help pages reached from it, page after page, in a
# level that introduces nothing, so no help of its own comes first.
ingame=200
click 967 29 $ingame | run 30-ingame-menu $((ingame + opened)) --level 12
help=$((ingame + opened + 5))
for page in 1 2 3 4 5 6 7; do
  {
    click 967 29 $ingame
    click 427 374 $help
    for ((p = 2; p <= page; p++)); do click 712 610 $((help + 10 * (p - 1))); done
  } | run "3$page-help-page-$page" $((help + 10 * page + 5)) --level 12
done

# first_logged PATTERN: the first frame by which the bot, playing level 8,
# has logged a line matching PATTERN; found by halving the span of frames.
first_logged() {
  local lo=100 hi=6000 mid
  while [ $((hi - lo)) -gt 1 ]; do
    mid=$(((lo + hi) / 2))
    rm -rf "$scratch/search.log" "$scratch/user-search"  # each run starts afresh
    "$build/velmora" --headless --data-dir "$build" --user-dir "$scratch/user-search" --seed 5 --level 8 \
      --demo --frames "$mid" --log "$scratch/search.log" >/dev/null
    if grep -q "$1" "$scratch/search.log"; then hi=$mid; else lo=$mid; fi
  done
  echo "$hi"
}

# The score board: the bot wins level 8 and presses OK once the board offers
# it; the frame before that press shows the whole board with its button.
ok=$(first_logged 'Button: .* gedr')
run 40-score-board $((ok - 1)) --level 8 --demo </dev/null

# The celebration: the banner with the level's result has landed over the
# fading board and its sparks burst, a little after the level is done.
won=$(first_logged 'Level 8 abgeschlossen')
run 41-celebration $((won + 28)) --level 8 --demo </dev/null

# The medals' limits under the clock: a player who took a minute and a half
# has let the gold medal pass; silver and bronze are still in reach.
run 42-medal-limits $((150 + 40 * 95)) --level 12 </dev/null

# The sign to the last goal: level 6 with its gems collected and its moss left,
# after the player has rested twenty seconds. The picture comes from the test
# that checks the sign, which sets the goals up.
VELMORA_GUIDANCE_SHOT="$scratch" "$build/tests/test_bot" \
  --gtest_filter='GoalGuidance.AfterALongRestTheMossLeftGlows' >/dev/null
mv "$scratch/goal-hint.png" "$shots/43-goal-hint.png"

# --- the sheet ----------------------------------------------------------------

# JPEG at quality 90 keeps the lettering crisp at a tenth of the PNG's size.
for shot in "$shots"/[0-9]*.png; do
  convert "$shot" -quality 90 "$out/$(basename "$shot" .png).jpg"
done
montage -label '%t' -font DejaVu-Sans -pointsize 12 -fill '#f0e0c0' -background '#2b2118' \
  "$shots"/[0-9]*.png -tile 6x -geometry 256x192+4+4 -quality 90 "$out/contact-sheet.jpg"
ls "$out"
