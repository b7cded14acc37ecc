# ---- Looks (looks/<W>x<H>/NN-<name>.png): half a year of a company with six vehicles, continued
# at 1280 x 800, 1024 x 768 and 1920 x 1080 (the resolution written into the profile's settings as
# the options menu does); at each size the main menu (its picture covering the window), every
# screen in the order Ctrl+Tab cycles them (the finances also with their transfers, the last one
# also with the balance below zero), the menu of the running game, its load menu beside a copy of
# the savegame and files that cannot be read, the question whether to end the program, and after
# the game is ended the new-game menu (typed into as it opens, then names of blanks) and the game
# those blanks start.
# Sourced by run.sh, on an X server of its own that is large enough for every size. Each shot has
# the game's size, shows a picture and differs from the one before it; the photos, the vehicle
# clips and the menus' picture keep the shapes of their files. In each state (the menus and
# sub-menus, every screen, the panel at 4:3, a dialog) a click on each of its empty places
# (tests/window/places.py) must leave the picture as it was. The company is saved at a moment from
# which it stays quiet for three game hours: on the tour screen, where the time runs, nothing but
# the clock moves while the test is there.
looks_xvfb=""
looks_cleanup() {
  [ -n "$looks_xvfb" ] && kill "$looks_xvfb" 2>/dev/null || true
  cleanup
}
trap looks_cleanup EXIT
Xvfb -noreset -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/looks-display" 2>"$work/looks-xvfb.log" &
looks_xvfb=$!
wait_for 100 test -s "$work/looks-display" || fail "the X server of the looks did not start"
looks_display=$DISPLAY
export DISPLAY=:$(cat "$work/looks-display")
setxkbmap -layout de -variant nodeadkeys
./tests/playedgame 182 6 "$work/looks.sav" 3 >"$work/playedgame.out" 2>&1 ||
  fail "the played game of the looks was not made: $(tail -3 "$work/playedgame.out")"
