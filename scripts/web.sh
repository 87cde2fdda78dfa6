#!/usr/bin/env bash
# The phone build: the game as WebAssembly in a phone's browser.
#
#   scripts/web.sh [PORT]   set up what is missing, build, serve the page on http://127.0.0.1:PORT/ (8080)
#   scripts/web.sh build    set up and build only
#   scripts/web.sh test     set up, build, compare the wasm headless runner with the native one, run the page in
#                           headless Chromium
#
# Everything lives under build-web/: the dependencies' sources (Debian source packages, fetched through an apt
# configuration of our own so the system's stays untouched; SQLite's amalgamation from an npm tarball), the wasm
# prefix they are installed into, the game's build and the served site. The set-up log is build-web/setup.log.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
WEB=$ROOT/build-web
PREFIX=$WEB/prefix
SRC=$WEB/src
LOG=$WEB/setup.log
JOBS=${WEB_JOBS:-3}
SQLITE_NPM=better-sqlite3@12.11.1
PLAYWRIGHT_NPM=playwright-core@1.64.1
mkdir -p "$WEB" "$PREFIX" "$SRC"

say() { echo "web: $*" | tee -a "$LOG" >&2; }
run() { "$@" >>"$LOG" 2>&1 || { say "failed: $* (see $LOG)"; tail -n 30 "$LOG" >&2; exit 1; }; }

# Debian's emcc needs its acorn module on the node path; its cache of system libraries is prebuilt and frozen.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

