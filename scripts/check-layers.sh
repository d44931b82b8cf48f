#!/usr/bin/env bash
# Holds every include between folders of the source tree to the table of
# allowed edges (docs/layers.txt): an include that goes against the layers
# is named with its file and line, and the check fails.
#   check-layers.sh [TABLE [SRC]]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
table="${1:-$root/docs/layers.txt}"
src="${2:-$root/src}"

declare -A allowed
while read -r folder rest; do
  [[ -z "$folder" || "$folder" == \#* ]] && continue
  allowed[$folder]=" $folder $rest "
done < "$table"

bad=0
while IFS= read -r hit; do
  file="${hit%%:*}"
  rest="${hit#*:}"
  line="${rest%%:*}"
  [[ "${rest#*:}" =~ \"([^/\"]+)/ ]] || continue
  target="${BASH_REMATCH[1]}"
  relative="${file#"$src"/}"
  from="${relative%%/*}"
  # Only the folders of the tree are layers; "ui_x.h" and the like are not.
  [[ -d "$src/$target" ]] || continue
  if [[ "${allowed[$from]:- $from }" != *" $target "* ]]; then
    echo "$relative:$line: $from may not include $target/ (docs/layers.txt)" >&2
    bad=1
  fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^/"]+/' "$src" --include='*.h' --include='*.cpp' || true)
if [[ $bad -eq 0 ]]; then
  echo "every include follows the layers"
fi
exit $bad
