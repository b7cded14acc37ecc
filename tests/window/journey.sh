# ---- The first journey (journey/NN-step.png), sourced by run.sh: a new player's first weeks from
# an empty profile, with real input. A new company; a third driver hired; a truck bought with the
# two drivers on installments, a trailer in cash, the two coupled; two offers taken onto the
# truck's tour; the fastest speed until both jobs are delivered and paid; the payment's message,
# the statement and a diagram; saved, quit, started again and continued. The console's company,
# job and instance listings (the log copies what the console prints) must be the same before the
# save and after the continue. Places are those of the layouts at 1280 x 800 (the screens' area
# starts at 218, 56); grid rows are 24 pixels high, drop-list rows 16.
journey=$shots/journey
journey_started=$(date +%s)
step=0
step_name=""
# The next step: its number and name name its picture and every failure within it.
next_step() {
  step=$((step + 1))
  step_name=$1
  journey_step="journey step $(printf %02d "$step") ($step_name)"
}
# The step's picture, with the mouse out of the way, once it has come to rest but for what moves
# by itself in the state $1 (a screen's number or a menu, see places.py).
journey_shot() { still_shot "journey/$(printf %02d "$step")-$step_name.png" 1275 795 "$1"; }
# The same while tours run on the tour screen, where nothing comes to rest: the picture as the
# game shows it once it has handled the input before.
journey_running_shot() {
  xdotool mousemove --window "$wid" 1275 795
  shell_shot "journey/$(printf %02d "$step")-$step_name.png"
}
journey_pixel() { python3 "$root/tests/window/pixel.py" "$journey/$1" "$2" "$3"; }
# What the console printed for the last line $1 typed into it, without the log's prefix; from the
# log or the file $2.
printed() {
  awk -v line="console> $1" '$0 == line { out = ""; on = 1; next }
    /^console> / { on = 0 }
    on && /^console: / { out = out substr($0, 10) "\n" }
    END { printf "%s", out }' "${2:-$log}"
}
# The value of the first "name: value" or "Name value" line the console printed for $1.
printed_value() { printed "$1" | sed -n -E "s/^ *$2:? (.*)$/\1/p" | head -1; }
# The ids of a listing ("ids: [1,2*,5]"), one a line.
printed_ids() { printed "$1" | sed -n 's/^ids: \[\(.*\)\]$/\1/p' | tr ',' '\n' | tr -d '*' | sed '/^$/d'; }
is_paper() { [ "$(journey_pixel "$1" "$2" "$3")" = "246 244 239" ]; }
is_blue() { read -r red green blue <<<"$(journey_pixel "$1" "$2" "$3")"; [ "$blue" -gt 150 ] && [ "$red" -lt 60 ]; }

# The journey from its start up to the salary offered, which fails in the one new company in five
# hundred that has no applicant: the journey then begins again.
begin_journey() {
  rm -rf "$journey" "$profile/Screenshots" "$profile/Savegames"
  mkdir -p "$journey" "$profile/Savegames"
  step=0
    next_step main-menu
  start_game
  journey_shot menu
  is_blue 01-main-menu.png 640 203 || fail "no main menu"

  next_step new-company
  found_company "Spedition Fröhlich" "Jörg Weiß"
  wait_for 300 has_savegames 1 || fail "the new company was not saved at its start"
  console company
  [ "$(printed_value company Name)" = "Spedition Fröhlich" ] || fail "the company is called \"$(printed_value company Name)\""
  [ "$(printed_value company PlayerName)" = "Jörg Weiß" ] || fail "the player is called \"$(printed_value company PlayerName)\""
  journey_shot 00

  # The panel's "Bewerbungen" and a salary offered; the picture shows the interview's answer.
  next_step hire-driver
  console staff
  staff_before=$(printed_ids staff | wc -l)
  show_screen 31 click_at 105 449
  offer_salary
}
for ((attempt = 1; ; attempt++)); do
  begin_journey && break
  [ "$attempt" -lt 3 ] || fail "no salary was offered"
  close_game "the journey's company without applicants"
done
journey_shot 31
answer_dialog
console staff
[ "$(printed_ids staff | wc -l)" -eq $((staff_before + 1)) ] || fail "no driver was hired: staff $(printed_ids staff | tr '\n' ' ')"

