#!/usr/bin/env bash
# The window test with the game slowed down: the whole test (the game, its Xvfb and the tools that
# drive it) confined to two cores that two busy loops share, so that each frame takes several
# times longer. A wait that stands for the wrong event fails here on any machine.
#
#   tests/window/slow.sh [build folder] [folder for the screenshots]
#
# TRAMIX_WINDOW_SLOW_CORES names the two cores (taskset's list, e.g. "6,7"); the last two of the
# machine by default.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
last=$(($(nproc --all) - 1))
cores=${TRAMIX_WINDOW_SLOW_CORES:-$((last > 0 ? last - 1 : 0)),$last}
loops=()
stop_loops() {
  local pid
  for pid in "${loops[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap stop_loops EXIT
trap 'exit 143' TERM INT HUP
for _ in 1 2; do
  taskset -c "$cores" bash -c 'while :; do :; done' &
  loops+=($!)
done
echo "window test: slowed, on cores $cores beside ${#loops[@]} busy loops"
taskset -c "$cores" bash "$here/run.sh" "$@"
