#!/bin/bash
# Installs the Debian 12 packages that building, running and testing need,
# when they are missing. Runs apt-get as root (directly, or through sudo).
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config ccache git lld clang libclang-rt-dev
  qt6-base-dev qt6-base-dev-tools
  libpcre2-dev libsqlite3-dev
  libxcb1-dev libxcb-res0-dev libxcb-xinput-dev libxcb-screensaver0-dev libxcb-sync-dev libxcb-icccm4-dev
  libgtest-dev libgmock-dev libbenchmark-dev clang-format
  xvfb xauth openbox xdotool x11-utils x11-xserver-utils dbus
  dbus-daemon dbus-bin libglib2.0-bin sqlite3 xdg-utils at-spi2-core
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0
echo "Installing: ${missing[*]}"
as_root=()
[[ $(id -u) -ne 0 ]] && as_root=(sudo)
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
