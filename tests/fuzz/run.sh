#!/usr/bin/env bash
# Builds the native fuzz targets into build/fuzz and runs them.
#   run.sh build               configure and build every target
#   run.sh TARGET SECONDS      fuzz one target (layout_parser, table_reader, description_reader,
#                              skin_options, gradient, bmp_decoder, skin_folder, skin_picture,
#                              skin_painters, skin_title, skin_arithmetic, shell_text) from its
#                              committed seeds
# A crash, a hang (10 s on one input) or a sanitizer report fails the run; the input that
# caused it is kept in build/fuzz/artifacts. New inputs found go to build/fuzz/corpus, never
# into the committed seeds. The skin targets also fail on one input that runs longer than a
# second or takes more memory than a skin may (a freeze or a picture bomb), and the folder
# skin's inputs grow to hundreds of kilobytes, as a skin with tens of thousands of keys does.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
build=${VANTREL_FUZZ_BUILD:-$repo/build/fuzz}

if [ "$1" = build ]; then
  cmake -S "$here" -B "$build" -G "Unix Makefiles" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug >/dev/null
  cmake --build "$build" -j4
  exit
fi

target=$1 seconds=$2
seeds=$here/corpus/$target
corpus=$build/corpus/$target
mkdir -p "$corpus" "$build/artifacts"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
limits=(-timeout=10 -rss_limit_mb=2048 -max_len=8192)
case $target in
skin_options) ;;
skin_folder) limits=(-timeout=1 -rss_limit_mb=768 -malloc_limit_mb=256 -max_len=524288) ;;
skin_*) limits=(-timeout=1 -rss_limit_mb=768 -malloc_limit_mb=256 -max_len=65536) ;;
esac
"$build/${target}_fuzz" -max_total_time="$seconds" "${limits[@]}" \
  -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" "$corpus" "$seeds"
