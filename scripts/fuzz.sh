#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ (or $FUZZ_BUILD_DIR) and runs each on its
# seed corpus for the given number of seconds (default 20). New inputs go to a scratch folder,
# so the corpus in the repository stays as it is.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTRAMIX_SANITIZE=fuzzer-no-link,address,undefined \
  -DTRAMIX_TESTS=OFF -DTRAMIX_BENCH=OFF -DTRAMIX_DATA=OFF > /dev/null
targets=$(cd "$root/fuzz/corpus" && ls)
for target in $targets; do
  cmake --build "$build" --target "fuzz_$target" -j"$(nproc)" > /dev/null
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for target in $targets; do
  mkdir -p "$scratch/$target"
  echo "fuzz_$target: $seconds s"
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 "$build/fuzz/fuzz_$target" \
    -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$scratch/" \
    "$scratch/$target" "$root/fuzz/corpus/$target" 2>&1 | tail -12
done
