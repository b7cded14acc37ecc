#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ (or $FUZZ_BUILD_DIR) and runs each on its
# seed corpus for the given number of seconds (default 20); further arguments go to CMake.
# New inputs go to a scratch folder, so the corpus in the repository stays as it is. An input
# that crashes, leaks or hangs a target is kept in the build's artifacts/<target>/ folder (the
# log names it and how to replay it), and the script fails once every target has run.
# FUZZ_SEED fixes libFuzzer's seed, so that a run explores the same inputs on every machine (a
# slower one explores a prefix of them); unset, each run explores new ones.
# fuzz_savegameplay plays real games and so needs a data build: that of the gcc build in build/
# (the README's build), or of the build folder FUZZ_DATA_BUILD names.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
shift || true
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
data=${FUZZ_DATA_BUILD:-$root/build}
if [ ! -d "$data/stage/db" ]; then
  echo "fuzz.sh: no data build in $data (build the game there first, or name one in FUZZ_DATA_BUILD)" >&2
  exit 1
fi
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTRAMIX_SANITIZE=fuzzer-no-link,address,undefined \
  -DTRAMIX_TESTS=OFF -DTRAMIX_BENCH=OFF -DTRAMIX_DATA=OFF -DTRAMIX_PREBUILT_DATA="$data" "$@" > /dev/null
targets=$(cd "$root/fuzz/corpus" && ls)
cmake --build "$build" -j"$(nproc)" $(for target in $targets; do echo --target "fuzz_$target"; done) \
  > /dev/null
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=()
for target in $targets; do
  artifacts=$build/artifacts/$target
  rm -rf "$artifacts"
  mkdir -p "$scratch/$target" "$artifacts"
  echo "fuzz_$target: $seconds s"
  # An input that takes more than 10 s is a hang, reported like a crash.
  if UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 "$build/fuzz/fuzz_$target" \
      ${FUZZ_SEED:+-seed="$FUZZ_SEED"} -max_total_time="$seconds" -timeout=10 -print_final_stats=1 -artifact_prefix="$artifacts/" \
      "$scratch/$target" "$root/fuzz/corpus/$target" > "$artifacts/log" 2>&1; then
    tail -12 "$artifacts/log"
    rm -rf "$artifacts"
  else
    tail -60 "$artifacts/log"
    echo "FINDING in fuzz_$target; its full log and input are in $artifacts:"
    for input in "$artifacts"/*; do
      [ "$input" = "$artifacts/log" ] || echo "  replay: $build/fuzz/fuzz_$target $input"
    done
    failed+=("fuzz_$target")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzzing found faults in: ${failed[*]} (inputs under $build/artifacts/)"
  exit 1
fi
