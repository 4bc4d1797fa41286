#!/usr/bin/env bash
# Builds the web version of the game into build/web/ (index.html, motocourier.js/.wasm/.data).
#
# Installs Debian's emscripten and the browser the web tests use (scripts/web-packages.txt),
# builds the C libraries the game links from Debian's own source packages into a cached prefix
# (build/web-deps/prefix, once per library version), then builds the game against them.
# A second run with nothing changed does nothing. Serve the folder with
#   python3 -m http.server -d build/web 8000
# and open http://<this machine>:8000/ on a phone on the same network.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/setup.sh" "$root/scripts/web-packages.txt"

deps="$root/build/web-deps"
prefix="$deps/prefix"
jobs="$(nproc)"
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
# Debian's emcc runs its JS optimizer under the system node, which finds its modules here; the
# generated programs use fetch, which node 20's own fetch shadows.
export NODE_PATH=/usr/share/nodejs
export EM_NODE_JS_FLAGS="--no-experimental-fetch"
# emcmake would pass node a threads flag that node 20 refuses: the toolchain file is given
# directly, with an emulator that node accepts for CMake's try-run probes.
em_cmake=(cmake -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" "-DCMAKE_CROSSCOMPILING_EMULATOR=node;--no-experimental-fetch"
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF)

# ---- Debian source packages, through an apt configuration of our own (never the system's lists) ----
apt_dir="$deps/apt"
apt_opts=(-o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
  -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" -o Debug::NoLocking=1
  -o APT::Sandbox::User="$(id -un)")