looks_screens=(tour dispatch offers accepted fleet calendar dealer staff applicants finances statistics messages rewards)
# Takes the next shot as looks/<size>/<name> of the state $2 (a screen's number or a menu, see
# places.py) once it has come to rest, and checks it against the one before; the mouse waits in
# the top right corner, where no window has a tooltip and the panel that hides at 4:3 stays shut,
# or at the place given after the state.
looks_shot() {
  looks_n=$((looks_n + 1))
  local name
  name=$(printf '%02d-%s.png' "$looks_n" "$1")
  still_shot "looks/${looks_w}x$looks_h/$name" "${3:-$((looks_w - 2))}" "${4:-2}" "$2"
  ./tests/shotcheck "$shots/looks/${looks_w}x$looks_h/$name" "${looks_w}x$looks_h" ${looks_last:+"$looks_last"} \
    >>"$work/looks.out" 2>&1 || fail "the look of $name at ${looks_w}x$looks_h: $(tail -1 "$work/looks.out")"
  looks_last=$shots/looks/${looks_w}x$looks_h/$name
}
# The pictures of the last shot keep the shapes of their files ($2 on): a photo fits inside its
# window, a vehicle clip and the menus' picture cover theirs, with no bar wider than 10 px beside
# the clip, never stretched (tests/window/proportions.py).
looks_proportions() {
  python3 "$root/tests/window/proportions.py" "$looks_last" "$@" >>"$work/looks.out" 2>&1 ||
    fail "the proportions of the $1 picture at ${looks_w}x$looks_h: $(tail -1 "$work/looks.out")"
}
# The rows of the grid in the last shot grow with the text: each at least 1.3 times as high as the
# font, and with "even" after the grid all of one height (rows.py, which measures both in the shot;
# what it found goes to rows.out).
looks_rows() {
  python3 "$root/tests/window/rows.py" "$looks_last" "$@" >>"$work/rows.out" 2>&1 ||
    fail "the rows of the $1 grid at ${looks_w}x$looks_h: $(tail -1 "$work/rows.out")"
}
# The window point of a point of a screen's layout (drawn at 1044 x 726) at the size of the looks:
# the screen area as the UI scaler places it for the window's shape.
looks_screen_point() { python3 "$root/tests/window/fill.py" point "$looks_w" "$looks_h" "$1" "$2"; }
# Clicks on the empty places of a state ($1 names it, $2 is its key in places.py), with the mouse
# first and last where the last shot left it ($3 $4, else the top right corner): stillcheck must
# find the picture as it was before them once the mouse is drawn back there, but for what moves by
# itself (the running clock, a video, the statistics' curves). The window is grabbed from the X
# server, as a player sees it.
empty_clicks() {
  local started_ns=$(date +%s%N)
  local at=(${3:-$((looks_w - 2))} ${4:-2}) places moving clicks=()
  IFS=: read -r _ places moving <<<"${looks_places[$2]}"
  read -r -a places <<<"$places"
  "$build/tests/stillcheck" hold "$wid" "$work/still" || fail "no picture of $1 at ${looks_w}x$looks_h"
  for ((k = 0; k < ${#places[@]}; k += 2)); do
    clicks+=(mousemove --window "$wid" "${places[k]}" "${places[k + 1]}" click --delay 0 1)
  done
  xdotool "${clicks[@]}" mousemove --window "$wid" "${at[@]}"
  # shellcheck disable=SC2086
  "$build/tests/stillcheck" compare "$wid" "$work/still" "${at[@]}" $moving >"$work/still.out" || {
    cp "$work/still-before.png" "$shots/looks/still-before.png" 2>/dev/null || true
    cp "$work/still-after.png" "$shots/looks/still-after.png" 2>/dev/null || true
    fail "a click on an empty place of $1 at ${looks_w}x$looks_h (${places[*]}) changed the picture" \
      "(looks/still-before.png, looks/still-after.png): $(cat "$work/still.out")"
  }
  looks_clicks=$((looks_clicks + ${#places[@]} / 2))
  looks_click_ms=$((looks_click_ms + ($(date +%s%N) - started_ns) / 1000000))
}
# Measures the last shot for texts that are cut (tests/window/clipped.py); $1 names the screen.
looks_uncut() {
  local screen=$1
  shift
  python3 "$root/tests/window/clipped.py" "$looks_last" "$@" >>"$work/looks.out" 2>&1 ||
    fail "cut texts on $screen at ${looks_w}x$looks_h: $(tail -1 "$work/looks.out")"
}
# Opens a menu from the main menu by its entry at $1 of 800 rows down the window, waits for the
# state $2, clicks on the empty places of it ($3 names it, $4 is its key in places.py) and returns
# with Escape. The mouse waits in the top right corner, as for a shot, until the game has drawn it
# there and the picture has come to rest: the picture kept for the clicks shows it.
looks_menu() {
  enter_state "$2" click_at $((looks_w / 2)) $((looks_h * $1 / 800))
  xdotool mousemove --window "$wid" $((looks_w - 2)) 2
  game_settle "$4"
  empty_clicks "$3" "$4"
  enter_state MainMenu xdotool key --window "$wid" Escape
}
# Measures the map of the last shot for road shields cut by its edge (tests/window/shields.py); $1
# names the screen, the rest is the map's rectangle in the screen's layout.
looks_shields() {
  local screen=$1
  shift
  python3 "$root/tests/window/shields.py" "$looks_last" "$@" >>"$work/looks.out" 2>&1 ||
    fail "road shields cut on $screen at ${looks_w}x$looks_h: $(tail -1 "$work/looks.out")"
}
# The number of each screen in places.py, in the order of looks_screens.
declare -A looks_numbers=([tour]=00 [dispatch]=01 [offers]=10 [accepted]=11 [fleet]=20 [calendar]=21 [dealer]=22
  [staff]=30 [applicants]=31 [finances]=40 [statistics]=41 [messages]=50 [rewards]=51)
looks_clicks=0
looks_click_ms=0
for size in 1280x800 1024x768 1920x1080; do
  looks_w=${size%x*}
  looks_h=${size#*x}
  declare -A looks_places=()
  while IFS= read -r line; do looks_places[${line%%:*}]=$line; done \
    < <(python3 "$root/tests/window/places.py" "$looks_w" "$looks_h" all)
  rm -f "$log"
  rm -rf "$profile/Screenshots" "$profile/Savegames" "$shots/looks/$size"
  mkdir -p "$profile/Savegames" "$shots/looks/$size"
  cp "$work/looks.sav" "$profile/Savegames/Halbes Jahr.sav"
  cp "$work/looks.sav" "$profile/Savegames/Halbes Jahr (Kopie).sav"
  : >"$profile/Savegames/Leer.sav"
  head -c 6000 "$work/looks.sav" >"$profile/Savegames/Abgebrochen.sav"
  printf 'kein Spielstand\n' >"$profile/Savegames/"$'Notizen f\xfcr M\xfcller.sav'
  sed -i -e "s/^width=.*/width=$looks_w/" -e "s/^height=.*/height=$looks_h/" "$profile/Config/settings.ini"
  looks_partial=${partial_frames[$size]:-0}
  shot_size="$looks_w $looks_h"
  start_game
  looks_n=0
  looks_last=""
  looks_shot menu-main menu
  # The menus' picture covers the window, cut rather than framed: at the left and right edges
  # and in the bottom corner its dark land, not the backdrop's blue or amber line beside it.
  for point in "1 $((looks_h * 9 / 10))" "$((looks_w - 2)) $((looks_h * 9 / 10))" "1 $((looks_h - 2))"; do
    read -r red green blue <<<"$(python3 "$root/tests/window/pixel.py" "$looks_last" $point)"
    [ "$red" -lt 80 ] && [ "$blue" -lt 100 ] ||
      fail "the menu's picture leaves the backdrop at ($point) at $size ($red $green $blue)"
  done
  looks_proportions menu "$build/stage/gui/imagesets/static/background.jpg"
  empty_clicks "the main menu" menu
  # "Neues Spiel" and "Optionen", the second and fourth of five entries in the square menu
  # centred on the window.
  looks_menu 355 NewGame "the new-game menu" newgame
  looks_menu 445 OptionsMenu "the options menu" options
  # "Weiterspielen", the first entry.
  click_at $((looks_w / 2)) $((looks_h * 310 / 800))
  wait_for 600 game_running 1 || fail "the played game did not load at $size"
  # Every screen is measured: the side panel (or the strip it hides behind, with its tab and
  # arrow in the middle) and the screen area with the information bar fill their places and stay
  # inside the window.
  for screen in "${looks_screens[@]}"; do
    looks_shot "$screen" "${looks_numbers[$screen]}"
    python3 "$root/tests/window/fill.py" "$looks_last" >>"$work/looks.out" 2>&1 ||
      fail "the places of $screen at $size: $(tail -1 "$work/looks.out")"
    # Where one line holds every text of the rows shown, the rows are of one height: the accepted
    # jobs wider than 4:3, where the clients and cargo of this company keep to one line, and the
    # offers and the in-box at 1920 x 1080, where every name and subject of the shipped data does.
    case $screen in
      offers | messages) looks_rows "$screen" $([ "$looks_w" -ne 1920 ] || echo even) ;;
      accepted) looks_rows "$screen" $([ "$looks_w" -eq 1024 ] || echo even) ;;
    esac
    empty_clicks "the screen $screen" "${looks_numbers[$screen]}"
    # The quiet hours held: no tour set off while the time ran.
    [ "$screen" != tour ] || ! set_off ||
      fail "a tour set off on the tour screen at $size: $(grep -m1 ' - sets off$' "$log")"
    case $screen in
      # The photos keep their shape, each in the frame of the other screen's.
      staff | applicants) looks_proportions "$screen" "$build"/stage/gui/imagesets/staff/*.jpg ;;
      fleet | dealer) looks_proportions "$screen" "$build"/data/video/Vehicle_*.ogg ;;
      # No name in the job grids ends in "…" where the screen is wider than 4:3 (at 4:3 a long
      # one may), and the finances' statement ends inside its window.
      offers) [ "$looks_w" -eq 1024 ] || looks_uncut "$screen" grid 12 102 1018 420 ;;
      accepted) [ "$looks_w" -eq 1024 ] || looks_uncut "$screen" grid 12 66 1018 334 ;;
      # No subject in the in-box ends in "…" at any size: a long one goes on in a second line.
      messages) looks_uncut "$screen" grid 12 40 660 714 17 ;;
      finances) looks_uncut "$screen" statement 28 110 586 704 400 ;;
      # The maps (screen00's "00_map", screen01's "01_map", which takes the place of the tour's
      # details while no tour is chosen): no shield cut by their edges.
      tour) looks_shields "$screen" 12 40 684 612 ;;
      dispatch) looks_shields "$screen" 12 164 1032 714 ;;
    esac
    # No empty half where no tour is chosen: the tour screen's right column (the camera's and the
    # details' place down to the map's foot) and the band below its map, the dispatch's room
    # beside its map, the calendar's band below its days, each without a band of bare paper
    # taller than two lines of text (the calendar's: one and a half).
    case $screen in
      tour) looks_bands=("696 40 1032 612 48" "12 612 684 714 48") ;;
      dispatch) looks_bands=("636 164 1032 714 48") ;;
      calendar) looks_bands=("12 618 1032 714 36") ;;
      *) looks_bands=() ;;
    esac
    for band in "${looks_bands[@]}"; do
      # shellcheck disable=SC2086
      python3 "$root/tests/window/fill.py" "$looks_last" band $band >>"$work/looks.out" 2>&1 ||
        fail "an empty half on $screen at $size: $(tail -1 "$work/looks.out")"
    done
    # The fleet's grid fills its place down to the clip and across to its scroll bar's place.
    if [ "$screen" = fleet ]; then
      python3 "$root/tests/window/fill.py" "$looks_last" place 12 102 1018 383 >>"$work/looks.out" 2>&1 ||
        fail "the fleet's grid at $size: $(tail -1 "$work/looks.out")"
    fi
    # The finances' second tab: the transfers under their column captions, the balance first.
    if [ "$screen" = finances ]; then
      click_at $(looks_screen_point 275 51)
      looks_shot finances-transfers 40
      looks_rows transfers
      # More transfers follow than the list shows, and no scroll bar stands beside it: where the
      # bar's blue thumb would begin its track, the frame's light paper.
      read -r red green blue <<<"$(python3 "$root/tests/window/pixel.py" "$looks_last" $(looks_screen_point 596 140))"
      [ "$red" -ge 200 ] && [ "$blue" -ge 200 ] ||
        fail "a scroll bar beside the transfers at $size ($red $green $blue)"
      # The mouse wheel scrolls them all the same: two notches down move other rows under the
      # captions.
      read -r looks_x0 looks_y0 <<<"$(looks_screen_point 14 132)"
      read -r looks_x1 looks_y1 <<<"$(looks_screen_point 590 260)"
      looks_top() {
        python3 "$root/tests/window/pixel.py" "$looks_last" "$looks_x0" "$looks_y0" \
          $((looks_x1 - looks_x0)) $((looks_y1 - looks_y0))
      }
      looks_before=$(looks_top)
      xdotool mousemove --window "$wid" $(looks_screen_point 300 400) click --repeat 2 5
      looks_shot finances-transfers-scrolled 40
      [ "$(looks_top)" != "$looks_before" ] || fail "the wheel did not scroll the transfers at $size"
      read -r red green blue <<<"$(python3 "$root/tests/window/pixel.py" "$looks_last" $(looks_screen_point 596 140))"
      [ "$red" -ge 200 ] && [ "$blue" -ge 200 ] ||
        fail "a scroll bar beside the scrolled transfers at $size ($red $green $blue)"
    fi
    # The balance below zero on the last screen, where the time stands still: the red of money
    # lost right of its figure, at the end of the information bar, which moves with the shape.
    if [ "$screen" = rewards ]; then
      console "company Account -100000000"
      # Only the information bar changes, which the comparison with the shot before leaves out.
      looks_last=""
      looks_shot balance-negative 51
      read -r red green blue <<<"$(python3 "$root/tests/window/pixel.py" "$looks_last" \
        $((looks_w - looks_h * 30 / 800)) $((looks_h * 26 / 800)))"
      [ "$red" -gt 140 ] && [ "$green" -lt 80 ] && [ "$blue" -lt 80 ] ||
        fail "the negative balance is not on red at $size ($red $green $blue)"
    fi
    # Ctrl+Tab: the next screen of the list (after the last one, the screen that follows it).
    looks_next=$(printf '%s\n' "${looks_screens[@]}" | sed -n "/^$screen$/{n;p}")
    [ -n "$looks_next" ] && looks_next=${looks_numbers[$looks_next]} || looks_next="[0-9][0-9]"
    show_screen "$looks_next" xdotool key --window "$wid" ctrl+Tab
  done
  if [ $((looks_w * 10 / looks_h)) -lt 14 ]; then
    # The panel that hides at 4:3: the mouse at the left edge brings it in over the screen area,
    # and its "Fuhrpark" leads to that screen (the screen area beside the panel changes), the
    # panel staying while the mouse rests on it.
    looks_title() {
      python3 "$root/tests/window/pixel.py" "$1" $((looks_h * 230 / 800)) $((looks_h * 100 / 800)) \
        $((looks_h * 400 / 800)) $((looks_h * 200 / 800))
    }
    looks_shot panel panel 1 $((looks_h / 2))
    python3 "$root/tests/window/fill.py" "$looks_last" panel >>"$work/looks.out" 2>&1 ||
      fail "the panel at the left edge at $size: $(tail -1 "$work/looks.out")"
    empty_clicks "the panel" panel 1 $((looks_h / 2))
    looks_before=$(looks_title "$looks_last")
    show_screen 20 click_at $((looks_h * 105 / 800)) $((looks_h * 281 / 800))
    looks_shot panel-fleet 20 1 $((looks_h / 2))
    python3 "$root/tests/window/fill.py" "$looks_last" panel >>"$work/looks.out" 2>&1 ||
      fail "the panel after its button at $size: $(tail -1 "$work/looks.out")"
    [ "$(looks_title "$looks_last")" != "$looks_before" ] || fail "the panel's \"Fuhrpark\" showed no other screen at $size"
  fi
  # Escape: the menu of the running game; Escape there: the question whether to end the program.
  enter_state MainMenu xdotool key --window "$wid" Escape
  looks_shot menu-ingame menu
  empty_clicks "the menu of the running game" menu
  # "Spiel laden", the first of six entries; Escape returns to the menu.
  enter_state LoadSave click_at $((looks_w / 2)) $((looks_h * 287 / 800))
  looks_shot load-damaged load
  looks_rows load
  empty_clicks "the load menu" load
  enter_state MainMenu xdotool key --window "$wid" Escape
  xdotool key --window "$wid" Escape
  looks_shot question question
  empty_clicks "the question" question
  # No (Backspace); "Spiel beenden", the fourth of six entries, and "Ja": the menu of no game.
  # There "Neues Spiel", the second of five entries: what is typed at once goes into the player's
  # name. Then, in its place, a player's name and a company's name of blanks only, which light
  # the start button, and Enter starts the game with them: its first screen fills the window,
  # and its savegame is written.
  xdotool key --window "$wid" BackSpace
  click_at $((looks_w / 2)) $((looks_h * 422 / 800))
  answer_dialog
  enter_state NewGame click_at $((looks_w / 2)) $((looks_h * 355 / 800))
  xdotool type --window "$wid" --delay 40 "Anna"
  looks_shot new-typed newgame
  python3 "$root/tests/window/newgame.py" "$looks_last" player grey >>"$work/looks.out" 2>&1 ||
    fail "the typing as the new-game menu opened at $size: $(tail -1 "$work/looks.out")"
  xdotool key --window "$wid" BackSpace BackSpace BackSpace BackSpace
  xdotool type --window "$wid" --delay 40 "  "
  xdotool key --window "$wid" Tab
  xdotool type --window "$wid" --delay 40 "   "
  # Only the text in a box and the button change, less than the shot before a new screen needs.
  looks_last=""
  looks_shot new-blanks newgame
  python3 "$root/tests/window/newgame.py" "$looks_last" none lit >>"$work/looks.out" 2>&1 ||
    fail "the names of blanks in the new-game menu at $size: $(tail -1 "$work/looks.out")"
  looks_games=$(grep -c "State 'Game' entered." "$log")
  looks_saves=$(savegames)
  xdotool key --window "$wid" Return
  wait_for 600 game_entered $((looks_games + 1)) || fail "the game of blanks did not start at $size"
  wait_for 300 has_savegames $((looks_saves + 1)) || fail "the game of blanks was not saved at its start at $size"
  looks_shot new-blanks-game 00
  python3 "$root/tests/window/fill.py" "$looks_last" >>"$work/looks.out" 2>&1 ||
    fail "the places of the game of blanks at $size: $(tail -1 "$work/looks.out")"
  close_game "the game at $size"
  looks_partial=$((${partial_frames[$size]:-0} - looks_partial))
  [ "$looks_partial" -gt 0 ] || fail "no frame was drawn in parts at $size"
  echo "window test: looks at $size: $looks_partial frames drawn in parts, each the same as drawn whole"
done
# The states finished for every size, under their own names at 1280 x 800: the tour screen without
# a chosen tour, the transfers, the load menu with "Zurück" in its frame, the yes/no question.
for pair in tour:tour-empty finances-transfers:finance-transfers load-damaged:menu-back question:dialog-yesno; do
  cp "$shots"/looks/1280x800/[0-9][0-9]-"${pair%%:*}".png "$shots/${pair#*:}.png"
done
sed -i -e "s/^width=.*/width=1280/" -e "s/^height=.*/height=800/" "$profile/Config/settings.ini"
shot_size="1280 800"
kill "$looks_xvfb" 2>/dev/null || true
looks_xvfb=""
trap cleanup EXIT
export DISPLAY=$looks_display
echo "window test: looks passed ($(grep -c . "$work/looks.out") shots at three sizes, $looks_clicks clicks on empty places in $((looks_click_ms / 1000)) s)"
# ---- End of looks ----
