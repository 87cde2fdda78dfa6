#!/usr/bin/env bash
# Configures and builds one flavour: scripts/build.sh [release|asan] ; output in build/ or build-asan/.
set -euo pipefail
cd "$(dirname "$0")/.."
flavour="${1:-release}"
case "$flavour" in
  release) dir=build; args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  asan)    dir=build-asan; args=(-DCMAKE_BUILD_TYPE=Debug -DRESTAURANT_SANITIZE=ON -DRESTAURANT_BENCH=OFF) ;;
  *) echo "unknown flavour: $flavour (release|asan)" >&2; exit 2 ;;
esac
cmake -S . -B "$dir" -G Ninja "${args[@]}" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
