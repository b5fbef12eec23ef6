#!/usr/bin/env bash
# Fuzzes every file reader of the game: builds the libFuzzer targets with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer into build-fuzz/, then runs
# each one for the given number of seconds (default 60) and prints its
# executions and findings.
#
#   bash scripts/fuzz.sh [seconds] [reader...]     e.g. bash scripts/fuzz.sh 300 profile sound
#
# Seeds: tests/fuzz/seeds/<reader>/, the kept crashes tests/fuzz/regressions/<reader>/
# and, after a normal build, the generated data folder build/data. The grown
# corpus stays in build-fuzz/corpus/<reader>/ for the next run; an input that
# crashes a reader goes to build-fuzz/findings/<reader>/ and its report to
# build-fuzz/logs/<reader>.log. Exit status 1 when any reader had a finding.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
out="$root/build-fuzz"

seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "usage: bash scripts/fuzz.sh [seconds] [reader...]" >&2
  exit 2
fi
shift || true

# clang and its fuzzing runtime, from Debian's packages when missing.
if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  bash scripts/install-deps.sh
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends clang libclang-rt-14-dev llvm
fi

# Two jobs at most: the machine has two cores and is shared.
cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVELMORA_FUZZ=ON -DVELMORA_TESTS=OFF >/dev/null
cmake --build "$out" --target fuzzers -j2 >"$out/build.log" 2>&1 || {
  tail -n 40 "$out/build.log"
  echo "fuzz build failed (whole log: build-fuzz/build.log)" >&2
  exit 1
}

readers=("$@")
if [ ${#readers[@]} -eq 0 ]; then
  for program in "$out"/fuzz/fuzz_*; do readers+=("$(basename "$program" | sed 's/^fuzz_//')"); done
fi

# Generated data files a reader starts from (paths below build/data); files
# over this size slow the fuzzer more than they teach it.
largest_seed_kb=48
data_seeds() {
  case "$1" in
    level) echo "levels/lvla0[0-9][1-9].lvl levels/lvla0[1-9]0.lvl" ;;
    item_targets) echo "levels/lvla000.lvl" ;;
    font) echo "fonts/*.fmf" ;;
    language) echo "texts/*.txt" ;;
    splash_config) echo "branding/splashconfig.txt" ;;
    picture) echo "*/*.png */*.jpg" ;;
    sound) echo "sound/*.ogg sound/*.wav" ;;
  esac
}

mkdir -p "$out/corpus" "$out/findings" "$out/logs" "$out/seeds"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
printf '%-14s %8s %12s %9s %8s %9s\n' reader seconds executions "exec/s" corpus findings
for reader in "${readers[@]}"; do
  program="$out/fuzz/fuzz_$reader"
  if [ ! -x "$program" ]; then
    echo "no fuzz target for $reader" >&2
    status=1
    continue
  fi
  corpus="$out/corpus/$reader" findings="$out/findings/$reader" seeds="$out/seeds/$reader"
  mkdir -p "$corpus" "$findings"
  rm -rf "$seeds" && mkdir -p "$seeds"
  for pattern in $(data_seeds "$reader"); do
    # shellcheck disable=SC2086
    for file in "$root"/build/data/$pattern; do
      [ -f "$file" ] && [ "$(du -k "$file" | cut -f1)" -le "$largest_seed_kb" ] && cp "$file" "$seeds/"
    done
  done
  seed_dirs=("$seeds")
  for dir in "tests/fuzz/seeds/$reader" "tests/fuzz/regressions/$reader"; do
    [ -d "$dir" ] && seed_dirs+=("$root/$dir")
  done
  options=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -print_final_stats=1
    -artifact_prefix="$findings/")
  [ -f "tests/fuzz/dict/$reader.dict" ] && options+=(-dict="$root/tests/fuzz/dict/$reader.dict")

  before=$(find "$findings" -type f | wc -l)
  log="$out/logs/$reader.log"
  "$program" "${options[@]}" "$corpus" "${seed_dirs[@]}" >"$log" 2>&1 || true
  after=$(find "$findings" -type f | wc -l)
  found=$((after - before))

  executions=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -n 1 || true)
  [ -n "$executions" ] || executions=$(grep -o '^#[0-9]*' "$log" | tr -d '#' | tail -n 1 || true)
  rate=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -n 1 || true)
  units=$(find "$corpus" -type f | wc -l)
  printf '%-14s %8s %12s %9s %8s %9s\n' "$reader" "$seconds" "${executions:-?}" "${rate:-?}" "$units" "$found"
  if [ "$found" -gt 0 ]; then
    status=1
    grep -m 3 -E 'ERROR|runtime error|broke a promise' "$log" | sed 's/^/    /' || true
    echo "    inputs in build-fuzz/findings/$reader/, report in build-fuzz/logs/$reader.log"
  fi
done
exit $status
