#!/usr/bin/env bash
# Configures and builds one flavour: scripts/build.sh [release|asan] ; output in build/ or build-asan/.
set -euo pipefail
cd "$(dirname "$0")/.."
flavour="${1:-release}"
# Line tables (-g1) are enough for backtraces and sanitizer reports, and compile and link a good deal faster than
# full debug information on a small CI machine. The sanitizer build is optimised a little (-O1), as the sanitizers
# advise: its suite runs several times faster than at -O0 and reports the same faults.
case "$flavour" in
  release) dir=build; args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG") ;;
  asan)    dir=build-asan; args=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" -DRESTAURANT_SANITIZE=ON
                                 -DRESTAURANT_BENCH=OFF) ;;
  *) echo "unknown flavour: $flavour (release|asan)" >&2; exit 2 ;;
esac
cmake -S . -B "$dir" -G Ninja "${args[@]}" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
