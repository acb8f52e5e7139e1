#!/usr/bin/env bash
# Installs every Debian package the game needs to build, run and test.
# Safe to run again; uses sudo when not run as root. With --web, also what
# the browser build and its tests need (scripts/web.sh).
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  # The art and the screenshots are PNG, read and written by libpng.
  libpng-dev
  libbox2d-dev nlohmann-json3-dev libsqlite3-dev
  fonts-dejavu-core librsvg2-bin
  # The text finds DejaVu Sans by name.
  libfontconfig1-dev
  # Sounds are Ogg Vorbis: the generator encodes them, the engine reads their lengths.
  libvorbis-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # Draws the libraries' link graph for docs/architecture.md (scripts/layer-graph.sh).
  graphviz
  # scripts/tidy.sh (clang-tidy and its run-clang-tidy) and scripts/check-format.sh.
  clang-tidy clang-format
  # The checks of the menu entry and the AppStream description.
  desktop-file-utils appstream
  # The Debian package: its dependencies (dpkg-shlibdeps, file) and its check.
  dpkg-dev file lintian
  # The fuzz programs (libFuzzer comes with clang's runtime libraries) and
  # the window-start test's own X server.
  clang libclang-rt-14-dev xvfb
  # Keeps apt from swapping the installed JACK library for another one.
  libjack-jackd2-dev
)
if [ "${1:-}" = --web ]; then
  # emcc (it brings node), the native step of SQLite's one-file source
  # (tclsh), and the browser the page's tests drive.
  packages+=(emscripten tcl chromium)
fi

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
