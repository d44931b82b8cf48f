#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need.
# Runs as root on a fresh Debian 12 machine; does nothing when all are there.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev pkg-config
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-l10n-tools qt6-tools-dev-tools qt6-translations-l10n libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcurl4-openssl-dev libsodium-dev libcpp-httplib-dev libssl-dev libxlsxwriter-dev libsqlite3-dev libmicrohttpd-dev libpq-dev
  postgresql
  xvfb xauth
  dpkg-dev fakeroot file desktop-file-utils appstream shared-mime-info help2man man-db bash-completion
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
