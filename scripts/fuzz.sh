#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ (or
# $ZIRCON_FUZZ_BUILD_DIR) and runs TARGET (or several, joined by commas), or
# every target, for SECONDS each, one after the other.
# New inputs go to a scratch corpus, build-fuzz/corpus/<target>/; with
# --merge the ones that add coverage are then merged into the tree's corpus,
# tests/fuzz/corpus/<target>/. A crash leaves its input as
# build-fuzz/crashes/<target>/crash-* and makes the script fail at the end.
#
#   scripts/fuzz.sh all 180
#   scripts/fuzz.sh draw_csv 600 --merge
#   scripts/fuzz.sh script_file,script_line 120
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
usage() { echo "usage: $0 TARGET[,TARGET...]|all SECONDS [--merge]" >&2; exit 2; }
[ $# -ge 2 ] || usage
target="$1"
seconds="$2"
merge=0
[ "${3:-}" = "--merge" ] && merge=1
[[ "$seconds" =~ ^[0-9]+$ ]] || usage
command -v clang++ >/dev/null || { echo "clang++ is needed: apt-get install clang libclang-rt-14-dev" >&2; exit 1; }

build="${ZIRCON_FUZZ_BUILD_DIR:-$root/build-fuzz}"
corpus="$root/tests/fuzz/corpus"
if [ "$target" = all ]; then
  mapfile -t targets < <(find "$corpus" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort)
else
  IFS=, read -r -a targets <<< "$target"
  for t in "${targets[@]}"; do
    [ -d "$corpus/$t" ] || { echo "no such target: $t (no folder $corpus/$t)" >&2; exit 2; }
  done
fi

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DZIRCON_FUZZ=ON -DZIRCON_FUZZ_COVERAGE=ON -DZIRCON_SANITIZE=ON -DZIRCON_BUILD_GUI=OFF -DZIRCON_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j2 --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
failed=()
for t in "${targets[@]}"; do
  scratch="$build/corpus/$t"
  crashes="$build/crashes/$t"
  mkdir -p "$scratch" "$crashes"
  echo "== $t: ${seconds}s" >&2
  # The first folder receives what the run finds; the tree's is only read.
  if ! "$build/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$crashes/" "$scratch" "$corpus/$t"; then
    failed+=("$t")
    continue
  fi
  if [ "$merge" = 1 ]; then
    "$build/tests/fuzz/fuzz_$t" -merge=1 "$corpus/$t" "$scratch"
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "crashed: ${failed[*]} (inputs in $build/crashes/)" >&2
  exit 1
fi
