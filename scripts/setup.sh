#!/usr/bin/env bash
# Installs what the build needs on a Debian 12 machine, builds the third-party
# libraries outside the repository, configures and builds Vantrel, and prepares
# the Wine prefix. Safe to run again: every step skips what is already done.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
build=${VANTREL_BUILD:-$repo/build}
deps=${VANTREL_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/vantrel-deps}

packages=(cmake make g++ mingw-w64 g++-mingw-w64-x86-64-posix wine wine64 xvfb fonts-wine locales
  imagemagick xdotool x11-utils dpkg-dev python3 python3-ephem python3-pil python3-numpy
  fonts-wqy-zenhei fonts-dejavu-core googletest clang libclang-rt-14-dev)

as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }

install_packages() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

generate_locale() {
  locale -a 2>/dev/null | grep -qi '^ru_RU.utf8$' && return
  as_root sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
  as_root locale-gen >/dev/null
}

# Source entries mirror the machine's own binary entries, so apt-get source
# reaches the same archive the packages came from.
enable_source_entries() {
  apt-cache showsrc libjpeg-turbo 2>/dev/null | grep -q '^Package:' && return
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    grep -hE '^deb .*debian' "$f" | sed 's/^deb /deb-src /' || true
  done | sort -u | as_root tee /etc/apt/sources.list.d/vantrel-src.list >/dev/null
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && grep -q 'debian' "$f" || continue
    sed 's/^Types: *deb$/Types: deb-src/' "$f" | as_root tee "/etc/apt/sources.list.d/vantrel-src-$(basename "$f")" >/dev/null
  done
  as_root apt-get update -qq
}

build_libjpeg() {
  [ -f "$deps/libjpeg/lib/libjpeg.a" ] && return
  enable_source_entries
  local src=$deps/src
  rm -rf "$src" && mkdir -p "$src"
  (cd "$src" && apt-get source -qq --download-only libjpeg-turbo >/dev/null && dpkg-source -x --skip-patches ./*.dsc tree >/dev/null)
  cmake -S "$src/tree" -B "$src/build" -G "Unix Makefiles" \
    -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
    -DCMAKE_INSTALL_PREFIX="$deps/libjpeg" >/dev/null
  cmake --build "$src/build" -j"$(nproc)" >/dev/null
  cmake --install "$src/build" >/dev/null
  rm -rf "$src"
}

build_program() {
  cmake -S "$repo" -B "$build" -G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DVANTREL_JPEG_PREFIX="$deps/libjpeg" >/dev/null
  # BUILD_JOBS lets developers who share a machine build with fewer jobs.
  cmake --build "$build" -j"${BUILD_JOBS:-$(nproc)}"
}

install_packages
generate_locale
build_libjpeg
build_program
bash "$repo/scripts/wine-prefix.sh" "$build/wineprefix"
bash "$repo/scripts/shell-prefix.sh" "$build/wineprefix-shell"
