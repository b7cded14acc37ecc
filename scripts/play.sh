#!/usr/bin/env bash
# Installs what is missing, builds everything and starts the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup-debian.sh"
bash "$root/scripts/build.sh" -DTRAMIX_TESTS=OFF -DTRAMIX_BENCH=OFF
build=${BUILD_DIR:-$root/build}
# Until the game shell exists, the framework demo is what runs.
if [ -x "$build/source/game" ]; then
  exec "$build/source/game"
elif [ -x "$build/source/framework_demo" ]; then
  exec "$build/source/framework_demo"
else
  echo "Built everything in $build; there is no program to start yet."
fi