# The panel's "Fahrzeughändler", the "Lkw" tab, whose new models come first in a fixed order:
# the seventh, "Pritschenwagen 18 t mit Plane", like the company's own truck. The two drivers
# from the drivers' boxes, installments from the payment box (a new company cannot pay the truck
# at once), "Fahrzeug kaufen"; the picture shows the question, then "Ja".
next_step buy-truck
bought() { [ "$(grep -c "^BuyVehicle: id=" "$log")" -ge "$1" ]; }
show_screen 22 click_at 105 349
click_at 430 107
click_at 400 314
click_at 1222 603
click_at 1000 645
click_at 1222 643
click_at 1000 685
click_at 1222 523
click_at 1000 564
click_at 1110 748
journey_shot 22
answer_dialog
wait_for 300 bought 1 || fail "the truck was not bought"
grep -q '^BuyVehicle: .*desc=`Pritschenwagen 18 t mit Plane`' "$log" || fail "another vehicle was bought: $(grep '^BuyVehicle' "$log")"
console vehicle
truck=$(printed_ids vehicle | tail -1)
console "vehicle $truck"
printed "vehicle $truck" | sed -n '/^  drivers:$/{n;p}' | grep -q -E '^ *[0-9]+;[0-9]+ ' ||
  fail "the truck did not get both drivers: $(printed "vehicle $truck" | tr '\n' '|')"

# The "Anhänger" tab: its first new model, "Tandemanhänger 11 t", paid at once.
next_step buy-trailer
click_at 566 107
click_at 400 170
click_at 1110 748
journey_shot 22
answer_dialog
wait_for 300 bought 2 || fail "the trailer was not bought"
console vehicle
trailer=$(printed_ids vehicle | tail -1)
[ "$trailer" -gt "$truck" ] || fail "no trailer in the fleet"

# The fleet's "Lkw" tab lists the motor vehicles by model, then registration; the company's van
# comes before its trucks. The truck's row, the partner box, the trailer (the free trailers are
# listed by registration after the placeholder), "Übernehmen"; then the "Alle" tab.
next_step couple
lines=()
for id in $(printed_ids vehicle); do lines+=("vehicle $id"); done
console "${lines[@]}"
truck_reg=$(printed_value "vehicle $truck" registration)
trailer_reg=$(printed_value "vehicle $trailer" registration)
truck_desc=$(printed_value "vehicle $truck" desc)
row=0
item=0
for id in $(printed_ids vehicle); do
  [ "$id" = "$truck" ] || [ "$id" = "$trailer" ] && continue
  type=$(printed_value "vehicle $id" type)
  reg=$(printed_value "vehicle $id" registration)
  if [ "$type" = Light ] || [ "$type" = Medium ]; then
    if [ "$(printed_value "vehicle $id" desc)" != "$truck_desc" ] || [[ "$reg" < "$truck_reg" ]]; then row=$((row + 1)); fi
  elif [ "$type" = Trailer ] && [ "$(printed_value "vehicle $id" connection)" = -1 ] && [[ "$reg" < "$trailer_reg" ]]; then
    item=$((item + 1))
  fi
done
show_screen 20 click_at 100 281
click_at 463 107
click_at 518 $((170 + 24 * row))
click_at 1218 428
click_at 900 $((470 + 16 * item))
click_at 874 738
coupled_new() { grep -q "^vehicle $truck (.*) - connect $trailer " "$log"; }
wait_for 300 coupled_new || fail "the truck and the trailer were not coupled: $(grep ' - connect ' "$log")"
click_at 305 107
click_at 518 $((170 + 24 * row))
journey_shot 20

