#!/usr/bin/env bash
# Installs what is missing, builds everything and starts the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup-debian.sh"
bash "$root/scripts/build.sh" -DTRAMIX_TESTS=OFF -DTRAMIX_BENCH=OFF
build=${BUILD_DIR:-$root/build}
# The game reads its data folder beside it.
cd "$build"
exec ./source/tramix
