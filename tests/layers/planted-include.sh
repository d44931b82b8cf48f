#!/usr/bin/env bash
# The layer check on a small tree of its own: a downward include passes, an
# include up a layer or from a folder the table does not know fails, naming
# the file and line.
set -uo pipefail
check="$1"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/src/core/host" "$tree/src/shell" "$tree/src/extra"
printf 'core\nshell core\n' > "$tree/layers.txt"
printf '#include "core/host/Host.h"\n' > "$tree/src/shell/Workspace.cpp"
printf '#pragma once\n#include <QString>\n' > "$tree/src/core/host/Host.h"
fail=0
expect() {  # expect WANTED_EXIT TEXT_IN_STDERR DESCRIPTION
  err="$("$check" "$tree/layers.txt" "$tree/src" 2>&1 >/dev/null)"
  rc=$?
  if [[ $rc -ne $1 || "$err" != *"$2"* ]]; then
    echo "FAIL: $3: exit $rc, said: $err" >&2
    fail=1
  fi
}
expect 0 "" "downward includes"
printf '#include "shell/Workspace.h"\n' >> "$tree/src/core/host/Host.h"
expect 1 "core/host/Host.h:3: core may not include shell/" "an include up a layer"
printf '#pragma once\n' > "$tree/src/core/host/Host.h"
printf '#include "core/host/Host.h"\n' > "$tree/src/extra/Tool.cpp"
expect 1 "extra/Tool.cpp:1: extra may not include core/" "a folder the table does not know"
exit $fail