# Two offers the truck surely takes, added by the console (the generated ones are random): general
# cargo from Kiel, paid best of all. The panel's "Auftragsangebote", the "Stückgut" tab,
# "Vergütung" twice (highest first; the list keeps the offer chosen before in view, so the wheel
# takes it back to its top), the first offer, "Auftrag annehmen" with the suggested tour; the list
# then selects the next offer, which is taken the same way.
next_step offers
console 'job.add "payment=19999;amount=2;desc=Maschinenteile"' 'job.add "payment=19998;amount=3;desc=Ersatzteile;deliverycity=Hamburg"'
first_job=$(printed 'job.add "payment=19999;amount=2;desc=Maschinenteile"' | sed -n 's/^created new job with id //p')
second_job=$(printed 'job.add "payment=19998;amount=3;desc=Ersatzteile;deliverycity=Hamburg"' | sed -n 's/^created new job with id //p')
[ -n "$first_job" ] && [ -n "$second_job" ] || fail "the offers were not added"
show_screen 10 click_at 100 181
click_at 430 107
click_at 1190 143
click_at 1190 143
xdotool mousemove --window "$wid" 520 250 click --repeat 200 --delay 10 4
click_at 520 170
journey_shot 10
assigned_job() { grep -q "^instance [0-9]* - assign job $1$" "$log"; }
click_at 1110 748
wait_for 300 assigned_job "$first_job" || fail "the first offer was not planned onto a tour"
click_at 1110 748
wait_for 300 assigned_job "$second_job" || fail "the second offer was not planned onto a tour"
tour=$(sed -n "s/^instance \([0-9]*\) - assign job $first_job$/\1/p" "$log" | tail -1)
grep -q "^instance $tour - assign job $second_job$" "$log" || fail "the offers went onto different tours"

# The panel's "Angenommene Aufträge": both jobs with the tour's stations.
next_step accepted-jobs
show_screen 11 click_at 100 215
journey_shot 11
# The second row holds text: it differs from the fourth, empty one of the same shade.
[ "$(region "journey/08-accepted-jobs.png" 260 150 440 16)" != "$(region "journey/08-accepted-jobs.png" 260 198 440 16)" ] ||
  fail "the accepted jobs are not listed"

# Its jump "Disposition": the tour with both jobs, the driver and the co-driver.
next_step dispatch
show_screen 01 click_at 1122 602
journey_shot 01
console "instance $tour"
[ "$(printed_value "instance $tour" truck | cut -d' ' -f1)" = "$truck" ] || fail "the tour is not the new truck's"
driver1=$(printed_value "instance $tour" driver1 | cut -d' ' -f1)
driver2=$(printed_value "instance $tour" driver2 | cut -d' ' -f1)
[ "$driver1" -ge 0 ] && [ "$driver2" -ge 0 ] && [ "$driver1" != "$driver2" ] ||
  fail "the tour has not two drivers: $(printed "instance $tour" | tr '\n' '|')"
[ "$(printed_value "instance $tour" jobs)" = "[$first_job,$second_job]" ] || [ "$(printed_value "instance $tour" jobs)" = "[$second_job,$first_job]" ] ||
  fail "the tour does not carry both jobs: $(printed_value "instance $tour" jobs)"

# The tour screen ("Fahrzeuge unterwegs") at the fastest speed, slowed to 20 game minutes a second
# until the truck is under way, which Page Down then selects. The tour runs without the random
# interruptions of the road (police, accidents), which would make the journey's end a matter of
# chance.
next_step tour-running
console "instance.debug $tour 3" "set SpeedVeryFast 1200"
show_screen 00 click_at 105 81
click_at 172 760
wait_for 1200 set_off "$tour" || fail "the tour did not set off"
xdotool key --window "$wid" Next
xdotool mousemove --window "$wid" 1275 795
shot_until 20 journey/10-tour-running.png differs journey/02-new-company.png journey/10-tour-running.png 1028 296 222 24 ||
  fail "Page Down selected no truck on its way"

