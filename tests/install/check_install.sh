#!/usr/bin/env bash
# Installs the built game into a scratch prefix and checks what lands there:
# the program, the data root, the desktop entry, the icons, the metainfo and
# the manual page, each read by its own validator, and the installed program
# run from another folder. The program is looked for where the build folder
# was configured to put it (VELMORA_PROGRAM_DIR: bin, or games as in the
# Debian package); a copy in the other folder must find the same data.
# Usage: check_install.sh BUILD_FOLDER
set -euo pipefail

build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
app_id=org.velmora.Velmora
icon_sizes=(16 32 48 64 128 256)
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Runs a validator: validate ACCEPTED COMMAND... A failure, or any line it
# prints that the extended regular expression ACCEPTED does not match, counts
# as one failure.
validate() {
  local accepted=$1
  shift
  local out status=0 remarks
  out=$("$@" 2>&1) || status=$?
  remarks=$(echo "$out" | grep -vE "^$|$accepted" || true)
  if [ "$status" -ne 0 ] || [ -n "$remarks" ]; then
    fail "$1: $out"
  fi
}

# Width and height of a PNG, read from its header.
png_size() {
  local signature
  signature=$(od -An -tx1 -N8 "$1" | tr -d ' \n')
  [ "$signature" = 89504e470d0a1a0a ] || return 1
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d\n", $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }'
}

cmake --install "$build" --prefix "$prefix" >/dev/null

# Program, in the one folder it was configured for.
program_dir=$(sed -n 's/^VELMORA_PROGRAM_DIR:[A-Z]*=//p' "$build/CMakeCache.txt")
program_dir=${program_dir:-bin}
program=$prefix/$program_dir/velmora
[ -x "$program" ] || fail "$program_dir/velmora is missing or not executable"
for dir in bin games; do
  if [ "$dir" != "$program_dir" ] && [ -e "$prefix/$dir" ]; then
    fail "$dir/ was installed beside $program_dir/"
  fi
done

# Data root: every generated data file and nothing else (no build stamps,
# no half-written files), with the window icon beside it.
root=$prefix/share/velmora
[ -f "$root/icon32.ico" ] || fail "share/velmora/icon32.ico is missing"
expected=$(cd "$build" && find data -type f ! -name '.*' ! -name '*.tmp' | sort)
installed=$( (cd "$root" && find data -type f | sort) 2>/dev/null || true)
[ -n "$expected" ] || fail "the build folder has no data files; build the game first"
if [ "$expected" != "$installed" ]; then
  fail "share/velmora/data differs from the generated data folder:
$(diff <(echo "$expected") <(echo "$installed") | head -20)"
fi
for f in data/texts/codetexts.txt data/levels/lvla080.lvl; do
  [ -s "$root/$f" ] || fail "share/velmora/$f is missing"
done

# Desktop entry.
desktop=$prefix/share/applications/$app_id.desktop
if [ -f "$desktop" ]; then
  validate '^$' desktop-file-validate "$desktop"
  grep -qx "Icon=$app_id" "$desktop" || fail "the desktop entry does not name the icon $app_id"
  grep -qx "Exec=velmora" "$desktop" || fail "the desktop entry does not start velmora"
else
  fail "share/applications/$app_id.desktop is missing"
fi

# Icons, one per size, each as large as its folder says.
for n in "${icon_sizes[@]}"; do
  icon=$prefix/share/icons/hicolor/${n}x${n}/apps/$app_id.png
  if [ ! -f "$icon" ]; then
    fail "the ${n}x${n} icon is missing"
  elif [ "$(png_size "$icon" || echo 'not a PNG')" != "${n}x${n}" ]; then
    fail "the ${n}x${n} icon is $(png_size "$icon" || echo 'not a PNG')"
  fi
done

# Metainfo: valid, and its screenshots are https addresses.
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
if [ -f "$metainfo" ]; then
  # The metainfo names its developer both ways: AppStream before 1.0 knows
  # only developer_name, later versions only the developer tag.
  validate 'Validation was successful|unknown-tag developer$|developer-name-tag-deprecated' \
    appstreamcli validate --no-net "$metainfo"
  grep -q "<image[^>]*>https://" "$metainfo" || fail "the metainfo has no https screenshot"
  if grep -q "<image[^>]*>[^h]" "$metainfo" || grep -q "@[A-Z_]*@" "$metainfo"; then
    fail "the metainfo has an unconfigured or non-https address"
  fi
else
  fail "share/metainfo/$app_id.metainfo.xml is missing"
fi

# Manual page: renders without a warning and documents every option the
# program's own --help lists.
page=$prefix/share/man/man6/velmora.6.gz
if [ -f "$page" ]; then
  gzip -dc "$page" >"$scratch/velmora.6"
  validate '^$' groff -ww -man -z "$scratch/velmora.6"
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >"$scratch/velmora.txt") || fail "man cannot render the page"
  [ -z "$warnings" ] || fail "man warns: $warnings"
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS "INPUT SCRIPTS" FILES ENVIRONMENT "EXIT STATUS" "SEE ALSO"; do
    grep -qx "$section" "$scratch/velmora.txt" || fail "the manual page has no $section section"
  done
else
  fail "share/man/man6/velmora.6.gz is missing"
fi

# The installed program, started from another folder.
cd "$scratch"
if help=$("$program" --help 2>&1); then
  options=$(echo "$help" | grep -oE '^ +-[-a-z]+' | tr -d ' ')
  [ -n "$options" ] || fail "velmora --help lists no options: $help"
  if [ -f "$scratch/velmora.txt" ]; then
    for option in $options; do
      grep -qE "^ +(-[-a-z]+, )*$option(,| |\$)" "$scratch/velmora.txt" || fail "the manual page does not explain $option"
    done
  fi
else
  fail "velmora --help failed: $help"
fi
# The installed program finds the installed data by itself (share/velmora
# beside its own folder), and it is complete enough to play on; so does a
# copy in the other folder a program may be installed in, bin/ or games/.
for dir in bin games; do
  if [ "$dir" = "$program_dir" ]; then
    run=$program
  else
    mkdir "$prefix/$dir"
    cp "$program" "$prefix/$dir/velmora"
    run=$prefix/$dir/velmora
  fi
  if ! out=$("$run" --headless --frames 50 --user-dir "$scratch/user-$dir" \
    --screenshot "$scratch/shot-$dir.png" 2>&1); then
    fail "$dir/velmora does not run on the installed data: $out"
  fi
  [ "$(png_size "$scratch/shot-$dir.png" 2>/dev/null || true)" = 1024x768 ] ||
    fail "the game in $dir/ made no screenshot"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "installed and checked in $prefix"
