#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on the user's data
# directory, seeded with the sample archive on first use. Without a display it
# shows the main job through zircon-cli instead: a statistic table, a filter
# over the full set, a stake and its check, on a demonstration folder of its
# own. The data lives under $XDG_DATA_HOME, so removing build/ loses nothing.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
# The same options as the test command, so that either may run after the
# other without rebuilding everything; only the tests and benchmarks are left out.
"$root/scripts/build.sh" -DZIRCON_WERROR=ON -DZIRCON_BUILD_GUI=ON -DZIRCON_BUILD_TESTS=OFF -DZIRCON_BUILD_BENCH=OFF

build="${ZIRCON_BUILD_DIR:-$root/build}"
program="$build/src/app/Zircon_5x69"
cli="$build/src/cli/zircon-cli"
share="${XDG_DATA_HOME:-$HOME/.local/share}"
data="${ZIRCON_DEMO_DIR:-$share/Zircon_5x69}"
mkdir -p "$data"
[ -f "$data/Zircon_5x69.ldr" ] || cp "$root/data/Zircon_5x69.ldr" "$data/"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$program" --data-dir "$data" "$@"
fi

# No display: the demonstration. It plays a user who stakes before the newest
# draw of the sample archive is known, then enters that draw and checks.
demo="$share/Zircon_5x69-demo"
rm -rf "$demo"
mkdir -p "$demo"
draws=$(( $(stat -c %s "$root/data/Zircon_5x69.ldr") / 24 ))
head -c $(( (draws - 1) * 24 )) "$root/data/Zircon_5x69.ldr" > "$demo/Zircon_5x69.ldr"
# A stake costs 2; two, three, four and five matches win 4, 10, 100 and 1000.
printf '[STAKES]\r\nCost=2\r\nProfits=4\r\nProfit_0_Overlap=2\r\nProfit_0_Profit=4\r\nProfit_1_Overlap=3\r\nProfit_1_Profit=10\r\nProfit_2_Overlap=4\r\nProfit_2_Profit=100\r\nProfit_3_Overlap=5\r\nProfit_3_Profit=1000\r\n' \
  > "$demo/Zircon_5x69.ini"
full="$(mktemp -d)"
trap 'rm -rf "$full"' EXIT
cp "$root/data/Zircon_5x69.ldr" "$full/"
"$cli" --data-dir "$full" draws export "$full/all.csv" > /dev/null

say() { printf '\n== %s\n' "$*"; }
z() { "$cli" --data-dir "$demo" "$@"; }

say "No display found: a demonstration of zircon-cli on the sample archive ($((draws - 1)) draws) in $demo"
say "The sums that came most often in the last 100 draws (rows of the statistic table)"
z stat SUMS --window 100 | { IFS= read -r header; printf '%s\n' "$header"; sort -t$'\t' -k2,2nr | head -n 7; } | cut -f1-8
say "The full set of combinations less those whose count of even numbers was 0, 1 or 5 in the last 100 draws"
z filter EVEN --values "0:5;1:4;5:0" --delete --window 100 --in full --out "$demo/kept.lcv"
say "The combinations of seven numbers of mine, then the same filter"
z combs generate --mode 2 --param "3;12;19;27;38;44;61" --out "$demo/mine.lcv"
z filter EVEN --values "0:5;1:4;5:0" --delete --window 100 --in "$demo/mine.lcv" --out "$demo/mine-kept.lcv"
say "Staking them on the next draw"
z stakes add --from "$demo/mine-kept.lcv" --comment "demo"
say "The draw comes: it is added from a CSV file, and the stakes are checked"
z draws import "$full/all.csv"
z stakes check
z stakes list | cut -f1-6
say "To start the window, run this script where a display is available, or:"
echo "  $program --data-dir \"$data\""
