#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build, play and test the game.
# As root it installs; otherwise it prints the exact line to run and stops.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  g++ cmake make pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libsqlite3-dev libssl-dev libcurl4-openssl-dev libcpp-httplib-dev nlohmann-json3-dev libpq-dev libboost-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-core fonts-dejavu-core
  libfluidsynth-dev libvorbis-dev timgm6mb-soundfont fluid-soundfont-gm
)
# Test-only peers: a throw-away PostgreSQL, a browser for the ranking page, Xvfb, and nginx
# as the server benchmark's yardstick.
if [ "${1:-}" = "--test" ]; then
  packages+=(postgresql chromium xvfb nginx)
fi
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Some packages are missing. Run this, then try again:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
fi

# The icon set the art comes from, pinned in package-lock.json.
if [ ! -f node_modules/@iconify-json/fluent-emoji-flat/icons.json ]; then
  npm ci --no-audit --no-fund --silent
fi
