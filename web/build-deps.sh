#!/usr/bin/env bash
# Builds the game's libraries for the browser with emcc from their unpacked
# Debian sources, into one install prefix:
#   web/build-deps.sh SOURCES_DIR PREFIX
# SOURCES_DIR holds what `apt-get source` unpacked (one folder per package).
# Each library is configured with only what the game uses, which keeps the
# build short on a two-core machine and the wasm small.
set -euo pipefail

sources="$(cd "$1" && pwd)"
mkdir -p "$2"
prefix="$(cd "$2" && pwd)"
jobs="$(nproc)"
work="$sources/.build"
mkdir -p "$work"

# Nothing here may pick up the machine's own libraries or their .pc files.
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" PKG_CONFIG_PATH=
cflags="-O2"

source_of() {
  local found=("$sources/$1"-[0-9]*/)
  [ -d "${found[0]}" ] || { echo "web/build-deps.sh: no unpacked source of $1 in $sources" >&2; exit 1; }
  echo "${found[0]%/}"
}

# cmake_lib PACKAGE [CMAKE OPTIONS...]: configure, build and install one
# CMake project as a static library.
cmake_lib() {
  local name="$1"
  shift
  local src
  src="$(source_of "$name")"
  echo "== $name"
  emcmake cmake -S "$src" -B "$work/$name" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY -DCMAKE_C_FLAGS_RELEASE="$cflags" -DCMAKE_CXX_FLAGS_RELEASE="$cflags" "$@" >"$work/$name.configure.log" 2>&1 ||
    { cat "$work/$name.configure.log" >&2; exit 1; }
  cmake --build "$work/$name" -j"$jobs" >"$work/$name.build.log" || { tail -50 "$work/$name.build.log" >&2; exit 1; }
  cmake --install "$work/$name" >/dev/null
}

