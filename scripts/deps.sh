#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need; does nothing when all are there.
set -euo pipefail
PKGS=(g++ cmake ninja-build pkg-config
      libsdl2-dev libgles-dev libegl-dev libfreetype-dev fontconfig fonts-noto-cjk fonts-noto-color-emoji
      libstb-dev libsqlite3-dev nlohmann-json3-dev librecast-dev
      libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q "${missing[@]}"
