#!/usr/bin/env bash
# The game in a real window: starts its own Xvfb (-noreset, German keymap), runs the game with
# a fresh home folder, drives it with real input (xdotool: focus, move before click), takes
# screenshots through the game's own screenshot key and closes the window like a window
# manager. Checks: profile folders, log banner and renderer report, non-black screenshots,
# a second instance that ends at once without touching the first one's profile, exit code 0,
# and a start with a FIFO among the savegames.
#
#   tests/window/run.sh [build folder] [folder for the screenshots]
#
# Every wait stands for an event and waits for what the game writes once that event has fully
# happened: a game runs once its first screen is drawn ("Game running"), a screen once the frame
# that shows it is drawn ("Screen NN shown."), a map once it has drawn its whole view at rest. To
# see whether a wait stands for the wrong event, run the test with the game slowed down, each
# frame several times longer than here (CI runs it as it is):
#
#   tests/window/slow.sh [build folder] [folder for the screenshots]
#
# which confines the whole test (the game, its Xvfb and the tools that drive it) to two cores that
# two busy loops share (TRAMIX_WINDOW_SLOW_CORES="6,7" chooses them; the last two by default).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
shots=${2:-$build/window-test}
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# A journey names its step in $journey_step, and every failure then says which step it was.
fail() {
  echo "window test: FAILED: ${journey_step:+$journey_step: }$*" >&2
  if [ -f "$log" ]; then tail -20 "$log" >&2; fi
  if [ -f "$work/game.out" ]; then tail -20 "$work/game.out" >&2; fi
  exit 1
}
# Polls a condition for up to $1 tenths of a second. The test waits for what the game does by
# polling for it, never by the clock: deadlines are generous, since they cost time only when what
# is awaited never comes, and a loaded machine may take long for what does.
wait_for() {
  local tenths=$1; shift
  for ((i = 0; i < tenths; i++)); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

mkdir -p "$work/home" "$work/run" "$shots"
export HOME=$work/home XDG_RUNTIME_DIR=$work/run
# xdotool types umlauts ("Müller") only in a UTF-8 locale, which a bare machine's environment
# lacks; C.UTF-8 comes with every Debian's C library.
export LC_ALL=C.UTF-8
unset XDG_DOCUMENTS_DIR
profile="$HOME/Documents/My Games/Der Tramix 5"
log="$profile/Logs/game.txt"

# Keys repeat only after 30 s: on a loaded machine a key's release can come late, and a repeated
# key would type what no one typed.
Xvfb -noreset -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -ardelay 30000 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_for 100 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=:$(cat "$work/display")
setxkbmap de

cd "$build"
started=$(date +%s%N)
./source/tramix >"$work/game.out" 2>&1 &
game_pid=$!
wid=$(timeout 60 xdotool search --sync --name '^Der Tramix 5$' | head -1) || fail "no game window"
has_first_frame() { grep -q "First frame drawn" "$log" 2>/dev/null; }
wait_for 600 has_first_frame || fail "no frame drawn"
echo "window test: first frame seen after $(( ($(date +%s%N) - started) / 1000000 )) ms; the game's log: $(grep -m1 "First frame drawn" "$log")"

for dir in Logs Config Savegames; do
  [ -d "$profile/$dir" ] || fail "profile folder $dir missing"
done
grep -q '^+++ Log opened at ' "$log" || fail "no log banner"
grep -q '^Renderer Information:' "$log" || fail "no renderer report"
grep -q 'llvmpipe\|Mesa\|OpenGL\|NVIDIA\|AMD\|Intel' "$log" || fail "renderer report names no OpenGL renderer"

# The window names its class and has the game's icon. grep reads all of xprop's output (no -q):
# quitting early would end xprop with SIGPIPE, which pipefail counts as a failure.
xprop -id "$wid" WM_CLASS | grep '"F::MainWindow"' >/dev/null || fail "window class missing"
xprop -id "$wid" _NET_WM_ICON | grep '48 x 48' >/dev/null || fail "window icon missing"

# A second instance ends at once and leaves the first one's profile alone. The first one goes on
# writing its log meanwhile: the log only must not be opened a second time. It brings the first
# one's window to the front (here, without a window manager, the window gets the focus, which
# nothing has given it yet) and says on its terminal why no second window opens.
profile_files() { find "$profile" ! -path "$log" -printf '%p %s %T@\n' | sort | md5sum; }
before=$(profile_files)
banners=$(grep -c '^+++ Log opened at ' "$log")
[ "$(xdotool getwindowfocus 2>/dev/null)" != "$wid" ] || fail "the game's window has the focus before the second start"
timeout 10 ./source/tramix >"$work/second.out" 2>"$work/second.err" || fail "second instance exit code $?"
[ "$before" = "$(profile_files)" ] || fail "second instance touched the profile"
[ "$banners" = "$(grep -c '^+++ Log opened at ' "$log")" ] || fail "second instance wrote into the first one's log"
kill -0 "$game_pid" 2>/dev/null || fail "the first instance ended"
grep -q "Der Tramix 5 is already running; its window is brought to the front\." "$work/second.err" ||
  fail "the second instance did not say that the game runs: $(cat "$work/second.err")"
[ "$(xdotool getwindowfocus)" = "$wid" ] || fail "the second instance did not bring the game's window to the front"

count_shots() { [ "$(find "$profile/Screenshots" -name '*.png' 2>/dev/null | wc -l)" -ge "$1" ]; }
shoot() {
  xdotool key --window "$wid" Print || fail "no window for the screenshot key"
  wait_for 300 count_shots "$1" || fail "screenshot $1 missing"
}
# The game's check of its own partial drawing ([game] framecheck, on from the second start):
# every frame drawn only where it changed is drawn again whole, and at its end the game's log
# tells for each window size how many frames were drawn in parts and whether each was the same.
# Added up here by size; a frame that was not the same fails the test. A log read before (a game
# that could not write its own) is not counted again.
declare -A partial_frames=()
partial_log=""
tally_partial_frames() {
  grep -q '^framecheck=true' "$profile/Config/settings.ini" 2>/dev/null || return 0
  local stamp size frames outcome
  stamp=$(stat -c '%i %y %s' "$log" 2>/dev/null) || return 0
  [ "$stamp" != "$partial_log" ] || return 0
  partial_log=$stamp
  grep -q '^Frame check' "$log" || fail "no outcome of the frame check after $1"
  ! grep -q '^Frame check: a frame drawn in parts' "$log" ||
    fail "after $1: $(grep -m1 '^Frame check: a frame drawn in parts' "$log")"
  while read -r size frames outcome; do
    [ "$outcome" = "each the same as drawn whole." ] || fail "after $1: $frames frames drawn in parts at $size, $outcome"
    partial_frames[$size]=$((${partial_frames[$size]:-0} + frames))
  done < <(sed -n 's/^Frame check at \([0-9]*x[0-9]*\): \([0-9]*\) frames\? drawn in parts, \(.*\)$/\1 \2 \3/p' "$log")
}
# Expects the program to end, with code 0, after what $1 names.
expect_exit() {
  wait_for 300 bash -c "! kill -0 $game_pid 2>/dev/null" || fail "the program did not end after $1"
  set +e
  wait "$game_pid"
  code=$?
  set -e
  game_pid=""
  [ "$code" -eq 0 ] || fail "exit code $code after $1"
  tally_partial_frames "$1"
}
# Closes the window like a window manager; the program ($1) must end with code 0.
close_game() {
  "$build/tests/xclose" "$wid" || fail "cannot close the window"
  expect_exit "closing the window of $1"
}
# The game names each picture it takes in its log once the file is written. The screenshot key
# reaches the game after every input sent before it, and the game handles input in the order it
# comes, screens, dialogs and the console included: the picture shows what that input led to.
shots_written() { [ "$(grep -c "^Screenshot '.*' taken" "$log" 2>/dev/null)" -ge "$1" ]; }
# The next picture of the game, copied to $shots/$1.
shell_shot() {
  local n
  n=$(($(grep -c "^Screenshot '.*' taken" "$log" || true) + 1))
  xdotool key --window "$wid" Print || fail "no window for the screenshot key"
  wait_for 300 shots_written "$n" || fail "the picture $1 was not taken"
  cp "$(grep "^Screenshot '.*' taken" "$log" | sed -n "${n}p" | sed "s/^Screenshot '\(.*\)' taken\.$/\1/")" "$shots/$1"
}
# Waits until the game has handled every input sent so far and drawn a frame after it: a picture
# taken then (and thrown away).
game_sync() {
  local n
  n=$(($(grep -c "^Screenshot '.*' taken" "$log" || true) + 1))
  xdotool key --window "$wid" Print || fail "no window for the screenshot key"
  wait_for 300 shots_written "$n" || fail "the game handled no input for thirty seconds"
  rm -f "$(grep "^Screenshot '.*' taken" "$log" | sed -n "${n}p" | sed "s/^Screenshot '\(.*\)' taken\.$/\1/")"
}
# The size of the window that the places of a state are reckoned for (tests/window/places.py).
shot_size="1280 800"
# The picture $1 of the game at rest: the mouse out of the way (at $2 $3, else the bottom right
# corner, where no window has a tooltip), every input handled, and then the window's picture the
# same for 0.6 s but for what moves by itself in the state $4 (a screen's number or a menu, see
# places.py; the clock and the videos): fades, glides and pictures loaded on the side have ended.
still_shot() {
  xdotool mousemove --window "$wid" "${2:-1275}" "${3:-795}"
  game_settle "${4:-menu}"
  shell_shot "$1"
}
# Whether every map window shown has drawn a frame at rest since it last moved or loaded tiles:
# each logs when it starts to and when it has drawn its whole view again.
maps_at_rest() {
  sed -n "s/^Map window '\([^']*\)' \(moves\|at rest\|hidden\).*/\1 \2/p" "$log" 2>/dev/null |
    awk '{ last[$1] = $2 } END { for (map in last) if (last[map] == "moves") exit 1 }'
}
# Waits until the game has handled every input and its picture has come to rest but for what
# moves by itself in the state $1: the maps have said that they are at rest (a picture unchanged
# for a while is no proof where tiles load slowly), and then the picture stays the same.
game_settle() {
  game_sync
  wait_for 600 maps_at_rest || fail "a map did not come to rest: $(grep "^Map window " "$log" | tail -3)"
  # shellcheck disable=SC2046
  "$build/tests/stillcheck" settle "$wid" 600 $(python3 "$root/tests/window/places.py" $shot_size moving "${1:-menu}") \
    >"$work/settle.out" || fail "the picture did not come to rest: $(cat "$work/settle.out")"
}
# Takes the picture $2 again and again until the command ($3...) finds in it what it looks for,
# for up to $1 pictures: for what the game shows while its time runs.
shot_until() {
  local tries=$1 name=$2
  shift 2
  for ((try = 0; try < tries; try++)); do
    shell_shot "$name"
    if "$@"; then return 0; fi
    sleep 0.2
  done
  return 1
}
# Window without a window manager: focus it, and always move before a click.
xdotool windowfocus --sync "$wid" || fail "cannot focus the window"
# The splash: the studio's mark, then (a key after its first second) the title picture; keys
# pressed until the loading state has handed over to the menu.
entered() { grep "State '$1' entered." "$log" >/dev/null 2>&1; }
# Whether the log holds at least $2 lines that match $1.
logged_times() { [ "$(grep -c "$1" "$log" 2>/dev/null)" -ge "$2" ]; }
# Runs the command ($3...), a key or a click, and waits until the game has logged one more line
# that matches $1; else fails naming what ($2) did not come.
after_logged() {
  local pattern=$1 what=$2 before
  shift 2
  before=$(grep -c "$pattern" "$log" || true)
  "$@"
  wait_for 300 logged_times "$pattern" $((before + 1)) || fail "$what did not come after: $*"
}
# Runs the command ($2...), a key or a click, and waits until the game has entered the state $1
# once more: the game changes its state in the frame after the input.
enter_state() {
  local state=$1
  shift
  after_logged "State '$state' entered." "the state $state" "$@"
}
# Keys until the loading state has handed over to the menu; a key cuts the splash's pictures
# short, and the menu comes once the loading is done.
skip_to_menu() {
  for ((k = 0; k < 300; k++)); do
    entered MainMenu && return 0
    xdotool key --window "$wid" space
    sleep 0.3
  done
  return 1
}
splash_shown() { grep -q "^Splash picture $1 of 2 shown\.$" "$log"; }
# xdotool waits 100 ms after a click unless told otherwise; the test waits for the game instead:
# the click handled and a frame drawn after it. Two clicks at one place within the GUI library's
# multi-click time (a third of a second of the game's own, which the test cannot see) would make a
# double click: a click where the last one was comes 0.4 s after it.
last_click=""
click_at() {
  [ "$1 $2" != "$last_click" ] || sleep 0.4
  xdotool mousemove --window "$wid" "$1" "$2" click --delay 0 1 || fail "cannot click"
  game_sync
  last_click="$1 $2"
}
wait_for 300 entered Splash || fail "no splash"
wait_for 300 splash_shown 1 || fail "no studio's mark on the splash"
shell_shot screenshot-1.png
# The title picture: a key cuts the studio's mark short once its first second has passed, which
# the test cannot see, so a key every 0.3 s until the game shows the title.
for ((k = 0; k < 100; k++)); do
  splash_shown 2 && break
  xdotool key --window "$wid" space
  sleep 0.3
done
splash_shown 2 || fail "no title picture on the splash after the keys"
shell_shot screenshot-2.png
skip_to_menu || fail "the splash and loading did not end in the menu"
entered Loading || fail "no loading state"
still_shot screenshot-3.png 1000 700
# The menu's last entry asks whether to end the program; Backspace answers No.
click_at 640 466
shell_shot screenshot-4.png
xdotool key --window "$wid" BackSpace || fail "the game ended after the dialog"
game_sync

for ((n = 1; n <= 4; n++)); do
  file=$shots/screenshot-$n.png
  python3 - "$file" <<'PY' || fail "screenshot $file is black or unreadable"
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n'
pos, idat, width, height = 8, b'', 0, 0
while pos < len(data):
    length, kind = struct.unpack('>I4s', data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    if kind == b'IHDR':
        width, height = struct.unpack('>II', body[:8])
    elif kind == b'IDAT':
        idat += body
    pos += 12 + length
raw = zlib.decompress(idat)
assert width > 0 and height > 0
# Any non-zero colour byte beyond the filter bytes: the picture is not black.
sys.exit(0 if raw.count(0) < len(raw) - height else 1)
PY
done

kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its window was closed"
close_game "the game"
# From here on the game checks its partial drawing; the first start has made the profile itself.
[ -f "$profile/Config/settings.ini" ] || cp "$build/data/profile/Config/settings.ini" "$profile/Config/settings.ini"
sed -i 's/^framecheck=.*/framecheck=true/' "$profile/Config/settings.ini"

# Once more, ended from the menu: its last entry, then "Ja" in the question with the mouse (the
# question's one line makes a dialog 112 pixels tall around the window's middle).
rm -f "$log"
./source/tramix >"$work/game.out" 2>&1 &
game_pid=$!
wid=$(timeout 60 xdotool search --sync --name '^Der Tramix 5$' | head -1) || fail "no game window"
wait_for 600 has_first_frame || fail "no frame drawn"
xdotool windowfocus --sync "$wid" || fail "cannot focus the window"
skip_to_menu || fail "the splash and loading did not end in the menu"
click_at 640 466
xdotool mousemove --window "$wid" 573 414 click 1 || fail "cannot click"
expect_exit "\"Ja\" in the menu's question"
# The loading screen, held after its first resource: the bar part-filled over the picture.
rm -f "$log"
before_shots=$(find "$profile/Screenshots" -name '*.png' | wc -l)
./tests/loadinghold >"$work/game.out" 2>&1 &
game_pid=$!
wid=$(timeout 60 xdotool search --sync --name '^Der Tramix 5$' | head -1) || fail "no window of the held loading"
wait_for 600 has_first_frame || fail "no frame drawn while loading"
wait_for 300 entered Loading || fail "no loading state"
xdotool windowfocus --sync "$wid" || fail "cannot focus the window"
shoot $((before_shots + 1))
latest=$(find "$profile/Screenshots" -name '*.png' -printf '%T@ %p\n' | sort -n | tail -1 | cut -d' ' -f2-)
png_complete() { tail -c 12 "$latest" | grep -a IEND >/dev/null; }
wait_for 300 png_complete || fail "the loading screenshot was not completed"
cp "$latest" "$shots/loading.png"
close_game "the held loading"
# --- Savegame folder: special files ------------------------------------------------------------
# A FIFO named like a savegame would block whoever opens it: the listing at start-up skips it,
# and the game draws and reaches its menu.
rm -f "$log"
mkfifo "$profile/Savegames/Blockade.sav"
./source/tramix >"$work/game.out" 2>&1 &
game_pid=$!
wid=$(timeout 60 xdotool search --sync --name '^Der Tramix 5$' | head -1) || fail "no game window with a FIFO among the savegames"
wait_for 600 has_first_frame || fail "no frame drawn with a FIFO among the savegames"
xdotool windowfocus --sync "$wid" || fail "cannot focus the window"
skip_to_menu || fail "no menu with a FIFO among the savegames"
close_game "the game with a FIFO among the savegames"
rm -f "$profile/Savegames/Blockade.sav"
# --- End of the savegame-folder block -----------------------------------------------------------
# The debug shell: a profile with the console, its stats, log lines and start scripts on. The
# stats show with the shell closed; the console key opens it and "help" runs.
rm -f "$log"
sed -e 's/^enabled=false/enabled=true/' -e 's/^stats=false/stats=true/' -e 's/^logging=false/logging=true/' \
  -e 's/^run_scripts=false/run_scripts=true/' -e 's/^history=0/history=5/' -e 's/^framecheck=false/framecheck=true/' \
  "$build/data/profile/Config/settings.ini" >"$profile/Config/settings.ini"
mkdir -p "$profile/Scripts"
printf '# the start script\nnosuch_command\n' >"$profile/Scripts/init.script"
rm -rf "$profile/Screenshots"
# Without dead keys the German layout's grave accent is a key of its own: the console key.
setxkbmap -layout de -variant nodeadkeys
./source/tramix >"$work/game.out" 2>&1 &
game_pid=$!
wid=$(timeout 60 xdotool search --sync --name '^Der Tramix 5$' | head -1) || fail "no game window"
wait_for 600 has_first_frame || fail "no frame drawn"
grep 'Script error on line 2' "$log" >/dev/null || fail "the init script did not run in the shell"
xdotool windowfocus --sync "$wid" || fail "cannot focus the window"
skip_to_menu || fail "the splash and loading did not end in the menu"
# The stats change with every frame: the pictures are taken as the keys leave the game.
xdotool mousemove --window "$wid" 1000 700
shell_shot shell-stats.png
xdotool key --window "$wid" grave || fail "no window for the console key"
xdotool type --window "$wid" --delay 30 help
xdotool key --window "$wid" Return
shell_shot shell-help.png
xdotool key --window "$wid" grave
game_sync
close_game "the game with the shell"
# The shell's translucent strip darkens the bottom of the window only while it is open.
blue() { python3 "$root/tests/window/pixel.py" "$shots/$1" 640 700 | cut -d' ' -f3; }
[ "$(( $(blue shell-help.png) * 2 ))" -lt "$(blue shell-stats.png)" ] || fail "the shell did not open on the console key"
# ---- Tables (widgets-grid.png) ----
# A two-year headless game's finished jobs in a grid sorted by a caption click, with a selected
# row, a cell's tooltip and both scroll bars, and a list beside it.
./tests/widgetsgrid "$root/tests/window/widgets-grid.layout" "$shots/widgets-grid.png" >"$work/widgetsgrid.out" 2>&1 ||
  fail "the table program failed: $(tail -3 "$work/widgetsgrid.out")"
pixel() { python3 "$root/tests/window/pixel.py" "$shots/widgets-grid.png" "$1" "$2"; }
# The selected row's grey, read in the cell's left margin, where no text of the game's jobs falls.
[ "$(pixel 136 170)" = "215 215 215" ] || fail "the selected row is not drawn in the selection grey"
read -r red green blue <<<"$(pixel 617 96)"
[ "$red" -gt 200 ] && [ "$green" -gt 130 ] && [ "$blue" -lt 60 ] || fail "no amber sort arrow on the sorted caption"
# ---- end of tables ----
# ---- Map (map-germany.png, map-city.png, map-tours.png, map-jobs.png, map-offer.png) ----
# A headless game's running tours on a map window: the start view of Germany, a city at the
# closest zoom with the names around it, and two running tours with their routes and vehicles;
# then a map of the job screens' size with the jobs of a tour and an offer chosen in turn and
# again, each naming its pickup and delivery, every frame drawn in parts as when drawn whole.
./tests/mapview "$root/tests/window/map-view.layout" "$shots" >"$work/mapview.out" 2>&1 ||
  fail "the map program failed: $(tail -3 "$work/mapview.out")"
# The map's picture fills its window: no black and no backdrop blue in the middle of it.
for picture in map-germany map-city map-tours map-jobs map-offer; do
  [ -s "$shots/$picture.png" ] || fail "no $picture.png"
  read -r red green blue <<<"$(python3 "$root/tests/window/pixel.py" "$shots/$picture.png" 400 600)"
  [ "$red" -gt 120 ] && [ "$green" -gt 120 ] || fail "$picture.png shows no map"
done
grep -q "mapview: .*map-city.png at zoom 1.00" "$work/mapview.out" || fail "the city is not shown at the closest zoom"
# The map writes with its own fonts and draws its own images, never the engine's stand-ins.
! grep -q "cannot be read" "$work/mapview.out" || fail "the map $(grep -m1 'cannot be read' "$work/mapview.out")"
# ---- end of map ----
# ---- Media (video-freeway.png, image-loader.png, tutorial.png) ----
# The motorway camera clip of the data build in a video window about one second in (decoded on
# the window's thread, drawn through the render barrier), a staff photo through the image loader,
# and the tutorial page of the vehicles screen.
./tests/mediashow "$build/data/video/cam_freeway.ogg" "$shots/video-freeway.png" \
  "$build/stage/gui/imagesets/staff/0000.jpg" "$shots/image-loader.png" "$shots/tutorial.png" \
  >"$work/mediashow.out" 2>&1 || fail "the media program failed: $(tail -3 "$work/mediashow.out")"
! grep -q ' 0 decoded pictures' "$work/mediashow.out" || fail "the video window showed no decoded picture"
media_pixel() { python3 "$root/tests/window/pixel.py" "$shots/$1" "$2" "$3"; }
read -r red green blue <<<"$(media_pixel video-freeway.png 640 250)"
[ "$blue" -gt 100 ] && [ "$red" -lt 60 ] || fail "no dusk sky in the video window"
read -r red green blue <<<"$(media_pixel video-freeway.png 600 400)"
[ "$red" -gt 200 ] && [ "$green" -gt 200 ] && [ "$blue" -gt 200 ] || fail "no truck in the video window"
[ "$(media_pixel image-loader.png 640 400)" != "$(media_pixel image-loader.png 490 250)" ] ||
  fail "no staff photo in its panel"
# ---- end of media ----
# ---- Controls (widgets-controls.png, widgets-diagram.png, widgets-diagram-first-week.png) ----
# An open multi-column combo box on a headless game's fleet, a plain combo box, captioned buttons
# (normal and hover), a shaped button whose hit mask is read back from its drawn surface (the
# program checks its corners), a calendar of May 2013 with marked days; then a diagram of four
# series, one rising and one falling, with a legend; then the diagram of a first week, one point
# a series.
./tests/widgetscontrols "$root/tests/window/widgets-controls.layout" "$root/tests/window/widgets-diagram.layout" \
  "$shots/widgets-controls.png" "$shots/widgets-diagram.png" "$shots/widgets-diagram-first-week.png" \
  >"$work/widgetscontrols.out" 2>&1 ||
  fail "the controls program failed: $(tail -8 "$work/widgetscontrols.out")"
controls() { python3 "$root/tests/window/pixel.py" "$shots/widgets-controls.png" "$1" "$2"; }
chart() { python3 "$root/tests/window/pixel.py" "$shots/widgets-diagram.png" "$1" "$2"; }
# The rising series (orange) starts low on the left and ends high on the right, the falling one
# (yellow) the other way round: the curves are not upside down. At its start (value 2, y = 70 +
# 508 - 46) the curve is cut vertically, under 7 pixels high: 8 pixels above lies the chart.
orange() { read -r red green blue <<<"$(chart "$1" "$2")"; [ "$red" -gt 200 ] && [ "$green" -gt 130 ] && [ "$green" -lt 200 ] && [ "$blue" -lt 110 ]; }
yellow() { read -r red green blue <<<"$(chart "$1" "$2")"; [ "$red" -gt 200 ] && [ "$green" -gt 200 ] && [ "$blue" -lt 90 ]; }
orange 124 532 || fail "the rising series does not start low on the left"
orange 919 129 || fail "the rising series does not end high on the right"
yellow 124 120 || fail "the falling series does not start high on the left"
yellow 919 521 || fail "the falling series does not end low on the right"
read -r red green blue <<<"$(chart 124 524)"
[ "$blue" -gt "$red" ] || fail "the curve is thicker than its 6 pixels at its start"
# A single point is a marker centred on the chart's left edge (x 122): the three values 0, 5 and
# 15 show left of the axis as well, where a 6-pixel square starting on the axis would leave the
# chart's blue.
first() { python3 "$root/tests/window/pixel.py" "$shots/widgets-diagram-first-week.png" "$1" "$2"; }
read -r red green blue <<<"$(first 117 572)"
[ "$red" -gt 200 ] && [ "$green" -gt 130 ] && [ "$green" -lt 200 ] && [ "$blue" -lt 110 ] || fail "no marker of the first week's 0"
read -r red green blue <<<"$(first 117 463)"
[ "$red" -gt 200 ] && [ "$green" -gt 200 ] && [ "$blue" -lt 90 ] || fail "no marker of the first week's 5"
read -r red green blue <<<"$(first 117 233)"
[ "$green" -gt "$red" ] && [ "$green" -gt "$blue" ] || fail "no marker of the first week's 15"
# The open drop list's paper below the combo box, up to its right edge over the button's column;
# its three rows leave the panel below them in sight.
[ "$(controls 200 133)" = "246 244 239" ] || fail "the combo box's list is not open"
[ "$(controls 598 140)" = "246 244 239" ] || fail "the open list does not cover the combo box's whole width"
[ "$(controls 300 300)" != "246 244 239" ] || fail "the open list reaches below its rows"
# ---- end of controls ----
# ---- Console commands: the start script runs "help", and the open shell lists the game's
# commands beside the built-in ones.
rm -f "$log"
printf '# the start script\nhelp\n' >"$profile/Scripts/init.script"
rm -rf "$profile/Screenshots"
./source/tramix >"$work/game.out" 2>&1 &
game_pid=$!
wid=$(timeout 60 xdotool search --sync --name '^Der Tramix 5$' | head -1) || fail "no game window"
wait_for 600 has_first_frame || fail "no frame drawn"
! grep 'Script error' "$log" >/dev/null || fail "the init script's help failed"
xdotool windowfocus --sync "$wid" || fail "cannot focus the window"
skip_to_menu || fail "the splash and loading did not end in the menu"
xdotool mousemove --window "$wid" 1000 700
xdotool key --window "$wid" grave || fail "no window for the console key"
shell_shot console-commands.png
xdotool key --window "$wid" grave
game_sync
close_game "the game with the console commands"
[ "$(( $(blue console-commands.png) * 2 ))" -lt "$(blue shell-stats.png)" ] || fail "the shell with the commands did not open"
# ---- End of the console commands.
# ---- Menus and the game: a new company, the in-game frame, saving, loading, the options, and
# the savegame loaded again by a second run. The menu's entries are centred in its panel, so
# their places follow from how many there are.
rm -f "$log"
rm -rf "$profile/Screenshots" "$profile/Savegames"
mkdir -p "$profile/Savegames"
printf '# the start script\n' >"$profile/Scripts/init.script"
# The pictures show the game without the shell's stat lines.
# The journeys' screens open without the tutorial's pages, which have a picture of their own.
sed -i -e 's/^stats=true/stats=false/' -e 's/^disable_tutorial=false/disable_tutorial=true/' "$profile/Config/settings.ini"
game_entered() { [ "$(grep -c "State 'Game' entered." "$log" 2>/dev/null)" -ge "$1" ]; }
# The game enters its state while the loading picture is still up; it logs that the game runs
# once the frame that shows its first screen is drawn, and takes input from then on. Whether
# that happened at least $1 times since the game started.
game_running() { [ "$(grep -c "^Game running: " "$log" 2>/dev/null)" -ge "$1" ]; }
# Runs the command ($2...), a click or a key, and waits until the game has drawn the screen $1
# (its number; "[0-9][0-9]" for any) anew: it logs a screen once the frame that shows it is
# drawn, and the input after goes to it.
show_screen() {
  local screen=$1
  shift
  after_logged "^Screen $screen shown\.$" "the screen $screen" "$@"
}
savegames() { find "$profile/Savegames" -name '*.sav' | wc -l; }
has_savegames() { [ "$(savegames)" -ge "$1" ]; }
# Chooses in the open drop list by its keys, as a player can, wherever its rows lie: Up to its
# first entry, then $1 times Down (beyond its last entry the list stays on it), and Return.
choose_entry() {
  for ((k = 0; k < 12; k++)); do xdotool key --window "$wid" Up; done
  for ((k = 0; k < $1; k++)); do xdotool key --window "$wid" Down; done
  xdotool key --window "$wid" Return
  game_sync
}
# Answers the dialog that shows with its "Ja" or "OK" by the Return key: a dialog is as tall as
# its text needs, so its buttons have no place of their own. The game handles the key before the
# test goes on; where the answer ends the program, the key is sent alone.
answer_dialog() {
  xdotool key --window "$wid" Return
  game_sync
}
# The game started with a fresh log, up to its main menu.
start_game() {
  rm -f "$log"
  ./source/tramix >"$work/game.out" 2>&1 &
  game_pid=$!
  wid=$(timeout 60 xdotool search --sync --name '^Der Tramix 5$' | head -1) || fail "no game window"
  wait_for 600 has_first_frame || fail "no frame drawn"
  xdotool windowfocus --sync "$wid" || fail "cannot focus the window"
  skip_to_menu || fail "the splash and loading did not end in the menu"
}
# A journey's own game: no screenshots or savegames, the game started, and from its main menu a
# new company of that name with that player.
new_company() {
  rm -rf "$profile/Screenshots" "$profile/Savegames"
  mkdir -p "$profile/Savegames"
  start_game
  found_company "$1" "$2"
}
# On the applicants screen: the grid's first applicant (one in fifty new companies has only
# one, and one in five hundred none), the salary box's last item (3.500 €, above what any
# applicant asks), "Gehalt anbieten", which the game logs.
offered() { grep -q "^HireStaff: id=" "$log"; }
offer_salary() {
  click_at 400 136
  click_at 940 153
  choose_entry 12
  click_at 1162 153
  wait_for 100 offered
}
# From the main menu: a new company of that name with that player (the player's name first,
# where the typing goes as the menu opens).
found_company() {
  click_at 640 332
  wait_for 300 entered NewGame || fail "the new-game menu did not open"
  xdotool type --window "$wid" --delay 40 "$2"
  xdotool key --window "$wid" Tab
  xdotool type --window "$wid" --delay 40 "$1"
  xdotool key --window "$wid" Return
  wait_for 600 game_running 1 || fail "the game of \"$1\" did not start"
}
start_game
still_shot menu-main.png 1000 700
# New game: the player's name, where the typing goes as the menu opens, Tab, the company's name,
# Enter.
enter_state NewGame click_at 640 332
xdotool type --window "$wid" --delay 40 "Anna Groß"
xdotool key --window "$wid" Tab
xdotool type --window "$wid" --delay 40 "Spedition Müller"
shell_shot menu-new.png
xdotool key --window "$wid" Return
wait_for 600 game_running 1 || fail "the game did not start"
wait_for 300 has_savegames 1 || fail "the new game was not saved at its start"
still_shot ingame-frame.png 1000 700 00
# Escape: the menu of a running game (six entries); "Spiel speichern", then "Speichern" on the
# new row.
enter_state MainMenu xdotool key --window "$wid" Escape
still_shot menu-ingame.png 1000 700
enter_state LoadSave click_at 640 332
click_at 346 566
wait_for 300 has_savegames 2 || fail "the save menu did not save"
still_shot menu-save.png 1000 700
# Back; beside the two savegames a copy of the newest, which shares its label, and files that
# cannot be read: empty, cut, text, random bytes, a foreign SQLite file and a name of invalid
# UTF-8. "Spiel laden" names them greyed below the savegames; a click on one of them and "Laden"
# load nothing, and every file stays as it was.
enter_state MainMenu click_at 640 566
newest=$(ls -t "$profile/Savegames/"*.sav | head -1)
damaged=(Kopie.sav Leer.sav Abgebrochen.sav Notizen.sav Rauschen.sav Fremd.sav $'M\xfcller.sav')
cp "$newest" "$profile/Savegames/Kopie.sav"
: >"$profile/Savegames/Leer.sav"
head -c $(($(stat -c %s "$newest") / 2)) "$newest" >"$profile/Savegames/Abgebrochen.sav"
printf 'Notizen zur Tour nach Hamburg\n' >"$profile/Savegames/Notizen.sav"
head -c 4096 /dev/urandom >"$profile/Savegames/Rauschen.sav"
python3 -c 'import sqlite3, sys; db = sqlite3.connect(sys.argv[1]); db.execute("CREATE TABLE Kunden (Id INTEGER PRIMARY KEY, Name TEXT)"); db.commit()' \
  "$profile/Savegames/Fremd.sav"
cp "$newest" "$profile/Savegames/"$'M\xfcller.sav'
folder_state() { (cd "$profile/Savegames" && ls -A && md5sum -- *); }
folder_state >"$work/savegames-before"
enter_state LoadSave click_at 640 287
# The fourth row, the first file that cannot be read, then "Laden". The picture shows that row
# selected, in the selection's grey.
click_at 640 245
click_at 346 566
still_shot load-damaged.png 1000 700
[ "$(python3 "$root/tests/window/pixel.py" "$shots/load-damaged.png" 280 245)" = "215 215 215" ] ||
  fail "no row of a file that cannot be read was selected"
! game_entered 2 || fail "a file that cannot be read was loaded"
folder_state | cmp -s - "$work/savegames-before" || fail "the load menu changed the savegame folder"
# Back, and without those files "Spiel laden", "Laden" on the newest savegame, "Ja" to ending the
# running game.
enter_state MainMenu click_at 640 566
for file in "${damaged[@]}"; do rm -f "$profile/Savegames/$file"; done
enter_state LoadSave click_at 640 287
shell_shot menu-load.png
click_at 346 566
answer_dialog
wait_for 600 game_running 2 || fail "the loaded game did not start"
! grep -q 'Failed creating or loading a game' "$log" || fail "the savegame did not load"
# The options: the resolution list and both volume bars.
enter_state MainMenu xdotool key --window "$wid" Escape
enter_state OptionsMenu click_at 640 377
still_shot menu-options.png 1000 700
# The volume bars (both at full volume): the effects bar's thumb dragged from the right end to
# the middle of its way, a click on the music bar's track left of its thumb (one tenth down),
# then back; the menu writes both volumes into the settings file as it is left. Places are those
# of the options panel at 1280 x 800 (the menu area starts at 240, 0).
xdotool mousemove --window "$wid" 788 412 mousedown 1 mousemove --window "$wid" 720 412 \
  mousemove --window "$wid" 640 412 mouseup 1 || fail "cannot drag the effects bar's thumb"
click_at 500 480
still_shot options-volume.png 1000 700
enter_state MainMenu click_at 640 534
volume() { sed -n "s/^$1=//p" "$profile/Config/settings.ini"; }
awk -v v="$(volume volume_effects)" 'BEGIN { exit !(v > 0.45 && v < 0.55) }' ||
  fail "the dragged effects volume was not written: \"$(volume volume_effects)\""
awk -v v="$(volume volume_music)" 'BEGIN { exit !(v > 0.89 && v < 0.91) }' ||
  fail "the music volume clicked down was not written: \"$(volume volume_music)\""
# The effects bar's thumb stands in the middle of its track now, which it left light before.
options_pixel() { python3 "$root/tests/window/pixel.py" "$shots/$1" 640 412; }
read -r red green blue <<<"$(options_pixel options-volume.png)"
[ "$blue" -gt 150 ] && [ "$red" -lt 80 ] || fail "no thumb in the middle of the effects bar ($red $green $blue)"
read -r red green blue <<<"$(options_pixel menu-options.png)"
[ "$red" -gt 150 ] || fail "the effects bar's thumb was in its middle before the drag ($red $green $blue)"
# "Programm beenden" and "Ja".
click_at 640 467
xdotool key --window "$wid" Return
expect_exit "\"Programm beenden\" in the menu of a running game"
# A second run continues the newest savegame: "Weiterspielen" is the first of five entries.
start_game
click_at 640 310
wait_for 600 game_running 1 || fail "the savegame of the first run did not load"
! grep -q 'Failed creating or loading a game' "$log" || fail "the savegame of the first run did not load"
close_game "the continued game"
echo "window test: menus and game passed"
# ---- End of menus and the game ----
# ---- The tour and dispatch screens, and the game over: in a new game the console binds the
# drivers and puts two jobs onto a truck's tour; the tour screen at the fastest speed (slowed to
# 240 game seconds a second, so that the shots catch the truck under way) until the truck is on
# its way, its route button to the dispatch screen with both job slots, drivers and driving
# order, back to the tour screen (the clock and the camera clip move between two shots); then
# the account is emptied and the clock raced until the game-over dialog shows. Places are those of the layouts
# at 1280 x 800 (the screens' area starts at 218, 56).
new_company "Spedition Tour" "Anna"
# The console's lines, each typed until the game has run it: the game names every line it runs
# in its log. On a loaded machine a line can arrive garbled (xdotool types a character missing
# from the keymap through a key it maps for the moment, which the game may read after the mapping
# has changed again) and run as another command; it is typed again.
times_typed() { grep -c -x -F "console> $1" "$log" || true; }
typed_more() { [ "$(times_typed "$1")" -gt "$2" ]; }
lines_run() { [ "$(grep -c '^console> ' "$log" || true)" -gt "$1" ]; }
console() {
  local line before all attempt
  xdotool key --window "$wid" grave
  for line in "$@"; do
    before=$(times_typed "$line")
    for ((attempt = 0; attempt < 3; ++attempt)); do
      all=$(grep -c '^console> ' "$log" || true)
      xdotool type --window "$wid" --delay 20 "$line"
      xdotool key --window "$wid" Return
      wait_for 300 lines_run "$all" || fail "the console ran nothing after \"$line\""
      typed_more "$line" "$before" && break
    done
    typed_more "$line" "$before" || fail "the console did not run \"$line\""
  done
  xdotool key --window "$wid" grave
  game_sync
}
console "vehicle.bind" "job.add" "job.accept" 'job.add "deliverycity=Hamburg"' "job.accept" "set SpeedVeryFast 240"
region() { python3 "$root/tests/window/pixel.py" "$shots/$1" "$2" "$3" "$4" "$5"; }
region_pixel() { python3 "$root/tests/window/pixel.py" "$shots/$1" "$2" "$3"; }
# Whether the rectangle ($3 $4 $5 $6) differs between the pictures $1 and $2.
differs() { [ "$(region "$1" "$3" "$4" "$5" "$6")" != "$(region "$2" "$3" "$4" "$5" "$6")" ]; }
# The game logs each tour that sets off.
set_off() { grep -q "^.* : tour ${1:-[0-9]*} - sets off$" "$log"; }
# The fastest speed; once the first tour has set off, Page Down selects it: the tour's box then
# names its truck.
click_at 158 760
wait_for 1200 set_off || fail "no tour set off at the fastest speed"
xdotool mousemove --window "$wid" 60 725
shell_shot tour-unselected.png
xdotool key --window "$wid" Next
shot_until 20 screen-tour.png differs tour-unselected.png screen-tour.png 1028 296 222 24 ||
  fail "Page Down selected no truck on its way"
rm -f "$shots/tour-unselected.png"
# The route button: the dispatch screen on that tour (the clock stands), with the way back.
show_screen 01 click_at 1170 652
still_shot screen-dispatch.png 60 725 01
# The three boxes across the top end in one line: their arrows (pale where the box is shut) one
# above the other.
for y in 111 151 191; do
  read -r red green blue <<<"$(region_pixel screen-dispatch.png 1225 "$y")"
  [ "$blue" -gt $((red + 12)) ] || fail "no combo box button at the right edge at (1225, $y) ($red $green $blue)"
done
cp "$shots/screen-dispatch.png" "$shots/combos-dispatch.png"
# The way back, over the map's upper right corner: the clock runs on.
show_screen 00 click_at 714 250
xdotool mousemove --window "$wid" 60 725
shot_until 50 screen-tour-later.png differs screen-tour.png screen-tour-later.png 234 8 504 36 ||
  fail "the clock did not advance on the tour screen"
# The camera clip plays: a later picture shows another frame of it.
shot_until 50 tour-clip.png differs screen-tour-later.png tour-clip.png 914 96 336 189 ||
  fail "the camera clip does not play"
rm -f "$shots/tour-clip.png"
# The account emptied and no credit: the fastest clock runs into the game over within a few
# game months. The clock stands still once the dialog shows.
console "company Account -100000000" "company CreditLine 0" "set SpeedVeryFast 35999"
# The balance below zero stands on the red of money lost, right of its figure.
xdotool mousemove --window "$wid" 60 725
shell_shot balance-negative.png
read -r red green blue <<<"$(region_pixel balance-negative.png 1250 26)"
[ "$red" -gt 140 ] && [ "$green" -lt 80 ] && [ "$blue" -lt 80 ] || fail "the negative balance is not on red ($red $green $blue)"
game_over() { grep -q "^.* : game over$" "$log"; }
click_at 158 760
wait_for 3000 game_over || fail "no game over after the account was emptied"
still_shot game-over.png 60 725 00
# Two pictures, each of a frame of its own, show the same time: at the fastest speed a frame
# moves a running clock by minutes.
shell_shot clock-b.png
differs game-over.png clock-b.png 234 8 504 36 && fail "the clock runs on after the game over"
rm -f "$shots/clock-b.png"
close_game "the game over"
echo "window test: tour, dispatch and game-over screens passed"
# ---- End of the tour and dispatch screens ----
# ---- Statistics (screen-statistics.png) ----
# Half a year of a company with six vehicles, played by the headless player and continued from
# the main menu; the statistics screen's first diagram with its legend.
rm -rf "$profile/Screenshots" "$profile/Savegames"
mkdir -p "$profile/Savegames"
./tests/playedgame 182 6 "$profile/Savegames/Halbes Jahr.sav" >"$work/playedgame.out" 2>&1 ||
  fail "the played game was not made: $(tail -3 "$work/playedgame.out")"
start_game
# "Weiterspielen", then the panel's "Statistik" once the game runs and has drawn a frame.
click_at 640 310
wait_for 600 game_running 1 || fail "the played game did not load"
game_sync
show_screen 41 click_at 105 549
still_shot screen-statistics.png 1275 795 41
close_game "the game on the statistics"
stats_pixel() { python3 "$root/tests/window/pixel.py" "$shots/screen-statistics.png" "$1" "$2"; }
# The first series' key (orange) in the legend, and the chart's deep blue behind the curves.
read -r red green blue <<<"$(stats_pixel 338 721)"
[ "$red" -gt 200 ] && [ "$green" -gt 130 ] && [ "$green" -lt 200 ] && [ "$blue" -lt 110 ] ||
  fail "no key of the first series in the statistics' legend"
read -r red green blue <<<"$(stats_pixel 304 166)"
[ "$blue" -gt "$red" ] && [ "$red" -lt 60 ] || fail "no chart on the statistics screen"
# ---- End of statistics ----
# ---- Job offers and accepted jobs: a new company takes an offer of the "Stückgut" tab onto
# the tour of a start truck, then sees it among its accepted jobs with its stations. Places are
# those of the screen layouts (drawn for 1280 x 800, screen area from 218,56).
new_company "Spedition Weiß" "Jörg"
# A new company's drivers are not yet bound to its trucks: the console binds a driver to the
# 18-t truck from the game's first day (the first Monday of the month; bindings count hours
# from 2000-01-01), so that its tour can take a job. The generated offers are random and many
# need a refrigerated or larger truck, so the console adds one the truck surely takes: general
# cargo from Kiel to Hannover, paid best of all.
month=$(date +%Y-%m)
for d in 1 2 3 4 5 6 7; do [ "$(date -d "$month-0$d" +%u)" = 1 ] && break; done
since=$(( ($(date -u -d "$month-0$d 00:00" +%s) - $(date -u -d "2000-01-01 00:00" +%s)) / 3600 ))
console "table.set Vehicles_Fleet 2 DriverBindingList \"$since;2;0;\"" "table.set Staff_Hired 2 VehicleBindingList \"$since;2;\"" \
  'job.add "payment=19999;amount=2;desc=Maschinenteile"'
# The panel's "Auftragsangebote", the "Stückgut" tab, "Vergütung" twice (highest first; the list
# keeps the offer chosen before in view, so the wheel takes it back to its top), the grid's first
# offer.
show_screen 10 click_at 100 181
click_at 430 107
click_at 1190 143
click_at 1190 143
xdotool mousemove --window "$wid" 520 250 click --repeat 200 --delay 10 4
click_at 520 170
still_shot screen-offers.png 1000 790 10
# "Auftrag annehmen" with the suggested tour: the game plans the job onto the truck's tour.
click_at 1110 748
assigned() { grep -q "instance [0-9]* - assign job [0-9]*" "$log"; }
wait_for 300 assigned || fail "the accepted offer was not planned onto a tour"
# The panel's "Angenommene Aufträge": the job with its tour and stations.
show_screen 11 click_at 100 215
still_shot screen-accepted.png 1000 790 11
close_game "the game on the job screens"
job_pixel() { python3 "$root/tests/window/pixel.py" "$shots/$1" "$2" "$3"; }
# The offers' map frame is motorway blue.
read -r red green blue <<<"$(job_pixel screen-offers.png 229 700)"
[ "$blue" -gt 150 ] && [ "$red" -lt 60 ] || fail "no map frame on the job offers ($red $green $blue)"
echo "window test: job offers and accepted jobs passed"
# ---- End of job offers and accepted jobs ----
# ---- Calendar (screen-calendar.png): in a new company the console binds the drivers and puts
# a job onto a truck's tour; the accepted jobs' jump opens the occupancy calendar on that truck
# with the tour's blue days; a servicing is planned on a Wednesday two weeks on (the service box,
# "Nur warten", "Ja"), and the tour's first day is chosen again. Places are those of the layouts
# at 1280 x 800 (the screens' area starts at 218, 56; the calendar's cells are 59 pixels apart).
new_company "Spedition Kalender" "Jörg"
console "vehicle.bind" "job.add" "job.accept"
# The panel's "Angenommene Aufträge", then its jump "Belegungsplan".
show_screen 11 click_at 100 215
show_screen 21 click_at 882 602
game_settle 21
cell_x() { echo $((261 + 59 * $1)); }
cell_y() { echo $((406 + 59 * $1)); }
click_at "$(cell_x 2)" "$(cell_y 2)"
# The service box's drop list, its second entry, and "Ja" in the question.
click_at 1000 434
choose_entry 1
answer_dialog
game_settle 21
click_at "$(cell_x 0)" "$(cell_y 0)"
still_shot screen-calendar.png 1275 795 21
close_game "the game on the occupancy calendar"
calendar_pixel() { python3 "$root/tests/window/pixel.py" "$shots/screen-calendar.png" "$1" "$2"; }
# The tour's first day carries the blue band, the servicing day the yellow one.
read -r red green blue <<<"$(calendar_pixel "$(cell_x 0)" $(($(cell_y 0) + 24)))"
[ "$blue" -gt 150 ] && [ "$red" -lt 120 ] || fail "no tour in the occupancy calendar ($red $green $blue)"
read -r red green blue <<<"$(calendar_pixel "$(cell_x 2)" $(($(cell_y 2) + 24)))"
[ "$red" -gt 180 ] && [ "$green" -gt 150 ] && [ "$blue" -lt 120 ] || fail "no servicing in the occupancy calendar ($red $green $blue)"
# The legend beside the calendar: its first key, the running tour, with the blue band.
read -r red green blue <<<"$(calendar_pixel 680 520)"
[ "$blue" -gt 150 ] && [ "$red" -lt 120 ] || fail "no tour key in the calendar's legend ($red $green $blue)"
cp "$shots/screen-calendar.png" "$shots/calendar-legend.png"
echo "window test: occupancy calendar passed"
# ---- End of calendar ----
# ---- Fleet (screen-fleet.png) ----
# A new company's 18-t truck and its trailer coupled on the fleet screen: the "Lkw" tab, the
# truck's row, the trailer from the partner box, "Übernehmen"; the "Alle" tab then lists the
# combination in one row. Places are those of the screen layout (drawn for 1280 x 800, screen
# area from 218,56); rows are 24 pixels high, listed by id (van, truck, trailer).
new_company "Spedition Kühn" "Grete"
# The panel's "Fuhrpark", the "Lkw" tab, the truck's row (the second).
show_screen 20 click_at 100 281
click_at 463 107
click_at 518 194
# The partner box opens its list: the placeholder, then the trailer.
click_at 1218 428
click_at 900 472
click_at 874 738
coupled() { grep -q "vehicle 2 (.*) - connect 3 " "$log"; }
wait_for 300 coupled || fail "the truck and the trailer were not coupled"
# The "Alle" tab: the combination in the truck's row.
click_at 305 107
click_at 518 194
xdotool mousemove --window "$wid" 1275 795
game_settle 20
# The combination's clip plays, not the static noise: the top of its picture is the night sky.
# The street lamp's glow passes along the top as the clip runs, so of three points far apart at
# least two show the sky, whichever frame the picture caught. The clip's first frames come from
# the video's own thread: pictures until they show.
fleet_sky() {
  sky=0
  seen=""
  for x in 250 484 720; do
    read -r red green blue <<<"$(python3 "$root/tests/window/pixel.py" "$shots/screen-fleet.png" "$x" 468)"
    seen="$seen ($red $green $blue)"
    [ "$blue" -gt $((red + 25)) ] && sky=$((sky + 1))
  done
  [ "$sky" -ge 2 ]
}
shot_until 50 screen-fleet.png fleet_sky || fail "no clip of the combination on the fleet:$seen"
close_game "the game on the fleet"
fleet_pixel() { python3 "$root/tests/window/pixel.py" "$shots/screen-fleet.png" "$1" "$2"; }
# The trailer's column of the truck's row holds text (dark pixels) on the all tab.
dark=0
for x in $(seq 760 4 1000); do
  read -r red green blue <<<"$(fleet_pixel "$x" 194)"
  [ "$red" -lt 100 ] && dark=1
done
[ "$dark" = 1 ] || fail "the fleet grid does not show the trailer beside the truck"
# The chosen tab "Alle" and the panel's "Fuhrpark" show themselves chosen, not faded: white with
# the amber bar at their foot.
for point in "240 100 300 119 tab" "20 272 100 293 panel item"; do
  read -r x y bar_x bar_y what <<<"$point"
  read -r red green blue <<<"$(fleet_pixel "$x" "$y")"
  [ "$red" -gt 240 ] && [ "$green" -gt 240 ] && [ "$blue" -gt 240 ] || fail "the current $what is not white ($red $green $blue)"
  read -r red green blue <<<"$(fleet_pixel "$bar_x" "$bar_y")"
  [ "$red" -gt 200 ] && [ "$green" -gt 140 ] && [ "$blue" -lt 60 ] || fail "the current $what has no amber bar ($red $green $blue)"
done
cp "$shots/screen-fleet.png" "$shots/tab-selected.png"
cp "$shots/screen-fleet.png" "$shots/panel-current.png"
echo "window test: fleet passed"
# ---- End of fleet ----
# ---- Staff (screen-staff.png) ----
# A new company's employees each get a vacation two weeks after the game's first day (the first
# Monday of the month); on the staff screen a click on a vacation day of the first employee's
# calendar offers the moves, and "one week later" with "Änderungen übernehmen" moves the red
# days. Places are those of the screen layout (drawn for 1280 x 800, screen area from 218,56).
new_company "Spedition Krämer" "Jürgen"
month=$(date +%Y-%m)
for d in 1 2 3 4 5 6 7; do [ "$(date -d "$month-0$d" +%u)" = 1 ] && break; done
vacation=$(date -d "$month-0$d + 14 days" +%Y-%m-%dT00:00:00)
lines=()
for id in 1 2 3 4 5 6; do
  lines+=("table.set Staff_Hired $id VacationDate1 $vacation")
done
console "${lines[@]}"
# The panel's "Personal", a Wednesday of the vacation (third row, third column), the vacation
# box's list, its third entry ("Urlaub um 1 Wo. verschieben"), "Änderungen übernehmen".
show_screen 30 click_at 105 415
click_at 631 579
click_at 1228 604
click_at 1000 662
click_at 1060 670
vacation_moved() { grep -q "vacation 1 $(LC_ALL=C date -d "$month-0$d + 21 days" +%a,%d-%b)" "$log"; }
wait_for 300 vacation_moved || fail "the vacation was not moved"
still_shot screen-staff.png 1275 795 30
close_game "the game on the staff screen"
staff_pixel() { python3 "$root/tests/window/pixel.py" "$shots/screen-staff.png" "$1" "$2"; }
# The moved vacation marks the fourth row (the bar under its Thursday is red), no longer the third.
read -r red green blue <<<"$(staff_pixel 680 646)"
[ "$red" -gt 150 ] && [ "$green" -lt 120 ] || fail "no red vacation day on the staff screen ($red $green $blue)"
read -r red green blue <<<"$(staff_pixel 680 597)"
[ "$green" -gt 120 ] || fail "the vacation's old week is still red ($red $green $blue)"
echo "window test: staff passed"
# ---- End of staff ----
# ---- Finances (screen-statement.png, screen-transfers.png, screen-budget.png, screen-messages.png) ----
# A new company with money on both accounts: the statement with its four blocks, the transfers
# under the bold balance row, then the budget panel's private bonus and private drawing chosen
# in their drop lists and applied, which the game reports with both balances; last the in-box
# with the welcome message. Places are those of the screen layouts (drawn for 1280 x 800, screen
# area from 218,56).
new_company "Spedition Geld" "Maria"
console "company Account 200000" "company PrivateAccount 100000"
# The panel's "Finanzen" opens on the statement.
show_screen 40 click_at 105 515
still_shot screen-statement.png 1275 795 40
# The tab "Kontobewegungen".
click_at 493 107
still_shot screen-transfers.png 1275 795 40
# Back to the statement; "Sonderentnahme": 5.000 €; "Privatentnahme": 2.000 €; "Budget übernehmen".
click_at 315 107
click_at 1100 574
click_at 1100 617
click_at 1100 538
click_at 1100 581
click_at 1122 748
budget_applied() { grep -q "budget applied: account 195000.00, private account 105000.00" "$log"; }
wait_for 300 budget_applied || fail "the budget's private bonus was not booked: $(grep 'budget applied' "$log")"
still_shot screen-budget.png 1275 795 40
# The panel's "Nachrichten" and the in-box's first message.
show_screen 50 click_at 105 615
click_at 400 120
still_shot screen-messages.png 1275 795 50
close_game "the game on the finances"
finance_pixel() { python3 "$root/tests/window/pixel.py" "$shots/$1" "$2" "$3"; }
# The statement lies on paper; the budget's groups have blue title bars.
[ "$(finance_pixel screen-statement.png 240 700)" = "246 244 239" ] || fail "no paper under the statement"
read -r red green blue <<<"$(finance_pixel screen-budget.png 900 106)"
[ "$blue" -gt 150 ] && [ "$red" -lt 60 ] || fail "no title bar over the budget's groups ($red $green $blue)"
echo "window test: finances passed"
# ---- End of finances ----
# ---- Dealer (screen-dealer.png) ----
# A new company buys the dealer's first offer in cash: the question, then the lower balance in
# the information bar while the clock stands. Places are those of the layouts at 1280 x 800
# (the screens' area starts at 218, 56; the balance is drawn at 742, 8).
new_company "Spedition Krämer" "Jens"
# The panel's "Fahrzeughändler": the first offer is chosen and its model's clip plays.
show_screen 22 click_at 105 349
xdotool mousemove --window "$wid" 1275 795
game_settle 22
# The clip's first frames come from the video's own thread: pictures until it shows the night sky.
dealer_clip() {
  read -r red green blue <<<"$(python3 "$root/tests/window/pixel.py" "$shots/screen-dealer.png" 484 480)"
  [ "$blue" -gt $((red + 25)) ]
}
shot_until 50 screen-dealer.png dealer_clip || true
# "Fahrzeug kaufen" and "Ja" to the question.
click_at 1110 748
answer_dialog
bought() { grep -q "BuyVehicle: id=[0-9]*" "$log"; }
wait_for 300 bought || fail "the dealer's offer was not bought"
still_shot dealer-bought.png 1275 795 22
close_game "the game on the dealer"
balance() { python3 "$root/tests/window/pixel.py" "$shots/$1" 742 8 504 36; }
[ "$(balance screen-dealer.png)" != "$(balance dealer-bought.png)" ] ||
  fail "the balance in the information bar did not change with the purchase"
dealer_pixel() { python3 "$root/tests/window/pixel.py" "$shots/screen-dealer.png" "$1" "$2"; }
# The clip's frame is motorway blue around a picture that is not.
read -r red green blue <<<"$(dealer_pixel 229 469)"
[ "$blue" -gt 150 ] && [ "$red" -lt 60 ] || fail "no clip frame on the dealer ($red $green $blue)"
# The offered model's clip plays, not the static noise: the top of its picture is the night sky.
read -r red green blue <<<"$(dealer_pixel 484 480)"
[ "$blue" -gt $((red + 25)) ] || fail "no clip of the offered model on the dealer ($red $green $blue)"
rm -f "$shots/dealer-bought.png"
echo "window test: dealer passed"
# ---- End of dealer ----
# ---- Applicants (screen-applicants.png) ----
# A new company hires an applicant: the panel's "Bewerbungen", the grid's first applicant, the
# salary box opened and its last item (3.500 €, above what any applicant asks), "Gehalt
# anbieten"; the interview's dialog names the first working day. The picture is taken with the
# dialog open, over the list, the photo and the details. A company founded without applicants
# is founded again.
for ((attempt = 1; ; attempt++)); do
  new_company "Spedition Krüger" "Paul"
  show_screen 31 click_at 105 449
  offer_salary && break
  [ "$attempt" -lt 3 ] || fail "no salary was offered"
  close_game "the game without applicants"
done
xdotool mousemove --window "$wid" 1275 795
game_settle 31
# The photo comes from the image loader's thread: pictures until its middle is no paper.
applicant_photo() { [ "$(python3 "$root/tests/window/pixel.py" "$shots/screen-applicants.png" 957 320)" != "246 244 239" ]; }
shot_until 50 screen-applicants.png applicant_photo || true
answer_dialog
close_game "the game on the applicants"
applicant_pixel() { python3 "$root/tests/window/pixel.py" "$shots/screen-applicants.png" "$1" "$2"; }
# The photo is drawn: its middle is no paper.
[ "$(applicant_pixel 957 320)" != "246 244 239" ] || fail "no photo on the applicants screen"
# The interview's dialog with its OK button, motorway blue, below its text in the middle column.
ok_rows=$(python3 - "$root/tests/window" "$shots/screen-applicants.png" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from pixel import read_rows
rows, bpp = read_rows(sys.argv[2], 600, 641)
print(sum(1 for y in range(200, 600) if rows[y][640 * bpp + 2] > 120 and rows[y][640 * bpp] < 80))
PY
)
[ "$ok_rows" -gt 20 ] || fail "no interview dialog on the applicants screen ($ok_rows blue rows)"
echo "window test: applicants passed"
# ---- End of applicants ----
. "$root/tests/window/looks.sh"
. "$root/tests/window/journey.sh"
. "$root/tests/window/journey2.sh"
# ---- Rewards (screen-rewards.png) ----
# A new company's owner with money on the private account buys the horse from the gallery:
# locked pictures and the bought one with its date.
new_company "Spedition Hoffmann" "Lena"
console "company PrivateAccount 100000"
# The panel's "Belohnungen", the horse (first row, third picture), "Kaufen" and "Ja".
show_screen 51 click_at 105 649
# The gallery's cells come as the image loader's thread reads their pictures: pictures until the
# horse's cell shows.
reward_cell() { [ "$(python3 "$root/tests/window/pixel.py" "$shots/screen-rewards.png" 750 176)" != "246 244 239" ]; }
shot_until 100 screen-rewards.png reward_cell || fail "no third picture in the rewards gallery"
click_at 750 176
click_at 1114 738
answer_dialog
still_shot screen-rewards.png 1275 795 51
close_game "the game on the rewards"
reward_pixel() { python3 "$root/tests/window/pixel.py" "$shots/screen-rewards.png" "$1" "$2"; }
# The gallery's first picture is drawn: its middle is no paper.
[ "$(reward_pixel 334 170)" != "246 244 239" ] || fail "no picture in the rewards gallery"
cp "$shots/screen-rewards.png" "$shots/buttons-rewards.png"
echo "window test: rewards passed"
# ---- End of rewards ----
# ---- Hostile homes -----------------------------------------------------------------------------
# The profile in a home path with characters Linux allows (quotes, angle brackets, a bar,
# control characters); a second instance on that profile from another runtime folder, which the
# single-instance guard does not see; a full home folder and read-only ones. Each case has a home
# of its own. The full and read-only homes are small tmpfs file systems in a mount namespace of
# the game's own (CI runs as root), gone with the game.
odd_home="$work/odd\"<>|$(printf '\001\037')home"
mkdir -p "$odd_home" "$work/run2"
export HOME=$odd_home
profile="$HOME/Documents/My Games/Der Tramix 5"
log="$profile/Logs/game.txt"
./source/tramix >"$work/game.out" 2>&1 &
game_pid=$!
wid=$(timeout 60 xdotool search --sync --name '^Der Tramix 5$' | head -1) || fail "no game window in the odd home"
wait_for 600 has_first_frame || fail "no frame drawn in the odd home"
xdotool windowfocus --sync "$wid" || fail "cannot focus the window"
skip_to_menu || fail "no menu in the odd home"
game_sync
before=$(ls -lR --time-style=full-iso "$profile" | md5sum)
XDG_RUNTIME_DIR=$work/run2 timeout 10 ./source/tramix >"$work/second.out" 2>&1 ||
  fail "a second instance on the profile from another runtime folder: exit code $?"
[ "$before" = "$(ls -lR --time-style=full-iso "$profile" | md5sum)" ] || fail "the second instance touched the profile"
grep -q "Der Tramix 5 is already running" "$work/second.out" ||
  fail "the second instance on the profile did not say that the game runs: $(cat "$work/second.out")"
close_game "the game in the odd home"

# Settings far out of range: a window larger than the display, a console of two billion rows,
# lines and history entries, a frame cap past the int range. The game reaches its menu in a
# window of the display's size and names in its log each key it changed.
export HOME=$work/settings-home
profile="$HOME/Documents/My Games/Der Tramix 5"
log="$profile/Logs/game.txt"
mkdir -p "$profile/Config"
sed -e 's/^\(width\|height\)=.*/\1=20000/' -e 's/^enabled=.*/enabled=true/' -e 's/^framecheck=.*/framecheck=true/' \
  -e 's/^\(rows\|linebuffer\|history\)=.*/\1=2147483647/' -e 's/^fpsmax=.*/fpsmax=99999999999999/' \
  "$build/data/profile/Config/settings.ini" >"$profile/Config/settings.ini"
journey_step="settings out of range" start_game
xdotool getwindowgeometry --shell "$wid" | grep -x 'WIDTH=1280' >/dev/null || fail "the window is wider than the display"
xdotool getwindowgeometry --shell "$wid" | grep -x 'HEIGHT=800' >/dev/null || fail "the window is higher than the display"
for key in display/width display/height console/rows console/linebuffer console/history game/fpsmax; do
  grep -q "Settings: '[0-9]*' of '${key#*/}' in section '${key%/*}' lies outside" "$log" ||
    fail "no warning naming $key out of range"
done
close_game "the game with settings out of range"

disk="$work/disk"
mkdir -p "$disk"
# Runs the command ($2...) with HOME on a new 1 MB tmpfs at $disk, after the set-up ($1).
on_small_disk() {
  local setup=$1
  shift
  unshare --mount --propagation private bash -c \
    'mount -t tmpfs -o size=1m tmpfs "$0" && mkdir "$0/home" && eval "$1" && shift && HOME=$0/home exec "$@"' \
    "$disk" "$setup" "$@"
}
if on_small_disk true true 2>/dev/null; then
  # A full home folder: the log cannot be written, so the game's terminal output tells how far
  # it came; it must reach the menu and end normally, with one word about the log.
  on_small_disk 'head -c 2M /dev/zero >"$0/home/fill" 2>/dev/null || true' ./source/tramix \
    >"$work/full.out" 2>"$work/full.err" &
  game_pid=$!
  wid=$(timeout 60 xdotool search --sync --name '^Der Tramix 5$' | head -1) || fail "no game window on a full disk"
  out_entered() { grep "State '$1' entered." "$work/full.out" >/dev/null 2>&1; }
  wait_for 600 out_entered Splash || fail "no splash on a full disk: $(tail -5 "$work/full.err")"
  xdotool windowfocus --sync "$wid" || fail "cannot focus the window"
  for ((k = 0; k < 300; k++)); do
    out_entered MainMenu && break
    xdotool key --window "$wid" space
    sleep 0.3
  done
  out_entered MainMenu || fail "no menu on a full disk"
  close_game "the game on a full disk"
  [ "$(grep -c 'The log file .* cannot be written' "$work/full.err")" -eq 1 ] ||
    fail "a full disk should give one warning about the log: $(head -5 "$work/full.err")"
  # Read-only: a home without a profile, and a profile from an earlier run. The game ends at
  # once and says what to do.
  profile_dirs='mkdir -p "$0/home/Documents/My Games/Der Tramix 5/"{Logs,Config,Savegames}'
  for setup in true "$profile_dirs"; do
    set +e
    on_small_disk "$setup && mount -o remount,ro \"\$0\"" timeout 20 ./source/tramix >"$work/ro.out" 2>&1
    code=$?
    set -e
    [ "$code" -eq 1 ] || fail "exit code $code on a read-only home ($setup): $(tail -5 "$work/ro.out")"
    grep -q "cannot be written (Read-only file system)\. Give your user the right to write there" "$work/ro.out" ||
      fail "no clear message on a read-only home ($setup): $(tail -5 "$work/ro.out")"
  done
  echo "window test: hostile homes passed (odd characters, second instance, settings out of range, full, read-only)"
else
  echo "window test: hostile homes: odd characters, second instance and settings out of range passed; full and read-only homes" \
    "skipped (no mount namespace with tmpfs here)"
fi
# ---- End of hostile homes ----------------------------------------------------------------------
partial_sizes=""
for size in 1280x800 1024x768 1920x1080; do
  [ "${partial_frames[$size]:-0}" -gt 0 ] || fail "no frame was drawn in parts at $size"
  partial_sizes="$partial_sizes, ${partial_frames[$size]} at $size"
done
echo "window test: partial drawing: frames drawn in parts${partial_sizes#,}, each the same as drawn whole"
echo "window test: passed; screenshots in $shots"
