#!/usr/bin/env bash
# Takes the README's screenshots from the real program: starts it on the
# shipped food table under a virtual X display (with openbox for window frames
# when it is installed), adds a few entries through Intake > Food Eaten with
# the keyboard, and saves docs/main-window.png and docs/food-eaten.png. Then it
# sets a budget of 120 g, saves the log, puts a history of four months of meals beside it, opens
# View > Daily Totals on the last 90 days and saves docs/daily-totals.png.
# Usage: docs/make-screenshots.sh [VOSKEL]   (default: build/voskel)
# Needs xvfb, xdotool and imagemagick; openbox is optional
# (scripts/install-deps.sh docs installs them).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
voskel=$(realpath "${1:-$here/../build/voskel}")
# The display start-up, home isolation and window search of the script tests.
. "$here/../tests/lib/script-test.sh"
run_under_xvfb --screen 1024x768x24 "$voskel"

work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
isolate_home "$work"
export LC_ALL=C.UTF-8

if command -v openbox >/dev/null; then
  openbox >/dev/null 2>&1 &
  pids+=($!)
  sleep 1
fi

(cd "$here/../data" && exec "$voskel" >/dev/null 2>&1) &
pids+=($!)
main=$(wait_for_window --name '^Untitled - Voskel$') || { echo "the main window did not appear" >&2; exit 1; }
xdotool windowactivate --sync "$main"
sleep 0.5

# shot WINDOW FILE: the window with its frame.
shot() { import -window "$1" -frame "$2"; }

# add TYPE FOOD SERVINGS [SHOT]: Ctrl+F, the food picked by typing its type's
# and its own first letters in the tree, the servings typed, then Enter (OK).
add() {
  xdotool key ctrl+f
  local dialog
  dialog=$(wait_for_window --name '^Food Eaten$') || { echo "the Food Eaten dialog did not appear" >&2; exit 1; }
  sleep 0.5
  xdotool key Home
  xdotool type --delay 40 "$1"; sleep 0.6
  xdotool key Right Right
  xdotool type --delay 40 "$2"; sleep 0.6
  xdotool key Tab ctrl+a
  xdotool type --delay 40 "$3"; sleep 0.3
  if [ -n "${4:-}" ]; then shot "$dialog" "$4"; fi
  xdotool key Return
  sleep 0.5
}

add Poultry "Chicken breast" 2
add Eggs "Scrambled eggs" 1
add Dairy "Milk" 1.5
add Legumes "Lentils" 1 "$here/food-eaten.png"
sleep 0.5
shot "$main" "$here/main-window.png"

# history DAYS: a history file of DAYS days before today, three or four meals
# a day of the shipped table's foods, as the program writes one (local time,
# and the day count since 30 December 1899 that the time shows).
history() {
  echo "Date,Food Type,Food Name,Servings,Protein Grams,Day Count,Date Status"
  local back day count
  for ((back = $1; back >= 1; back--)); do
    day=$(date -d "$back days ago" +%Y-%m-%d)
    count=$(( $(date -u -d "$day" +%s) / 86400 + 25569 ))
    awk -v day="$day" -v count="$count" -v back="$back" 'BEGIN {
      split("Eggs,Scrambled eggs 1c,1,24.4|Poultry,Chicken breast 3oz,1.5,26.4|Dairy,Milk 1 cup,1,7.9|Legumes,Lentils 1 cup,1,17.9|Fish,Salmon 3oz,1,18.8", meals, "|")
      hours[1] = 8; hours[2] = 12; hours[3] = 16; hours[4] = 19
      n = 3 + (back % 3 == 0)
      for (m = 1; m <= n; m++) {
        split(meals[1 + (back * 7 + m * 3) % 5], f, ",")
        servings = f[3] * (1 + (back * m) % 3 * 0.5)
        printf "%sT%02d:00:00,%s,%s,%.17g,%.17g,%.17g,0\r\n", day, hours[m], f[1], f[2], servings, servings * f[4], count + hours[m] / 24
      }
    }'
  done
}

# A budget of 120 g a day (Ctrl+B), then the log saved with Ctrl+S, its name
# typed into the Save As dialog.
xdotool key ctrl+b
wait_for_window --name '^Change Budget$' >/dev/null || { echo "the Change Budget dialog did not appear" >&2; exit 1; }
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 40 120
xdotool key Return
sleep 0.5
log="$work/week.upf"
xdotool key ctrl+s
dialog=$(wait_for_window --name '^Save As$') || { echo "the Save As dialog did not appear" >&2; exit 1; }
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 20 "$log"
xdotool key Return
for _ in $(seq 50); do [ -s "$log" ] && break; sleep 0.1; done
[ -s "$log" ] || { echo "the log was not saved" >&2; exit 1; }
history 120 >"$work/week.history.csv"

# View > Daily Totals from the menu bar's keys, then 90 days (Alt+9).
xdotool windowactivate --sync "$main"
xdotool key alt+v
sleep 0.3
xdotool key d
totals=$(wait_for_window --name '^Daily Totals') || { echo "the Daily Totals window did not appear" >&2; exit 1; }
xdotool windowactivate --sync "$totals"
sleep 0.5
xdotool key alt+9
sleep 1
shot "$totals" "$here/daily-totals.png"
echo "wrote $here/main-window.png, $here/food-eaten.png and $here/daily-totals.png"
