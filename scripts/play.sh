#!/usr/bin/env bash
# Plays the game: installs what is missing, builds, opens the window; without a display, runs the headless autoplay.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh release
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x build/bin/restaurant ]; then
  exec build/bin/restaurant "$@"
fi
echo "No display found: running the headless game instead (build/bin/restaurant-headless)."
exec build/bin/restaurant-headless --autoplay --seconds 120 "$@"
