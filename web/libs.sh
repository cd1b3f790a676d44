#!/usr/bin/env bash
# Builds the libraries of the web build with Emscripten from Debian's source packages (web/libs.lock:
# pinned versions, checked .dsc sums) into a cache outside the checkout, once per lock file, script
# and compiler: ~/.cache/koikoi-web/<key>/prefix. Prints that prefix on its last line. A library that
# was built stays built when a later one fails; raise `recipe` when a change here must rebuild all.
# Usage: web/libs.sh [-j N]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
jobs="${KOIKOI_JOBS:-6}"
[[ "${1:-}" == "-j" ]] && jobs="$2"

recipe=2
emver="$(emcc --version | head -1)"
key="$(cat "$here/libs.lock" <(echo "$emver recipe $recipe") | sha256sum | cut -c1-16)"
root="${KOIKOI_WEB_CACHE:-$HOME/.cache/koikoi-web}/$key"
prefix="$root/prefix"
if [[ -f "$root/done" ]]; then
  echo "$prefix"
  exit 0
fi
mkdir -p "$root/src" "$root/build" "$root/stamps" "$root/logs" "$prefix"
echo "web/libs: building the libraries into $root (logs: $root/logs)" >&2

# Every object shares the memory of the worker threads: compiled with -pthread.
export CFLAGS="-O2 -pthread"
export CXXFLAGS="-O2 -pthread"
export LDFLAGS="-pthread"
# -O2 only in the Release flags: CMake's configure checks (hundreds for SDL2, each an emcc link) then
# link without the optimiser, about a third faster.
cmake_common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_C_FLAGS=-pthread -DCMAKE_CXX_FLAGS=-pthread -DCMAKE_EXE_LINKER_FLAGS=-pthread
  -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG")
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"

# Fetches and unpacks one source package; apt checks the .dsc against the signed index, we check it
# against the lock, and dpkg-source checks the tarballs against the .dsc.
fetch() {
  local name="$1" line version sum dsc dir
  line="$(grep -E "^$name[[:space:]]" "$here/libs.lock")"
  version="$(awk '{print $2}' <<<"$line")"
  sum="$(awk '{print $3}' <<<"$line")"
  dsc="${name}_${version#*:}.dsc"
  local get="$root/src/$name.get"
  mkdir -p "$get"
  (cd "$get" && apt-get source -qq --download-only "$name=$version" >>"$log" 2>&1) || {
    echo "web/libs: cannot fetch the source of $name $version (is the deb-src entry there, or was the" \
         "version replaced? then update web/libs.lock)" | tee -a "$log" >&2
    exit 1
  }
  if [[ "$(sha256sum "$get/$dsc" | cut -d' ' -f1)" != "$sum" ]]; then
    echo "web/libs: $dsc does not have the sum in web/libs.lock" | tee -a "$log" >&2
    exit 1
  fi
  dir="$root/src/$name"
  rm -rf "$dir"
  (cd "$get" && dpkg-source --require-strong-checksums -x "$dsc" "$dir" >>"$log" 2>&1)
  echo "$dir"
}

build_cmake() {  # name source-dir cmake-args...
  local name="$1" src="$2"
  shift 2
  [[ -d "$src" ]] || return 1
  { emcmake cmake -S "$src" -B "$root/build/$name" "${cmake_common[@]}" "$@" \
    && cmake --build "$root/build/$name" -j "$jobs" && cmake --install "$root/build/$name"; } >>"$log" 2>&1
}

# Each library once, with its own log; a stamp marks it built. The libraries of a wave are built at
# the same time (their configure steps are long and serial), each wave needing only those before it.
build_one() {
  [[ -f "$root/stamps/$1" ]] && return 0
  log="$root/logs/$1.log"
  : >"$log"
  echo "web/libs: $1" >&2
  "$1"
  touch "$root/stamps/$1"
}

