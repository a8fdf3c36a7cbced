#!/usr/bin/env bash
# Shared by ./run and ./test: install what a fresh Debian machine lacks, then configure and build.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libbullet-dev libopenal-dev libasound2-dev libimgui-dev libstb-dev libpugixml-dev
  nlohmann-json3-dev libsqlite3-dev sqlite3 libcurl4-openssl-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
  xvfb xauth xdotool x11-apps
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cd "$root"
# A build folder configured before warnings became errors in the preset is configured again.
if [ ! -f build/build.ninja ] || ! grep -q '^LU_WARNINGS_AS_ERRORS:BOOL=ON$' build/CMakeCache.txt; then
  cmake --preset default >/dev/null
fi
cmake --build --preset default -j "$(nproc)"