# Ten game hours a second: both jobs delivered, then the client's money booked within ten days.
next_step delivered-paid
console "set SpeedVeryFast 36000"
click_at 172 760
delivered() { [ "$(grep -c "^job \($first_job\|$second_job\) - destroy (state=delivered" "$log")" -eq 2 ]; }
wait_for 1200 delivered || fail "the jobs were not delivered: $(grep ' - destroy ' "$log")"
# The console stands the clock while it is open: between its polls the time runs for half a second.
for ((poll = 0; poll < 120; ++poll)); do
  console company
  [ "$(printed_value company OpenRevenues)" = 0.000000 ] && break
  sleep 0.5
done
[ "$(printed_value company OpenRevenues)" = 0.000000 ] ||
  fail "the payments were not booked: open revenues $(printed_value company OpenRevenues)"
journey_running_shot
awk -v account="$(printed_value company Account)" 'BEGIN { exit !(account > 10000) }' ||
  fail "the account holds $(printed_value company Account) after the payments"

# The panel's "Nachrichten": the newest message on a job's success, in the in-box's place by date.
next_step payment-message
show_screen 50 click_at 105 615
console "table.show Messages"
message_rows() { printed "table.show Messages" | sed -n -E 's/^ *([0-9]+) +([0-9T:-]+) .*content_id=MsgJobSuccess;.*  (true|false) +(true|false) +(true|false) +[0-9]+ +[0-9T:-]+ *$/\1 \2 \3/p'; }
message=$(message_rows | sort -k2 | tail -1)
[ -n "$message" ] || fail "no message on a job's success"
message_id=${message%% *}
newer=$(printed "table.show Messages" | sed -n -E 's/^ *[0-9]+ +([0-9T:-]+) .*$/\1/p' | awk -v date="$(echo "$message" | cut -d' ' -f2)" '$1 > date' | wc -l)
click_at 400 $((109 + 24 * newer))
journey_shot 50
console "table.show Messages"
[ "$(message_rows | awk -v id="$message_id" '$1 == id { print $3 }')" = true ] || fail "the payment's message was not read"

# The panel's "Finanzen" opens on the statement.
next_step statement
show_screen 40 click_at 105 515
journey_shot 40
is_paper 13-statement.png 240 700 || fail "no paper under the statement"
is_blue 13-statement.png 500 143 || fail "no title bar over the statement"

# The panel's "Statistik": the finances' diagram on its deep blue, with the orange key of its
# first series ("Kontostand") in the legend.
next_step statistics
show_screen 41 click_at 105 549
journey_shot 41
read -r red green blue <<<"$(journey_pixel 14-statistics.png 304 166)"
[ "$blue" -gt "$red" ] && [ "$red" -lt 60 ] || fail "no chart on the statistics screen"
read -r red green blue <<<"$(journey_pixel 14-statistics.png 338 721)"
[ "$red" -gt 200 ] && [ "$green" -gt 130 ] && [ "$green" -lt 200 ] && [ "$blue" -lt 110 ] || fail "no legend under the diagram"

# The listings (the clock stands off the tour screen), then Escape, "Spiel speichern",
# "Speichern" on the new row.
next_step save
console company job
first=$(printed_ids job | head -1)
last=$(printed_ids job | tail -1)
console "job $first-$last" instance
listings=(company job "job $first-$last" instance "instance $(printed_ids instance | paste -s -d ' ')")
console "${listings[-1]}"
enter_state MainMenu xdotool key --window "$wid" Escape
enter_state LoadSave click_at 640 332
click_at 346 566
wait_for 300 has_savegames 2 || fail "the game was not saved"
journey_shot load
saved=$(ls -t "$profile/Savegames/"*.sav | head -1)
[ -s "$saved" ] || fail "the savegame $saved is empty"

# Back, "Programm beenden"; the picture shows the question, then "Ja".
next_step quit
enter_state MainMenu click_at 640 566
click_at 640 467
journey_shot menu
xdotool key --window "$wid" Return
expect_exit "\"Programm beenden\" after the save"
cp "$log" "$work/journey-before.log"

# The game again: "Weiterspielen", the first of the menu's five entries, continues the newest
# savegame. Its start script prints the same listings as soon as the game is loaded, before the
# clock runs.
next_step continue
printf '%s\n' "${listings[@]}" >"$profile/Scripts/startgame.script"
start_game
click_at 640 310
wait_for 600 game_running 1 || fail "the savegame did not load"
! grep -q 'Failed creating or loading a game' "$log" || fail "the savegame did not load"
rm -f "$profile/Scripts/startgame.script"
journey_running_shot
close_game "the continued journey"
# Each listing as last printed: before the save, and by the start script.
listed() {
  local line
  for line in "${listings[@]}"; do
    echo "> $line"
    printed "$line" "$1"
  done
}
listed "$work/journey-before.log" >"$work/journey-before.txt"
listed "$log" >"$work/journey-after.txt"
[ "$(wc -l <"$work/journey-before.txt")" -gt 100 ] || fail "the listings before the save are missing"
diff "$work/journey-before.txt" "$work/journey-after.txt" >"$work/journey.diff" ||
  fail "the continued game differs from the saved one: $(head -20 "$work/journey.diff")"
journey_step=""
echo "window test: journey passed ($step steps in $(($(date +%s) - journey_started)) s)"
# ---- End of the first journey ----
