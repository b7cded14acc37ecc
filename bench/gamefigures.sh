#!/usr/bin/env bash
# The game's figures, each from the whole game as a process under its own Xvfb on Mesa's
# software renderer, set against the game's goals: start to the main menu (bench_window: with the
# splash skipped by keys, which takes at least its two pictures of a second each, and with the
# splash switched off by [game] skipsplash, the figure held against the goal), loading
# the two-year company of 30 vehicles to its first frame (bench_menus), that company on the tour
# screen at the fastest speed (frames a second, frame length and CPU time a frame, resident
# memory) and the CPU the game takes idle in the main menu and on a screen where nothing moves
# (bench_gamefigures), what a vehicle clip playing on the fleet and dealer screens costs over the
# staff and finances screens, where nothing moves (bench_gamefigures), and beside them how long
# the machine alone stalls a thread that works like a renderer's (bench_gamefigures). Needs a
# build with -DTRAMIX_BENCH=ON -DTRAMIX_TESTS=ON (the headless player makes the savegame). Takes
# about four minutes; fewer seconds on the tour screen than the minute shorten it.
#
#   bench/gamefigures.sh [seconds on the tour screen] [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=$(cd "${2:-$root/build}" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

run() {
  local program=$1 filter=$2
  [ -x "$build/bench/$program" ] || { echo "gamefigures: $build/bench/$program is not built" >&2; exit 1; }
  "$build/bench/$program" --benchmark_filter="$filter" --benchmark_out="$out/$program.json" \
    --benchmark_out_format=json
}
run bench_window '^StartToMainMenu'
run bench_menus '^LoadTwoYearGame'
TRAMIX_FIGURES_SECONDS=$seconds run bench_gamefigures .

python3 - "$out" "$seconds" <<'PY'
import json, os, sys
out, seconds = sys.argv[1], sys.argv[2]
rows = {}
for name in os.listdir(out):
    for row in json.load(open(os.path.join(out, name)))["benchmarks"]:
        if "error_message" in row:
            print(f"{row['name']}: FAILED: {row['error_message']}")
            continue
        rows[row["name"].split("/")[0]] = row

def seconds_of(row):
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[row["time_unit"]]
    return row["real_time"] * scale

def verdict(ok):
    return "holds" if ok else "MISSED"

print(f"\nThe game's figures (the tour screen for {seconds} s)")
if "StartToMainMenu" in rows:
    print(f"start to main menu, splash skipped by keys: {seconds_of(rows['StartToMainMenu']):6.2f} s"
          "     at least the splash's two pictures of 1 s")
if "StartToMainMenuWithoutSplash" in rows:
    start = seconds_of(rows["StartToMainMenuWithoutSplash"])
    print(f"start to main menu without splash:          {start:6.2f} s     goal under 1.5 s: {verdict(start < 1.5)}")
if "LoadTwoYearGame" in rows:
    print(f"loading to the first frame:    {seconds_of(rows['LoadTwoYearGame']):6.2f} s")
tour = rows.get("TourScreenAtFastestSpeed")
if tour:
    hold = tour["fps"] >= 59.5 and tour["frame_ms_worst"] <= 33.0
    print(f"tour screen, fastest speed:    {tour['fps']:6.1f} fps   goal 60 fps, worst frame within 33 ms: "
          f"{verdict(hold)}")
    print(f"  frame length median / worst: {tour['frame_ms_median']:6.1f} / {tour['frame_ms_worst']:.1f} ms"
          f"   ({tour['frames_over_33ms']:.0f} frames over 33 ms)")
    print(f"  CPU a frame median / worst:  {tour['cpu_ms_median']:6.1f} / {tour['cpu_ms_worst']:.1f} ms")
    print(f"  cores:                       {tour['cores']:6.2f}")
    print(f"  resident memory VmRSS / VmHWM: {tour['VmRSS_MB']:.0f} / {tour['VmHWM_MB']:.0f} MB   goal under 300 MB: "
          f"{verdict(tour['VmHWM_MB'] < 300)}")
stalls = rows.get("MachineStalls")
if stalls:
    print(f"  the machine alone, a thread on every core working like a renderer's: worst stall "
          f"{stalls['stall_ms_worst']:.1f} ms, {stalls['stalls_over_16ms']:.0f} stalls over 16 ms"
          + (f" (the game's worst frame is {tour['frame_ms_worst'] - 1000.0 / 60.0:.1f} ms over a frame)" if tour else ""))
for name, what in (("IdleMainMenu", "idle in the main menu:"), ("IdleStatement", "idle on the statement:")):
    row = rows.get(name)
    if row:
        print(f"{what:30} {row['cores']:6.2f} cores ({row['fps']:.1f} frames drawn a second)   goal under half a core: "
              f"{verdict(row['cores'] < 0.5)}")
clips = rows.get("ClipScreens")
if clips:
    print("with the mouse still, cores:   " + "   ".join(f"{name} {clips['cores_' + name]:.2f}"
                                                      for name in ("staff", "finances", "fleet", "dealer")))
    print(f"  a playing clip over a still screen: {clips['clip_over_still']:+.2f} cores   goal within 0.25: "
          f"{verdict(clips['clip_over_still'] <= 0.25)}")
print(f"(machine load average at the end: {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores)")
PY
