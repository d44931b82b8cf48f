#!/usr/bin/env bash
# Plants the faults listed in scripts/mutants.tsv one at a time, rebuilds the
# test program of the folder that must catch each, runs it and restores the
# file: a fault the tests catch is "killed", one they miss "survived", one that
# does not build "stillborn". A developer's tool, like fuzz.sh: not part of the
# test command, and no figure of it is a target.
#
#   scripts/mutants.sh                  every fault of the list
#   scripts/mutants.sh atomic           the faults whose name contains "atomic"
#
# The list is tab-separated, one fault a line, "#" starts a comment:
#   name  folder  file  line  original  replacement  [gtest filter]
# `line` is where `original` stands; when the code has moved, the single
# occurrence of `original` in the file is taken instead (and the line is named
# as stale). `folder` is the tests/ folder whose program must fail
# (tests_<folder>); the filter, when given, narrows the run to the tests that
# matter. Builds in build/ (or $ZIRCON_BUILD_DIR), which must be configured
# with the tests (run scripts/test.sh once). The file is restored on every exit.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZIRCON_BUILD_DIR:-$root/build}"
list="${ZIRCON_MUTANTS:-$root/scripts/mutants.tsv}"
only="${1:-}"
command -v python3 >/dev/null || { echo "python3 is needed" >&2; exit 1; }
[ -f "$build/build.ninja" ] || { echo "no build in $build: run scripts/test.sh first" >&2; exit 1; }

planted=""
backup="$(mktemp)"
restore() {
  if [ -n "$planted" ]; then
    cp "$backup" "$planted"
    # A newer time than the fault's, so the next build compiles it again.
    touch "$planted"
    planted=""
  fi
}
trap 'restore; rm -f "$backup"' EXIT
trap 'exit 130' INT TERM

# plant FILE LINE ORIGINAL REPLACEMENT: replaces ORIGINAL on LINE (or its one
# occurrence in the file), prints the line used; fails when it is not there.
plant() {
  python3 - "$@" <<'EOF'
import sys
path, line, original, replacement = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
lines = open(path, encoding="utf-8").read().split("\n")
at = line - 1
if not (0 <= at < len(lines) and original in lines[at]):
    hits = [i for i, l in enumerate(lines) if original in l]
    if len(hits) != 1:
        sys.exit(f"'{original}' is not on line {line} of {path} and stands {len(hits)} times in it")
    at = hits[0]
lines[at] = lines[at].replace(original, replacement, 1)
open(path, "w", encoding="utf-8").write("\n".join(lines))
print(at + 1)
EOF
}

start=$SECONDS
killed=0 survived=0 stillborn=0 broken=0
printf '%-34s %-10s %-9s %6s  %s\n' "fault" "folder" "result" "secs" "where"
while IFS=$'\t' read -r name folder file line original replacement filter; do
  [[ -z "$name" || "$name" == \#* ]] && continue
  [[ -n "$only" && "$name" != *"$only"* ]] && continue
  t0=$SECONDS
  cp "$root/$file" "$backup"
  planted="$root/$file"
  if ! at="$(plant "$root/$file" "$line" "$original" "$replacement" 2>&1)"; then
    restore
    printf '%-34s %-10s %-9s %6s  %s\n' "$name" "$folder" "missing" "-" "$at"
    broken=$((broken + 1))
    continue
  fi
  where="$file:$at"
  [ "$at" != "$line" ] && where="$where (listed at $line)"
  if ! cmake --build "$build" -j2 --target "tests_$folder" >/dev/null 2>&1; then
    result=stillborn
    stillborn=$((stillborn + 1))
  else
    args=()
    [ -n "${filter:-}" ] && args=("--gtest_filter=$filter")
    if (cd "$build/tests" && QT_QPA_PLATFORM=offscreen timeout 900 "./tests_$folder" "${args[@]}" >/dev/null 2>&1); then
      result=survived
      survived=$((survived + 1))
    else
      result=killed
      killed=$((killed + 1))
    fi
  fi
  restore
  printf '%-34s %-10s %-9s %6d  %s\n' "$name" "$folder" "$result" $((SECONDS - t0)) "$where"
done < "$list"
echo "killed $killed, survived $survived, stillborn $stillborn, not found $broken; $((SECONDS - start)) s"
# Leave the build as the tree is.
cmake --build "$build" -j2 >/dev/null 2>&1 || true