# c_lib NAME "FLAGS" FILES...: compiles C files with emcc (in parallel) into
# PREFIX/lib/libNAME.a. SDL and its companions need no configure step for
# the browser: SDL ships its Emscripten configuration as a header, and the
# companions take theirs from defines. That skips a few hundred compiler
# checks, the bulk of the time on a small machine.
c_lib() {
  local name="$1" flags="$2"
  shift 2
  echo "== $name"
  local objects="$work/$name"
  mkdir -p "$objects"
  local file
  for file in "$@"; do echo "$file"; done |
    xargs -P "$jobs" -I{} sh -c 'emcc '"$cflags $flags"' -c "$1" -o "$2/$(echo "$1" | md5sum | cut -c1-12).o"' _ {} "$objects"
  rm -f "$prefix/lib/lib$name.a"
  emar rcs "$prefix/lib/lib$name.a" "$objects"/*.o
}
mkdir -p "$prefix/lib" "$prefix/include/SDL2"

# SDL: video, audio, events, joystick, timers and rendering through WebGL,
# with the subsystems the game never uses left out. No threads: the page runs
# without SharedArrayBuffer, so everything stays on the main thread.
sdl="$(source_of libsdl2)"
sdl_parts=(. atomic audio audio/emscripten audio/disk audio/dummy cpuinfo dynapi events file
  filesystem/emscripten joystick joystick/emscripten libm loadso/dummy locale locale/emscripten
  render render/opengles2 render/software stdlib thread thread/generic timer timer/unix
  video video/emscripten video/yuv2rgb haptic haptic/dummy sensor sensor/dummy)
sdl_files=()
for part in "${sdl_parts[@]}"; do sdl_files+=("$sdl/src/$part"/*.c); done
c_lib SDL2 "-I$sdl/include -DSDL_LOADSO_DISABLED=1 -DSDL_SENSOR_DISABLED=1 -DSDL_POWER_DISABLED=1 \
  -DSDL_MISC_DISABLED=1 -DSDL_LOCALE_DISABLED=1" "${sdl_files[@]}"
cp "$sdl"/include/*.h "$prefix/include/SDL2/"
rm -f "$prefix"/include/SDL2/SDL_test*.h

# zlib, without its gzip file functions (nobody calls them), for libpng and
# FreeType; libpng, which reads and writes the images as on the desktop,
# with the configuration it ships for builds without a configure step and
# none of its SIMD code.
zlib="$(source_of zlib)"
zlib_files=()
for file in "$zlib"/*.c; do
  case "$(basename "$file")" in gz*.c) ;; *) zlib_files+=("$file") ;; esac
done
c_lib z "" "${zlib_files[@]}"
cp "$zlib/zlib.h" "$zlib/zconf.h" "$prefix/include/"
png="$(source_of libpng1.6)"
cp "$png/scripts/pnglibconf.h.prebuilt" "$prefix/include/pnglibconf.h"
cp "$png/png.h" "$png/pngconf.h" "$prefix/include/"
png_files=()
for file in "$png"/png*.c; do
  case "$(basename "$file")" in pngtest.c) ;; *) png_files+=("$file") ;; esac
done
c_lib png16 "-I$prefix/include" "${png_files[@]}"

# FreeType over that zlib: without it, it compiles in a copy of its own,
# whose symbols clash with the real one's.
cmake_lib freetype -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
ttf="$(source_of libsdl2-ttf)"
c_lib SDL2_ttf "-I$prefix/include/SDL2 -I$prefix/include/freetype2" "$ttf/SDL_ttf.c"
cp "$ttf/SDL_ttf.h" "$prefix/include/SDL2/"

# Ogg Vorbis through stb_vorbis, nothing else.
mixer="$(source_of libsdl2-mixer)"
c_lib SDL2_mixer "-I$prefix/include/SDL2 -I$mixer/include -I$mixer/src -I$mixer/src/codecs -DMUSIC_OGG -DOGG_USE_STB" \
  "$mixer"/src/*.c "$mixer"/src/codecs/*.c
cp "$mixer/include/SDL_mixer.h" "$prefix/include/SDL2/"

# The engine reads the sounds' lengths with libvorbisfile, as on the desktop.
ogg="$(source_of libogg)"
mkdir -p "$prefix/include/ogg" "$prefix/include/vorbis"
sed -e 's/@INCLUDE_INTTYPES_H@/0/; s/@INCLUDE_STDINT_H@/1/; s/@INCLUDE_SYS_TYPES_H@/0/' \
  -e 's/@SIZE16@/int16_t/; s/@USIZE16@/uint16_t/; s/@SIZE32@/int32_t/; s/@USIZE32@/uint32_t/' \
  -e 's/@SIZE64@/int64_t/; s/@USIZE64@/uint64_t/' "$ogg/include/ogg/config_types.h.in" \
  >"$prefix/include/ogg/config_types.h"
cp "$ogg"/include/ogg/ogg.h "$ogg"/include/ogg/os_types.h "$prefix/include/ogg/"
c_lib ogg "-I$prefix/include" "$ogg"/src/*.c
vorbis="$(source_of libvorbis)"
cp "$vorbis"/include/vorbis/*.h "$prefix/include/vorbis/"
vorbis_files=()
for file in "$vorbis"/lib/*.c; do
  case "$(basename "$file")" in barkmel.c | psytune.c | tone.c | vorbisenc.c | vorbisfile.c) ;; *) vorbis_files+=("$file") ;; esac
done
c_lib vorbis "-I$prefix/include -I$vorbis/lib" "${vorbis_files[@]}"
c_lib vorbisfile "-I$prefix/include" "$vorbis/lib/vorbisfile.c"
cmake_lib box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
cmake_lib nlohmann-json3 -DJSON_BuildTests=OFF -DJSON_Install=ON

# SQLite's sources become the one-file amalgamation first (a native step
# that needs tclsh), which emcc then compiles alone.
echo "== sqlite3"
sqlite_src="$(source_of sqlite3)"
mkdir -p "$work/sqlite3"
(cd "$work/sqlite3" && "$sqlite_src/configure" --disable-tcl >configure.log && make sqlite3.c >make.log) ||
  { tail -30 "$work/sqlite3/"*.log >&2; exit 1; }
emcc $cflags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_DEPRECATED \
  -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0 -c "$work/sqlite3/sqlite3.c" -o "$work/sqlite3/sqlite3.o"
emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3/sqlite3.o"
install -m 644 "$work/sqlite3/sqlite3.h" "$work/sqlite3/sqlite3ext.h" "$prefix/include/"

rm -rf "$work"
