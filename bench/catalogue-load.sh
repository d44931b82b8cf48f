#!/usr/bin/env bash
# Load on the catalogue server: two instances over one PostgreSQL database
# and one instance over SQLite, 20 clients x 500 mixed requests each (publish,
# list, download, rate); then two PostgreSQL instances again, one killed with
# SIGKILL in the middle of the burst, and every answered publish checked to be
# listed exactly once. Needs the build with -DZIRCON_BUILD_BENCH=ON (targets
# zircon-catalogue and CatalogueLoad) and Debian's postgresql package.
#   bash bench/catalogue-load.sh [build-dir]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
server="$build/src/server/zircon-catalogue"
load="$build/bench/CatalogueLoad"
pgbin="$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)"
work="$(mktemp -d)"
# The instances' pids, one a line (start runs in a subshell of its caller).
cleanup() {
  [ -f "$work/pids" ] && while read -r p; do kill "$p" 2>/dev/null || true; done <"$work/pids"
  sleep 1
  as_owner "$pgbin/pg_ctl" -D "$work/pg" -m immediate -w stop >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
# initdb refuses root: the cluster then belongs to nobody.
as_owner() { if [ "$(id -u)" -eq 0 ]; then runuser -u nobody -- "$@"; else "$@"; fi; }
[ "$(id -u)" -eq 0 ] && chown nobody "$work"
as_owner "$pgbin/initdb" -D "$work/pg" -A trust -U postgres -E UTF8 --locale=C.UTF-8 >/dev/null
as_owner "$pgbin/pg_ctl" -D "$work/pg" -o "-k $work -c listen_addresses=" -l "$work/pg.log" -w start >/dev/null

# Starts an instance, prints its port, adds its pid to $work/pids.
start() {
  local out="$work/instance.$RANDOM"
  "$server" "$@" --plain-http --port 0 --ratings-per-day 0 --max-per-address 1000 >"$out" 2>"$out.err" &
  echo $! >>"$work/pids"
  for _ in $(seq 100); do [ -s "$out" ] && break; sleep 0.1; done
  sed -E 's/.*:([0-9]+)$/\1/' "$out"
}
newdb() { as_owner "$pgbin/psql" -h "$work" -U postgres -qc "CREATE DATABASE $1" postgres; echo "host=$work user=postgres dbname=$1"; }

pg="$(newdb load)"
a="$(start --pg "$pg")"; b="$(start --pg "$pg")"
echo "PostgreSQL, two instances:"
"$load" --ports "$a,$b" --clients 20 --requests 500

s="$(start --db "$work/catalogue.db")"
echo "SQLite, one instance:"
"$load" --ports "$s" --clients 20 --requests 500

pg="$(newdb killed)"
a="$(start --pg "$pg")"; b="$(start --pg "$pg")"
victim="$(tail -1 "$work/pids")"
echo "PostgreSQL, two instances, the second killed (SIGKILL) after 4000 answers:"
"$load" --ports "$a,$b" --clients 20 --requests 500 --kill "$victim" --kill-after 4000 --check "$a"
