# ---- Journey 2 (journey2/NN-step.png, screen-messages-reply.png, buttons-messages.png,
# tour-select-fit.png): a new company's van on its tour, brought back into view by Page Down
# after the player looked away, is
# told on the tour screen to ignore the speed limit; the console forces a police check
# ("instance.debug <tour> 4"), whose message on the messages screen offers to pay the fine with a
# check box and a reply button: ticked and sent, the fine is booked. Then the console forces a
# major accident (mode 6): the tour screen shows its camera clip and state, the fleet the van's
# worse condition, and once its day in the workshop is over the finances show the repair among
# the costs. Places are those of the layouts at 1280 x 800 (the screens' area starts at 218, 56);
# the van is the first vehicle of a new company and the first row of the fleet.
j2=$shots/journey2
rm -rf "$j2"
mkdir -p "$j2"
step_fail() { fail "journey 2, step $1"; }
# The next picture of this journey's game, under a name.
j2_shot() { shell_shot "journey2/$1.png"; }
# Measures a picture of this journey ($1), decoded once, one line per query ($2...): "crc X Y W H"
# the CRC-32 of a rectangle's colours (to tell whether it changed), "count KIND X Y W H" the number
# of its pixels of a kind (blue, red, dark), "runs X TOP BOTTOM" the middle row of each run of
# motorway blue in the column X (where a text has placed its controls).
j2_measure() {
  python3 - "$root/tests/window" "$j2/$1.png" "${@:2}" <<'PY'
import sys
import zlib
sys.path.insert(0, sys.argv[1])
from pixel import read_rows
kinds = {'blue': lambda r, g, b: b > 140 and r < 80, 'red': lambda r, g, b: r > 150 and g < 90 and b < 90,
         'dark': lambda r, g, b: max(r, g, b) < 100}
queries = [query.split() for query in sys.argv[3:]]
bottom, right = 1, 1
for name, *args in queries:
    x, y, w, h = map(int, args[-4:]) if name != 'runs' else (int(args[0]), int(args[1]), 1, int(args[2]) - int(args[1]))
    bottom, right = max(bottom, y + h), max(right, x + w)
rows, bpp = read_rows(sys.argv[2], bottom, right)
pixel = lambda x, y: rows[y][x * bpp:x * bpp + 3]
for name, *args in queries:
    if name == 'crc':
        x, y, w, h = map(int, args)
        print(zlib.crc32(b''.join(bytes(line[x * bpp:(x + w) * bpp]) for line in rows[y:y + h])))
    elif name == 'count':
        kind, (x, y, w, h) = kinds[args[0]], map(int, args[1:])
        print(sum(kind(*pixel(i, j)) for j in range(y, y + h) for i in range(x, x + w)))
    elif name == 'redlines':
        # Lines of red text in the band: rows with red, a gap of a few rows still one line.
        x, y, w, h = map(int, args)
        lines, last = 0, None
        for j in range(y, y + h):
            if any(kinds['red'](*pixel(i, j)) for i in range(x, x + w)):
                if last is None or j - last > 4:
                    lines += 1
                last = j
        print(lines)
    else:
        x, top, end = map(int, args)
        middles, start = [], None
        for y in range(top, end + 1):
            inside = y < end and kinds['blue'](*pixel(x, y))
            if inside and start is None:
                start = y
            elif not inside and start is not None:
                middles.append(str((start + y - 1) // 2))
                start = None
        print(' '.join(middles))
PY
}
# Clicks the places given as X Y pairs on the screen $2 (its number in places.py), moves the mouse
# off the screens and takes the shot $1 once the picture has come to rest.
j2_open() {
  local name=$1 screen=$2
  shift 2
  while [ $# -ge 2 ]; do
    click_at "$1" "$2"
    shift 2
  done
  still_shot "journey2/$name.png" 1275 795 "$screen"
}
# The van's tour has to outlast every step up to the accident, however long this machine takes for
# them: the clock runs fast (four game minutes a second) only while the test waits for the van to
# set off or for an event it forced, and at real time (one game second a second) while it looks
# and clicks.
real_time() { console "set SpeedVeryFast 1"; }
# On the tour screen: the console forces the event of mode $1 on the tour, whose log line names it
# ($2; step $3 fails without it); the shot $4, taken until the command $5 finds the event shown,
# then gives m: the CRC of the tour's state and the motorway-blue pixels where the accident clip's
# truck has its cab.
j2_force() {
  console "set SpeedVeryFast 240" "instance.debug $instance $1"
  wait_for 300 grep -q "tour $instance - $2" "$log" || step_fail "$3: no $2 on tour $instance"
  real_time
  xdotool mousemove --window "$wid" 60 725
  shot_until 50 "journey2/$4.png" "$5" "$4" || true
  mapfile -t m < <(j2_measure "$4" "crc $state_box" "count blue $cab_box")
}
# Whether the tour's state in the shot $1 is another than while driving; and, for the accident,
# than at the police check, with the accident clip's cab shown.
state_changed() { [ "$(j2_measure "$1" "crc $state_box")" != "$state_driving" ]; }
accident_shown() {
  local crc cab
  { read -r crc; read -r cab; } < <(j2_measure "$1" "crc $state_box" "count blue $cab_box")
  [ "$crc" != "$state_driving" ] && [ "$crc" != "$state_police" ] && [ "$cab" -gt 300 ]
}
# Places at 1280 x 800: the information bar's balance, the tour screen's state, the cab of the
# accident clip's truck, the condition in the fleet's service group.
balance_box="742 8 504 36"
state_box="1028 403 222 42"
cab_box="1105 200 30 14"
condition_box="766 624 24 20"

new_company "Spedition Blaulicht" "Karl"
console "vehicle.bind" "job.add" "job.accept" "set SpeedVeryFast 240"
instance=$(sed -n 's/^instance \([0-9]*\) - assign job [0-9]*$/\1/p' "$log" | head -1)
[ -n "$instance" ] || step_fail "1 (fleet): the console planned no job onto a tour"
# 1. The fleet before the tour: the van's condition in the service group.
show_screen 20 click_at 100 281
j2_open 01-fleet-before 20 518 170
condition_before=$(j2_measure 01-fleet-before "crc $condition_box")
# 2. The tour screen at the fastest speed; once the van is under way (and the clock at real time)
# Page Down selects it (its registration shows) and the driving order's list gives "ignore the
# speed limit" (its second entry).
show_screen 00 click_at 105 81
click_at 158 760
wait_for 1200 set_off "$instance" || step_fail "2 (tour): the van did not set off"
real_time
xdotool key --window "$wid" Next
xdotool mousemove --window "$wid" 60 725
van_named() { [ "$(j2_measure tour-selected "count dark 1028 296 222 24")" -gt 20 ]; }
shot_until 20 journey2/tour-selected.png van_named || step_fail "2 (tour): Page Down selected no vehicle on its way"
rm -f "$j2/tour-selected.png"
# The player looks away: two slow drags upwards carry the map far south of the van's way in the
# north (Berlin, Kiel, Hannover), and the zoom button goes in close there. Page Down again brings
# the van and the rest of its way back into view: its route's red fills the map
# (tour-select-fit.png).
map_box="230 96 672 572"
# A drag is a hand's movement: its steps are spaced as a player's are, and it rests 0.6 s before
# the release, since the map glides on at the speed of the pointer's last moves, a time rule of
# the game that the test cannot see. Far south of the van, no vehicle moves in the view: the map
# comes to rest after each drag and each zoom step (a zoom button does nothing while the map
# still zooms).
for ((drag = 0; drag < 2; drag++)); do
  xdotool mousemove --window "$wid" 560 540 mousedown 1
  for y in 500 460 420 380 340 300 260 220 200; do
    xdotool mousemove --window "$wid" 560 "$y"
    sleep 0.05
  done
  sleep 0.6
  xdotool mouseup 1
  game_settle 00
done
for ((zoom = 0; zoom < 4; zoom++)); do
  click_at 876 122
  game_settle 00
done
still_shot journey2/02-tour-looked-away.png 60 725 00
away=$(j2_measure 02-tour-looked-away "count red $map_box")
[ "$away" -lt 100 ] || step_fail "2 (tour): the map still showed the van's way ($away red pixels) after looking away"
xdotool key --window "$wid" Next
way_shown() { [ "$(j2_measure 02-tour-select-fit "count red $map_box")" -gt 400 ]; }
shot_until 50 journey2/02-tour-select-fit.png way_shown ||
  step_fail "2 (tour): Page Down did not bring the van's way into view ($(j2_measure 02-tour-select-fit "count red $map_box") red pixels)"
cp "$j2/02-tour-select-fit.png" "$shots/tour-select-fit.png"
click_at 1082 574
click_at 1000 619
xdotool mousemove --window "$wid" 60 725
j2_shot 02-tour-speeding
state_driving=$(j2_measure 02-tour-speeding "crc $state_box")
# 3. The police check, forced by the console, holds the van: another state, the police clip.
j2_force 4 "police check" "3 (police check)" 03-police-check state_changed
state_police=${m[0]}
[ "$state_police" != "$state_driving" ] || step_fail "3 (police check): the tour state did not change on the tour screen"
[ "${m[1]}" -lt 100 ] || step_fail "3 (police check): the police clip has blue where the accident's cab will be"
# 4. The panel's "Nachrichten": the newest message, the police's, first; selected, its text
# carries the fine's check box and the reply button, found in the column at the text's left edge
# (the wording decides where they fall). The fine comes from the driving order alone.
show_screen 50 click_at 105 615
j2_open 04-police-message 50 400 108
cp "$j2/04-police-message.png" "$shots/screen-messages-reply.png"
cp "$j2/04-police-message.png" "$shots/buttons-messages.png"
read -r -a runs <<<"$(j2_measure 04-police-message "runs 906 96 780")"
[ "${#runs[@]}" -eq 2 ] ||
  step_fail "4 (police message): a check box and a reply button were expected, found ${#runs[@]} controls"
# 5. The fine's check box ticked (its middle turns blue).
j2_open 05-police-ticked 50 916 "${runs[0]}"
mapfile -t m < <(j2_measure 05-police-ticked "count blue 911 $((runs[0] - 3)) 7 7" "crc $balance_box")
[ "${m[0]}" -gt 25 ] || step_fail "5 (police message): the check box was not ticked"
balance_unpaid=${m[1]}
# 6. "Antwort senden": the fine leaves the account (the information bar's balance changes while
# the clock stands) and the button goes.
j2_open 06-police-answered 50 986 "${runs[1]}"
mapfile -t m < <(j2_measure 06-police-answered "crc $balance_box" "count blue 906 $((runs[1] - 8)) 160 16")
balance_fined=${m[0]}
[ "$balance_fined" != "$balance_unpaid" ] || step_fail "6 (answer): the fine was not booked"
[ "${m[1]}" -lt 100 ] || step_fail "6 (answer): the reply button is still shown"
# 7. Back on the tour screen the console forces a major accident: the accident's clip (the
# jackknifed truck's blue cab where the road lies in the other clips) and its state.
show_screen 00 click_at 105 81
j2_force 6 "accident major" "7 (accident)" 07-accident-tour accident_shown
[ "${m[1]}" -gt 300 ] || step_fail "7 (accident): the tour screen does not play the accident's clip"
[ "${m[0]}" != "$state_driving" ] && [ "${m[0]}" != "$state_police" ] ||
  step_fail "7 (accident): the tour screen shows no accident state"
# 8. The fleet: the van's condition in the service group is a class worse (the word at its start
# differs; the kilometres follow it).
show_screen 20 click_at 100 281
j2_open 08-fleet-damaged 20 518 170
[ "$(j2_measure 08-fleet-damaged "crc $condition_box")" != "$condition_before" ] ||
  step_fail "8 (fleet): the van's condition did not change with the accident"
# 9. The clock raced on the tour screen until the van's day in the workshop is over and its repair
# is paid: the information bar's balance changes.
show_screen 00 click_at 105 81
console "set SpeedVeryFast 7200"
xdotool mousemove --window "$wid" 60 725
repair_paid() { [ "$(j2_measure clock "crc $balance_box")" != "$balance_fined" ]; }
shot_until 300 journey2/clock.png repair_paid || step_fail "9 (repair): the account did not move within a few game days"
rm -f "$j2/clock.png"
# 10. The finances: the statement's costs hold the fine and the repair (their amounts differ from
# the zero of the bonus line below them), the transfers list both in red under the balance.
show_screen 40 click_at 105 515
j2_open 09-finances-statement 40
mapfile -t m < <(j2_measure 09-finances-statement "crc 700 458 100 14" "crc 700 395 100 14" "crc 700 442 100 14")
[ "${m[1]}" != "${m[0]}" ] || step_fail "10 (statement): no fine among the costs"
[ "${m[2]}" != "${m[0]}" ] || step_fail "10 (statement): no repair among the costs"
j2_open 10-finances-transfers 40 493 107
# The clock may have run on into a delivery, whose payment and costs come first: the red lines are
# counted in the whole list.
[ "$(j2_measure 10-finances-transfers "redlines 700 160 100 600")" -ge 2 ] || step_fail "10 (transfers): the repair and the fine are not listed as costs"
close_game "the second journey"
echo "window test: journey 2 (police message, accident) passed"
# ---- End of journey 2 ----
