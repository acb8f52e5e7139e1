#!/usr/bin/env bash
# Builds the game for the browser into build-web/ (index.html, brickbreaker.js,
# .wasm and the content package brickbreaker.data):
#   scripts/web.sh            build
#   scripts/web.sh --serve    build, then serve it on localhost (Ctrl-C stops)
# The libraries are Debian's own sources (apt-get source through an apt
# configuration of our own; /etc/apt is left alone), built once with emcc
# into a cache outside the tree and reused while their versions stay.
# BB_NATIVE_BUILD names a native build folder whose content to package
# (default: build-web/host, a native build made here for its content).
set -euo pipefail
cd "$(dirname "$0")/.."

serve=0
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --serve) serve=1 ;;
    --port) port="$2"; shift ;;
    *) echo "usage: scripts/web.sh [--serve [--port N]]" >&2; exit 2 ;;
  esac
  shift
done

scripts/setup.sh --web
# Debian's emscripten finds its JavaScript modules (acorn) there.
export NODE_PATH=/usr/share/nodejs
jobs="$(nproc)"

# The source packages of the libraries the native build uses, at the
# versions installed, so the browser runs what the desktop tests.
libraries=(libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev zlib1g-dev libfreetype-dev libbox2d-dev
  libsqlite3-dev nlohmann-json3-dev libogg-dev libvorbis-dev)
sources=()
for p in "${libraries[@]}"; do
  sources+=("$(dpkg-query -W -f='${source:Package}=${source:Version}' "$p")")
done
key="$( (printf '%s\n' "${sources[@]}"; cat web/build-deps.sh; emcc --version | head -1) | sha256sum | cut -c1-16)"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/brickbreaker-web"
deps="$cache/deps-$key"

if [ ! -f "$deps/complete" ]; then
  echo "Building the web libraries into $deps"
  apt_dir="$cache/apt"
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts"
  # deb-src lines for the Debian mirrors apt already uses (any format of
  # sources file: apt-cache policy lists them all the same way).
  apt-cache policy | awk '
    /^ *[0-9]+ [a-z]+:\/\// { uri = $2; n = split($3, where, "/"); getline
      if ($0 ~ /o=Debian,/ && n == 2) print "deb-src " uri " " where[1] " " where[2] }' | sort -u \
    >"$apt_dir/sources.list"
  [ -s "$apt_dir/sources.list" ] || { echo "scripts/web.sh: apt uses no Debian mirror to take sources from" >&2; exit 1; }
  apt_options=(-o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts="$apt_dir/parts"
    -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" -o Debug::NoLocking=1)
  if [ "$(id -u)" -eq 0 ]; then apt_options+=(-o APT::Sandbox::User=root); fi
  apt-get "${apt_options[@]}" -qq update
  # NAME=VERSION into the current folder; prints the NAME=VERSION it got.
  # A security update takes the version it replaces off the mirrors, so an
  # installed package can be older than any source left: then the newest
  # source of the package that can still be had is built, and named.
  fetch_source() {
    local name="${1%%=*}" version="${1#*=}" other
    if apt-get "${apt_options[@]}" -qq source "$1" >>fetch.log 2>&1; then
      echo "$1"
      return 0
    fi
    for other in $(apt-cache "${apt_options[@]}" showsrc "$name" | awk '/^Version:/ { print $2 }' | sort -uVr); do
      [ "$other" != "$version" ] || continue
      if apt-get "${apt_options[@]}" -qq source "$name=$other" >>fetch.log 2>&1; then
        echo "scripts/web.sh: no source of $name $version on the mirrors; building $other instead" >&2
        echo "$name=$other"
        return 0
      fi
    done
    return 1
  }
  work="$cache/work-$key"
  rm -rf "$work" "$deps"
  mkdir -p "$work"
  built=()
  for source in "${sources[@]}"; do
    built+=("$(cd "$work" && fetch_source "$source")") || { cat "$work/fetch.log" >&2; exit 1; }
  done
  web/build-deps.sh "$work" "$deps/prefix"
  rm -rf "$work"
  # What was built, for whoever wonders what the page runs.
  printf '%s\n' "${built[@]}" >"$deps/complete"
fi

# The content (scenes, rasterised art, synthesised sounds, the levels'
# pictures that the native program renders) is made natively; only the
# program is built with emcc.
native="${BB_NATIVE_BUILD:-build-web/host}"
if [ -z "${BB_NATIVE_BUILD:-}" ]; then
  cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release -DBB_TESTS=OFF -DBB_BENCH=OFF >/dev/null
  cmake --build "$native" -j"$jobs" --target content_files content_art content_sounds content_screenshots \
    content_legacy_screenshots
fi

emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DBB_TESTS=OFF -DBB_BENCH=OFF \
  -DBB_WEB_DEPS="$deps/prefix" -DBB_WEB_CONTENT="$(cd "$native" && pwd)/content" >/dev/null
cmake --build build-web -j"$jobs"
# What a player downloads (the server may send the .wasm gzipped).
printf 'build-web: brickbreaker.wasm %s bytes (%s gzipped), brickbreaker.data %s bytes\n' \
  "$(stat -c %s build-web/brickbreaker.wasm)" "$(gzip -9c build-web/brickbreaker.wasm | wc -c)" \
  "$(stat -c %s build-web/brickbreaker.data)"

if [ "$serve" = 1 ]; then
  exec node web/serve.mjs build-web "$port"
fi