wave() {
  local name pids=() names=() failed=0 i
  for name in "$@"; do
    ( build_one "$name" ) &
    pids+=($!) names+=("$name")
  done
  for i in "${!pids[@]}"; do
    if ! wait "${pids[$i]}"; then
      echo "web/libs: ${names[$i]} failed; the end of $root/logs/${names[$i]}.log:" >&2
      tail -30 "$root/logs/${names[$i]}.log" >&2
      failed=1
    fi
  done
  [[ $failed -eq 0 ]] || exit 1
}

zlib() {
  local src; src="$(fetch zlib)"
  (cd "$src" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j "$jobs" libz.a \
    && emmake make install) >>"$log" 2>&1
}

sdl2() {
  build_cmake sdl2 "$(fetch libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=ON \
    -DSDL_PTHREADS=ON -DSDL_ATOMIC=ON
}

freetype() {
  build_cmake freetype "$(fetch freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON
}

sdl2_ttf() {
  build_cmake sdl2_ttf "$(fetch libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
}

# PNG through stb_image (loading) and miniz (saving), both in SDL2_image's source: no libpng.
sdl2_image() {
  local off=() f
  for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do off+=("-DSDL2IMAGE_$f=OFF"); done
  build_cmake sdl2_image "$(fetch libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON "${off[@]}"
}

# Ogg Vorbis through stb_vorbis (in SDL2_mixer's source) and WAV; nothing else is played.
sdl2_mixer() {
  build_cmake sdl2_mixer "$(fetch libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF
}

# SQLite: the amalgamation is generated by the host (tclsh), then compiled with emcc.
sqlite3() {
  local src; src="$(fetch sqlite3)"
  mkdir -p "$root/build/sqlite3"
  (cd "$root/build/sqlite3" && env -u CFLAGS -u CXXFLAGS -u LDFLAGS "$src/configure" --disable-tcl \
    && make -j "$jobs" sqlite3.c \
    && emcc $CFLAGS -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=1 -c sqlite3.c -o sqlite3.o \
    && emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o \
    && cp sqlite3.h sqlite3ext.h "$prefix/include/") >>"$log" 2>&1
}

# OpenSSL: libcrypto only (the save cipher and Base64 use EVP).
openssl() {
  local src; src="$(fetch openssl)"
  (cd "$src" && ./Configure linux-generic32 no-asm no-shared no-dso no-engine no-afalgeng no-tests \
      no-ui-console no-async --prefix="$prefix" --openssldir=/ssl CC=emcc AR=emar RANLIB=emranlib \
      CFLAGS="$CFLAGS" \
    && make -j "$jobs" build_generated && make -j "$jobs" libcrypto.a \
    && cp libcrypto.a "$prefix/lib/" && cp -r include/openssl "$prefix/include/") >>"$log" 2>&1
}

nlohmann_json() {
  build_cmake nlohmann_json "$(fetch nlohmann-json3)" -DJSON_BuildTests=OFF -DJSON_Install=ON
}

# The SDL2 add-ons' CMake builds install no pkg-config files for Emscripten; the game's build reads them.
pkgconfig() {
  local name version requires
  while read -r name version requires; do
    [[ -f "$prefix/lib/pkgconfig/$name.pc" ]] && continue
    printf 'prefix=%s\nName: %s\nDescription: %s\nVersion: %s\nRequires: %s\nLibs: -L${prefix}/lib -l%s\nCflags: -I${prefix}/include/SDL2\n' \
      "$prefix" "$name" "$name" "$version" "$requires" "$name" >"$prefix/lib/pkgconfig/$name.pc"
  done <<'LIST'
SDL2_image 2.6.3 sdl2
SDL2_mixer 2.6.2 sdl2
SDL2_ttf 2.20.1 sdl2 freetype2
LIST
}

wave zlib sdl2 sqlite3 openssl nlohmann_json
wave freetype sdl2_image sdl2_mixer
wave sdl2_ttf pkgconfig

rm -rf "$root/src" "$root/build"
touch "$root/done"
echo "$prefix"