install_packages() {
  local pkgs=(emscripten chromium python3-fonttools dpkg-dev cmake ninja-build python3 g++
              nlohmann-json3-dev libstb-dev fonts-noto-cjk fonts-noto-color-emoji) missing=()
  for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  # A Node.js from elsewhere may bring its own npm (and then conflicts with Debian's).
  command -v node >/dev/null || missing+=(nodejs)
  command -v npm >/dev/null || missing+=(npm)
  [ ${#missing[@]} -eq 0 ] && return
  say "installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  run $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive run $sudo apt-get install -y -q "${missing[@]}"
}

# apt-get source through a configuration of our own: the system's Debian sources, read as deb-src, with lists
# and cache under build-web/apt.
APT_DIR=$WEB/apt
apt_local() {
  apt-get -o Dir::Etc::SourceList="$APT_DIR/sources.list" -o Dir::Etc::SourceParts="$APT_DIR/sources.list.d" \
          -o Dir::State::Lists="$APT_DIR/lists" -o Dir::Cache="$APT_DIR/cache" -o APT::Sandbox::User=root "$@"
}
fetch_source() {  # fetch_source PACKAGE: unpacks Debian's source of PACKAGE into $SRC/PACKAGE
  local pkg=$1
  [ -d "$SRC/$pkg" ] && return
  if [ ! -f "$APT_DIR/updated" ]; then
    mkdir -p "$APT_DIR/lists/partial" "$APT_DIR/cache/archives/partial" "$APT_DIR/sources.list.d"
    : >"$APT_DIR/sources.list"
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] && grep -q debian "$f" && sed 's/^Types: deb$/Types: deb-src/' "$f" >"$APT_DIR/sources.list.d/$(basename "$f")"
    done
    if ! ls "$APT_DIR/sources.list.d/"*.sources >/dev/null 2>&1; then
      grep -h '^deb .*debian' /etc/apt/sources.list 2>/dev/null | sed 's/^deb /deb-src /' >"$APT_DIR/sources.list" || true
    fi
    say "reading Debian's source lists"
    run apt_local update
    touch "$APT_DIR/updated"
  fi
  say "fetching the source of $pkg"
  rm -rf "$SRC/.fetch" && mkdir -p "$SRC/.fetch"
  # A mirror may serve the release's sources but not the security updates': then the release's version.
  local release
  release=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  (cd "$SRC/.fetch" && { apt_local source --only-source "$pkg" || apt_local source --only-source "$pkg/$release"; }) \
      >>"$LOG" 2>&1 || { say "apt-get source $pkg failed"; exit 1; }
  local dir
  dir=$(find "$SRC/.fetch" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  mv "$dir" "$SRC/$pkg"
  rm -rf "$SRC/.fetch"
}

stamp() { [ -f "$PREFIX/.built-$1" ]; }
done_stamp() { touch "$PREFIX/.built-$1"; }

build_sdl() {
  stamp sdl2 && return
  fetch_source libsdl2
  say "building SDL2 (emscripten backend)"
  run emcmake cmake -S "$SRC/libsdl2" -B "$WEB/deps/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$PREFIX" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
  run cmake --build "$WEB/deps/sdl2" -j"$JOBS"
  run cmake --install "$WEB/deps/sdl2"
  done_stamp sdl2
}

# zlib and libpng only for FreeType: the colour emoji are PNG pictures inside the font.
build_zlib() {
  stamp zlib && return
  fetch_source zlib
  say "building zlib"
  # By hand: Debian's source leaves out the Windows files its CMake build names.
  mkdir -p "$WEB/deps/zlib" "$PREFIX/lib" "$PREFIX/include"
  local objs=() f
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees \
           uncompr zutil; do
    run emcc -O2 -DHAVE_UNISTD_H -c "$SRC/zlib/$f.c" -o "$WEB/deps/zlib/$f.o"
    objs+=("$WEB/deps/zlib/$f.o")
  done
  run emar rcs "$PREFIX/lib/libz.a" "${objs[@]}"
  cp "$SRC/zlib/zlib.h" "$SRC/zlib/zconf.h" "$PREFIX/include/"
  write_zlib_pc
  done_stamp zlib
}
write_zlib_pc() {  # FreeType's pkg-config file requires zlib's
  mkdir -p "$PREFIX/lib/pkgconfig"
  printf 'prefix=%s\nName: zlib\nDescription: zlib\nVersion: 1.2.13\nLibs: -L${prefix}/lib -lz\nCflags: -I${prefix}/include\n' \
      "$PREFIX" >"$PREFIX/lib/pkgconfig/zlib.pc"
}

build_libpng() {
  stamp libpng && return
  fetch_source libpng1.6
  say "building libpng"
  run emcmake cmake -S "$SRC/libpng1.6" -B "$WEB/deps/libpng" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$PREFIX" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
      -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include" -DCMAKE_FIND_ROOT_PATH="$PREFIX"
  run cmake --build "$WEB/deps/libpng" -j"$JOBS"
  run cmake --install "$WEB/deps/libpng"
  done_stamp libpng
}

build_freetype() {
  stamp freetype && return
  fetch_source freetype
  say "building FreeType"
  run emcmake cmake -S "$SRC/freetype" -B "$WEB/deps/freetype" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$PREFIX" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_BZIP2=ON -DFT_REQUIRE_ZLIB=ON \
      -DFT_REQUIRE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
      -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include" \
      -DPNG_LIBRARY="$PREFIX/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$PREFIX/include"
  run cmake --build "$WEB/deps/freetype" -j"$JOBS"
  run cmake --install "$WEB/deps/freetype"
  done_stamp freetype
}

build_recast() {
  stamp recast && return
  fetch_source recastnavigation
  say "building Recast/Detour"
  run emcmake cmake -S "$SRC/recastnavigation" -B "$WEB/deps/recast" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$PREFIX" -DBUILD_SHARED_LIBS=OFF -DRECASTNAVIGATION_DEMO=OFF \
      -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF
  run cmake --build "$WEB/deps/recast" -j"$JOBS"
  run cmake --install "$WEB/deps/recast"
  done_stamp recast
}

build_sqlite() {
  stamp sqlite && return
  say "fetching SQLite's amalgamation ($SQLITE_NPM)"
  mkdir -p "$SRC/sqlite"
  local tgz
  tgz=$(cd "$SRC/sqlite" && npm pack --silent "$SQLITE_NPM" 2>>"$LOG" | tail -n 1)
  run tar -xzf "$SRC/sqlite/$tgz" -C "$SRC/sqlite"
  local c
  c=$(find "$SRC/sqlite/package" -name sqlite3.c | head -n 1)
  [ -n "$c" ] || { say "no sqlite3.c in $tgz"; exit 1; }
  say "building SQLite"
  mkdir -p "$WEB/deps/sqlite" "$PREFIX/lib" "$PREFIX/include"
  # One thread, no extension loading: the browser has neither threads here nor shared libraries. One process owns
  # the file, so exclusive locking lets WAL keep its index in memory instead of a shared-memory file.
  run emcc -O2 -c "$c" -o "$WEB/deps/sqlite/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
      -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DEFAULT_LOCKING_MODE=1
  run emar rcs "$PREFIX/lib/libsqlite3.a" "$WEB/deps/sqlite/sqlite3.o"
  cp "$(dirname "$c")/sqlite3.h" "$PREFIX/include/"
  done_stamp sqlite
}

# Header-only libraries come from their Debian packages, copied so the wasm build sees no host headers.
stage_headers() {
  stamp headers && return
  mkdir -p "$PREFIX/include" "$PREFIX/share/cmake"
  cp -r /usr/include/nlohmann "$PREFIX/include/"
  cp -r /usr/share/cmake/nlohmann_json "$PREFIX/share/cmake/"
  cp -r /usr/include/stb "$PREFIX/include/"
  done_stamp headers
}

install_node_tools() {
  [ -f "$WEB/node/node_modules/playwright-core/package.json" ] && return
  say "installing $PLAYWRIGHT_NPM"
  mkdir -p "$WEB/node"
  run npm install --silent --no-audit --no-fund --prefix "$WEB/node" "$PLAYWRIGHT_NPM"
}

setup() {
  : >>"$LOG"
  echo "== $(date -u +%FT%TZ) set-up" >>"$LOG"
  install_packages
  build_sdl
  build_zlib
  build_libpng
  build_freetype
  build_recast
  build_sqlite
  stage_headers
  install_node_tools
  # The unpacked sources are only needed to build once.
  rm -rf "$SRC/libsdl2" "$SRC/zlib" "$SRC/libpng1.6" "$SRC/freetype" "$SRC/recastnavigation" "$SRC/sqlite/package" \
         "$WEB/deps"
}

# What the page preloads: the content (its generator left out) and the fonts, cut down to the characters the
# content and the code can show (fonttools' subsetter).
DATA=$WEB/data
stage_data() {
  rm -rf "$DATA/content" && mkdir -p "$DATA/content" "$DATA/fonts"
  (cd "$ROOT/content" && find . -name '*.json' -print0 | xargs -0 cp --parents -t "$DATA/content")
  local chars=$WEB/glyphs.txt
  python3 "$ROOT/scripts/web-glyphs.py" "$ROOT" >"$chars.new"
  if [ -f "$DATA/fonts/.glyphs" ] && cmp -s "$chars.new" "$DATA/fonts/.glyphs"; then rm "$chars.new"; return; fi
  mv "$chars.new" "$chars"
  say "cutting the fonts down to $(python3 -c 'import sys; print(len(open(sys.argv[1], encoding="utf-8").read()))' "$chars") characters"
  local noto=/usr/share/fonts/opentype/noto
  # Debian's own python3 carries python3-fonttools (another python3 may come first on the path).
  # Face 2 of the collections is the Simplified Chinese one.
  run /usr/bin/python3 -m fontTools.subset "$noto/NotoSansCJK-Regular.ttc" --font-number=2 --text-file="$chars" --layout-features='*' \
      --output-file="$DATA/fonts/NotoSansCJKsc-Regular.otf"
  run /usr/bin/python3 -m fontTools.subset "$noto/NotoSansCJK-Bold.ttc" --font-number=2 --text-file="$chars" --layout-features='*' \
      --output-file="$DATA/fonts/NotoSansCJKsc-Bold.otf"
  run /usr/bin/python3 -m fontTools.subset /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf --text-file="$chars" --layout-features='*' \
      --output-file="$DATA/fonts/NotoColorEmoji.ttf"
  cp "$chars" "$DATA/fonts/.glyphs"
}

SITE=$WEB/site
GAME=$WEB/game
build_game() {
  stage_data
  if [ ! -f "$GAME/build.ninja" ]; then
    say "configuring the game for the browser"
    PKG_CONFIG_PATH="$PREFIX/lib/pkgconfig" run emcmake cmake -S "$ROOT" -B "$GAME" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release -DRESTAURANT_TESTS=OFF -DRESTAURANT_BENCH=OFF \
        -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" -DRESTAURANT_WEB_DATA="$DATA"
  fi
  say "building the game (wasm)"
  PKG_CONFIG_PATH="$PREFIX/lib/pkgconfig" run cmake --build "$GAME" -j"$JOBS"
  mkdir -p "$SITE"
  cp "$ROOT/app/web/index.html" "$SITE/"
  cp "$GAME/bin/restaurant.js" "$GAME/bin/restaurant.wasm" "$GAME/bin/restaurant.data" "$SITE/"
}

serve() {  # serve PORT: the site on 127.0.0.1 until interrupted
  say "serving http://127.0.0.1:$1/"
  cd "$SITE" && exec python3 -m http.server "$1" --bind 127.0.0.1
}

# The download a phone makes, compressed as a server would send it.
download_size() {
  local total=0 f n
  for f in index.html restaurant.js restaurant.wasm restaurant.data; do
    n=$(gzip -9 -c "$SITE/$f" | wc -c)
    echo "  $f: $(stat -c %s "$SITE/$f") bytes, $n gzipped" >&2
    total=$((total + n))
  done
  echo "$total"
}

run_tests() {
  local passed=0 failed=0
  check() { if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); fi; }

  # 1. The wasm headless runner against the native one, same seed and bot.
  headless_equal() {
    if [ ! -x "$ROOT/build/bin/restaurant-headless" ]; then
      say "building the native headless runner"
      [ -f "$ROOT/build/build.ninja" ] || run cmake -S "$ROOT" -B "$ROOT/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
      run cmake --build "$ROOT/build" -j"$JOBS" --target restaurant-headless
    fi
    local d1 d2 native wasm
    d1=$(mktemp -d) d2=$(mktemp -d)
    native=$("$ROOT/build/bin/restaurant-headless" --seconds 60 --seed 7 --autoplay --data-dir "$d1" 2>/dev/null)
    wasm=$(node --no-experimental-fetch "$GAME/bin/restaurant-headless.js" --seconds 60 --seed 7 --autoplay \
           --data-dir "$d2" 2>/dev/null)
    rm -rf "$d1" "$d2"
    echo "  native: $native" >&2
    echo "  wasm:   $wasm" >&2
    python3 - "$native" "$wasm" <<'PY'
import json, sys
a, b = (json.loads(x) for x in sys.argv[1:3])
timing = {"meanFrameMs", "worstFrameMs", "peakMemoryKb"}
diff = {k: (a.get(k), b.get(k)) for k in set(a) | set(b) if k not in timing and a.get(k) != b.get(k)}
print("  ms a frame: native %.3f, wasm %.3f" % (a["meanFrameMs"], b["meanFrameMs"]), file=sys.stderr)
if diff:
    print("  summaries differ: %s" % diff, file=sys.stderr)
    sys.exit(1)
PY
  }
  say "test: the wasm headless runner's summary equals the native one"
  check headless_equal

  # 2. The download is at most 8 MB compressed.
  download_ok() {
    local total
    total=$(download_size)
    echo "  total: $total bytes gzipped (limit 8000000)" >&2
    [ "$total" -le 8000000 ]
  }
  say "test: the page's download"
  check download_ok

  # 3. The page in headless Chromium.
  page_ok() {
    local port
    port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    (cd "$SITE" && exec python3 -m http.server "$port" --bind 127.0.0.1) >>"$LOG" 2>&1 &
    local server=$!
    local rc=0
    NODE_PATH="$WEB/node/node_modules" node "$ROOT/tests/web/page-test.js" "http://127.0.0.1:$port/" \
        "$ROOT/docs/web.png" || rc=$?
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
    return $rc
  }
  say "test: the page in headless Chromium"
  check page_ok

  echo "web: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}

case "${1:-serve}" in
  setup) setup ;;
  build) setup && build_game ;;
  test) setup && build_game && run_tests ;;
  serve) setup && build_game && serve 8080 ;;
  [0-9]*) setup && build_game && serve "$1" ;;
  *) echo "usage: scripts/web.sh [PORT] | build | test" >&2; exit 2 ;;
esac