apt_ready=0
apt_source() {  # apt_source PACKAGE: unpacks the package's source (Debian patches applied) under src/
  local pkg="$1"
  if [[ $apt_ready -eq 0 ]]; then
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
      >"$apt_dir/sources.list"
    apt-get "${apt_opts[@]}" update -qq
    apt_ready=1
  fi
  rm -rf "$deps/src/$pkg" && mkdir -p "$deps/src/$pkg"
  (cd "$deps/src/$pkg" && apt-get "${apt_opts[@]}" source -qq "$pkg" >/dev/null)
  find "$deps/src/$pkg" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

# Each library is built once per recipe: the stamp holds a digest of this script's recipe for it.
built() { [[ -f "$deps/stamps/$1" && "$(cat "$deps/stamps/$1")" == "$2" ]]; }
stamp() { mkdir -p "$deps/stamps" && echo "$2" >"$deps/stamps/$1"; }
recipe_digest() { declare -f "$1" cmake_lib | sha256sum | cut -c1-16; }

cmake_lib() {  # cmake_lib SOURCE_PACKAGE OPTIONS...: configures, builds and installs a CMake library
  local s; s="$(apt_source "$1")"
  shift
  "${em_cmake[@]}" -S "$s" -B "$s/build" "$@" >/dev/null
  cmake --build "$s/build" -j "$jobs" >/dev/null && cmake --install "$s/build" >/dev/null
}
build_sdl2() { cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF; }
build_freetype() {
  cmake_lib freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON
}
build_sdl2_ttf() { cmake_lib libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF; }
build_sdl2_mixer() {
  # The game's sounds are WAV files; Ogg Vorbis comes from the bundled stb_vorbis (the mixer
  # starts its decoder at once), every other codec stays out.
  cmake_lib libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=STB \
    -DSDL2MIXER_WAVE=ON
}
build_bullet() {
  # Single precision, as Debian builds it for the desktop, so both builds ride the same physics.
  local s; s="$(apt_source bullet)"
  "${em_cmake[@]}" -S "$s" -B "$s/build" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF >/dev/null
  local libs=(BulletSoftBody BulletDynamics BulletCollision LinearMath) l
  cmake --build "$s/build" -j "$jobs" --target "${libs[@]}" >/dev/null
  # Its install rules want the parts left out: the four libraries and their headers by hand.
  mkdir -p "$prefix/lib" "$prefix/include/bullet"
  for l in "${libs[@]}"; do cp "$s/build/src/$l/lib$l.a" "$prefix/lib/"; done
  (cd "$s/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
}
build_sodium() {
  local s; s="$(apt_source libsodium)"
  (cd "$s" && ./autogen.sh -s >/dev/null 2>&1 && emconfigure ./configure --prefix="$prefix" --host=wasm32-unknown-emscripten --disable-shared \
    --enable-static --disable-ssp --disable-asm --without-pthreads >/dev/null &&
    emmake make -j "$jobs" >/dev/null && emmake make install >/dev/null)
}
build_xz() {
  # configure cannot run its byte-order probe in a cross build: WebAssembly is little-endian.
  local s; s="$(apt_source xz-utils)"
  (cd "$s" && NODE_PATH=$NODE_PATH emconfigure ./configure --prefix="$prefix" --host=wasm32-unknown-emscripten \
    --disable-shared --enable-static --disable-xz --disable-xzdec --disable-lzmadec --disable-lzmainfo \
    --disable-scripts --disable-doc --disable-threads --disable-nls ac_cv_c_bigendian=no >/dev/null &&
    emmake make -j "$jobs" -C src/liblzma >/dev/null && emmake make -C src/liblzma install >/dev/null)
}
build_imgui() {
  # Debian's imgui is compiled into one library with its SDL2 and OpenGL 3 backends; the same here.
  local s; s="$(apt_source imgui)"
  local o="$s/obj" && mkdir -p "$o" "$prefix/include/imgui/backends" "$prefix/lib"
  local f
  for f in imgui imgui_draw imgui_tables imgui_widgets backends/imgui_impl_sdl backends/imgui_impl_opengl3; do
    em++ -O2 -std=c++17 -I"$s" -I"$prefix/include/SDL2" -c "$s/$f.cpp" -o "$o/$(basename "$f").o"
  done
  emar rcs "$prefix/lib/libimgui.a" "$o"/*.o
  cp "$s"/*.h "$prefix/include/imgui/" && cp "$s"/backends/imgui_impl_sdl.h "$s"/backends/imgui_impl_opengl3*.h \
    "$prefix/include/imgui/backends/"
}
build_header_libs() {
  # Header-only libraries come from their Debian packages as they are; stb and tinygltf, which
  # Debian ships compiled, get their implementations compiled here from the same headers.
  local inc="$prefix/include" p
  mkdir -p "$inc" "$prefix/lib" "$deps/obj"
  for p in libglm-dev nlohmann-json3-dev libtweeny-dev libspdlog-dev libfmt-dev libasio-dev libcli11-dev \
    libstb-dev libtinygltf-dev; do
    dpkg -L "$p" | grep '^/usr/include/.' | while read -r f; do
      [[ -f "$f" ]] || continue
      mkdir -p "$inc/$(dirname "${f#/usr/include/}")" && cp "$f" "$inc/${f#/usr/include/}"
    done
  done
  cat >"$deps/obj/stb.c" <<'EOF'
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
EOF
  # stb_vorbis is not here: SDL2_mixer carries its own copy, which the engine's clips use too.
  emcc -O2 -I"$inc/stb" -c "$deps/obj/stb.c" -o "$deps/obj/stb.o"
  emar rcs "$prefix/lib/libstb.a" "$deps/obj/stb.o"
  cat >"$deps/obj/tinygltf.cpp" <<'EOF'
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_INCLUDE_STB_IMAGE
#define TINYGLTF_NO_INCLUDE_STB_IMAGE_WRITE
#include <stb_image.h>
#include <stb_image_write.h>
#include <tiny_gltf.h>
EOF
  em++ -O2 -std=c++17 -I"$inc" -I"$inc/stb" -c "$deps/obj/tinygltf.cpp" -o "$deps/obj/tinygltf.o"
  emar rcs "$prefix/lib/libtinygltf.a" "$deps/obj/tinygltf.o"
}

for lib in sdl2 freetype sdl2_ttf sdl2_mixer bullet xz sodium imgui header_libs; do
  digest="$(recipe_digest "build_$lib")"
  if ! built "$lib" "$digest"; then
    echo "web: building $lib for WebAssembly"
    "build_$lib"
    stamp "$lib" "$digest"
  fi
done

# ---- the game ----
game_build="$root/build/web-build"
if [[ ! -f "$game_build/build.ninja" ]]; then
  "${em_cmake[@]}" -S "$root" -B "$game_build" -DMC_WEB_PREFIX="$prefix" -DMC_BUILD_TESTS=OFF -DMC_BUILD_BENCH=OFF \
    -DMC_WERROR=ON >/dev/null
fi
cmake --build "$game_build" -j "$jobs" --target motocourier_web
echo "web: build/web/ is ready (serve it with: python3 -m http.server -d build/web 8000)"
