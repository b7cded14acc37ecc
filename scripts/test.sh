#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup-debian.sh"
# Tests and benchmarks on, also where scripts/play.sh configured the same build folder without them.
bash "$root/scripts/build.sh" -DTRAMIX_TESTS=ON -DTRAMIX_BENCH=ON "$@"
cd "${BUILD_DIR:-$root/build}"
ctest --output-on-failure --no-label-summary -j"$(nproc)"
