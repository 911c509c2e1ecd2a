#!/usr/bin/env bash
# Builds the native fuzz targets into build/fuzz and runs them.
#   run.sh build               configure and build every target
#   run.sh TARGET SECONDS      fuzz one target (layout_parser, table_reader, description_reader,
#                              skin_options, gradient, bmp_decoder, shell_text) from its committed seeds
# A crash, a hang (10 s on one input) or a sanitizer report fails the run; the input that
# caused it is kept in build/fuzz/artifacts. New inputs found go to build/fuzz/corpus, never
# into the committed seeds.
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
"$build/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
  -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" "$corpus" "$seeds"
