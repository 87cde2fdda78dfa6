#!/usr/bin/env bash
# Fuzzes everything that reads outside bytes: scripts/fuzz.sh [SECONDS] (default 60 per target).
# Installs clang when missing, builds fuzz/ into build-fuzz/ (clang, libFuzzer, ASan + UBSan), then runs each target
# for SECONDS on its corpus (build-fuzz/corpus/NAME, kept between runs) seeded from shipped files. A finding is
# written to build-fuzz/findings/ and fails the script once every target has run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
case "$seconds" in ''|*[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS]" >&2; exit 2 ;; esac

PKGS=(clang-14 libclang-rt-14-dev)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q "${missing[@]}"
fi

dir=build-fuzz
CC=clang-14 CXX=clang++-14 cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRESTAURANT_FUZZ=ON \
  -DRESTAURANT_TESTS=OFF -DRESTAURANT_BENCH=OFF -DRESTAURANT_APP=OFF >/dev/null
cmake --build "$dir" --target fuzzers --parallel "${FUZZ_JOBS:-$(nproc)}"

# Seeds: what the game ships or documents, copied into each corpus (copies keep the corpus self-contained).
seed() {  # seed NAME FILE...
  local corpus="$dir/corpus/$1"
  shift
  mkdir -p "$corpus"
  for f in "$@"; do cp -f "$f" "$corpus/seed-$(echo "$f" | tr '/' '_')"; done
}
mapfile -t content_files < <(find content -name '*.json' | sort)
seed content "${content_files[@]}"
seed settings fuzz/seeds/settings/*
seed input_script fuzz/seeds/input_script/*
seed remote_values fuzz/seeds/remote_values/*
seed streaming_assets fuzz/seeds/streaming_assets/*
mkdir -p "$dir/corpus/prefs_store"
# A store as the game writes it: one value of each type, and one row of a type no version wrote.
python3 - "$dir/corpus/prefs_store/seed-store.db" <<'PY'
import os, sqlite3, sys
path = sys.argv[1]
if os.path.exists(path):
    os.remove(path)
db = sqlite3.connect(path)
db.execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID")
db.executemany("INSERT INTO prefs VALUES (?, ?, ?)",
               [("levelNumber", 1, 3), ("CoinCount", 1, 250), ("playtime3", 2, 12.5), ("skin", 3, "Chef"),
                ("odd", 9, b"\x00\x01")])
db.commit()
db.close()
PY

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
mkdir -p "$dir/findings"
failed=()
for name in content settings input_script remote_values streaming_assets prefs_store; do
  echo "== fuzz_$name for ${seconds}s"
  if ! "$dir/bin/fuzz_$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -print_final_stats=1 \
      -artifact_prefix="$dir/findings/$name-" "$dir/corpus/$name" > "$dir/fuzz_$name.log" 2>&1; then
    failed+=("$name")
    tail -n 60 "$dir/fuzz_$name.log"
  else
    grep -E "^(stat::number_of_executed_units|stat::new_units_added)" "$dir/fuzz_$name.log" || true
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found problems in: ${failed[*]} (inputs in $dir/findings/, logs in $dir/fuzz_*.log)" >&2
  exit 1
fi
echo "fuzzing: no findings"
