#!/usr/bin/env bash
# Takes the screenshots the metainfo shows (data/desktop/screenshots/) of the
# window as an installation runs it: installed into a temporary root, started
# under Xvfb on the sample archive, once in Russian and once in English.
# A developer's tool, like the fuzz script; needs xvfb and scrot.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZIRCON_BUILD_DIR:-$root/build}"
out="$root/data/desktop/screenshots"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
DESTDIR="$work/root" cmake --install "$build" --prefix /usr > /dev/null
program="$work/root/usr/bin/Zircon_5x69"
[ -x "$program" ] || { echo "no window in $build (configure with -DZIRCON_BUILD_GUI=ON)" >&2; exit 1; }
mkdir -p "$out"

shot() {  # name language-switch frm-language
  local data="$work/data-$1"
  mkdir -p "$data"
  cp "$work/root/usr/share/zircon-5x69/Zircon_5x69.ldr" "$data/"
  # No question about the download, the method table shown.
  printf '[TFormMain]\r\nDownloadDrawsOnStart=2\r\nLanguage=%s\r\nAutoUpdates=0\r\n' "$3" > "$data/Zircon_5x69.frm"
  xvfb-run -a -s "-screen 0 1280x800x24" bash -c "
    '$program' --data-dir '$data' $2 &
    pid=\$!
    sleep 8
    scrot -o '$out/$1.png'
    kill \$pid; wait \$pid || true"
  echo "$out/$1.png"
}
shot main-window "no-language" 1049
shot main-window-english "" 1033
