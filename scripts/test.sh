#!/usr/bin/env bash
# Runs every test: installs what is missing, then builds and runs the suite plain and under ASan + UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs="$(nproc)"
scripts/build.sh release
(cd build && ctest --output-on-failure -j "$jobs")
scripts/build.sh asan
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Three long autoplay runs (the star cohort's level 1, the continued run, levels 2 and 3) play minutes of game in
# the headless runner; the plain suite runs them, and under the sanitizers the level-1 run with its town visit and
# the scenarios cover the same code, so the sanitizer pass leaves them out to keep CI short.
(cd build-asan && ctest --output-on-failure -j "$jobs" \
   -E 'AutoplayRun\.InTheStarCohort|AutoplayRun\.AContinuedRun|AutoplayLevelRun\.')
