#!/usr/bin/env bash
# Takes the README's screenshots from the real program: starts it on the
# shipped food table under a virtual X display (with openbox for window frames
# when it is installed), adds a few entries through Intake > Food Eaten with
# the keyboard, and saves docs/main-window.png and docs/food-eaten.png.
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
echo "wrote $here/main-window.png and $here/food-eaten.png"
