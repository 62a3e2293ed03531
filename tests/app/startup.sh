#!/usr/bin/env bash
# Starts the real voskel binary the way a person does, under a virtual X
# display: in a folder with a datafile the trace is printed (the user's own
# food table's after it) and the main window appears, and View > Daily Totals
# beside it; in a folder without one only the Error dialog appears, Enter
# closes it and the exit status is 1.
# Usage: startup.sh VOSKEL SOURCE_DIR
set -uo pipefail
voskel=$1
src=$2

source "$(dirname "${BASH_SOURCE[0]}")/../lib/script-test.sh"
run_under_xvfb "$@"

work=$(mktemp -d)
trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
isolate_home "$work"

find_window() { wait_for_window --name "$1"; }
# Presses Enter in window $1 (when there is one) and waits up to 10 s for
# $pid to end; leaves its exit status in $status (124: it was still running,
# and has been killed).
press_enter_and_wait() {
  if [ -n "$1" ]; then
    give_keyboard "$1" || fail "window $1 did not get the keyboard"
    xdotool key --clearmodifiers Return
  fi
  status=124
  for _ in $(seq 1 100); do
    if ! kill -0 "$pid" 2>/dev/null; then wait "$pid"; status=$?; break; fi
    sleep 0.1
  done
  if [ "$status" -eq 124 ]; then kill -9 "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; fi
  pid=
}

# 1. With a datafile: the trace on standard output and the main window.
mkdir "$work/with"
cp "$src/tests/app/data/datafile" "$work/with/datafile"
(cd "$work/with" && exec "$voskel" >"$work/with.out" 2>"$work/with.err") &
pid=$!
window=$(find_window '^Untitled - Voskel$')
[ -n "$window" ] || fail "no main window captioned 'Untitled - Voskel'"
grep -Eq '^parser: headFTlist->: [0-9a-f]+ $' "$work/with.out" || fail "no head line in the trace"
grep -q '^parser: FType:Meat$' "$work/with.out" || fail "no first type line in the trace"
grep -q '^createList:FN:Cheddar 1oz PGrams:7.000000$' "$work/with.out" || fail "no createList line for the last food"
kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; pid=

# 1a. A standard output whose reader has gone (`voskel | head -2`) ends
# nothing: the trace that cannot be written is dropped, at start-up (the
# shipped table's trace is larger than any pipe holds) and after it.
mkfifo "$work/closed"
(cd "$work/with" && cp "$src/data/datafile" datafile && exec "$voskel" >"$work/closed" 2>"$work/closed.err") &
pid=$!
head -n 2 <"$work/closed" >/dev/null
window=$(find_window '^Untitled - Voskel$')
[ -n "$window" ] || fail "no main window once the reader of standard output has gone"
give_keyboard "$window" || fail "the main window did not get the keyboard"
xdotool key --clearmodifiers ctrl+f
dialog=$(find_window '^Food Eaten$')
[ -n "$dialog" ] || fail "no Food Eaten dialog once the reader of standard output has gone"
# Food Eaten writes its trace while it is built, before its window maps: a
# program those writes ended would have shown no dialog, and is gone by now.
kill -0 "$pid" 2>/dev/null || fail "the program ended when its trace could not be written"
kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; pid=
cp "$src/tests/app/data/datafile" "$work/with/datafile"

# 1b. The user's own food table is read after the shipped one, with the same
# kind of trace lines, a bad line skipped; one that is a FIFO neither stops
# nor holds up the start.
mkdir -p "$XDG_DATA_HOME/voskel"
printf 'Nuts\tCashews 1oz\t5.1\nNuts\tPecans\n' > "$XDG_DATA_HOME/voskel/datafile"
(cd "$work/with" && exec "$voskel" >"$work/own.out" 2>"$work/own.err") &
pid=$!
window=$(find_window '^Untitled - Voskel$')
[ -n "$window" ] || fail "no main window with a food table of the user's own"
[ "$(grep -c '^parser: headFTlist->: ' "$work/own.out")" -eq 2 ] || fail "not two tables in the trace"
tail -n 4 "$work/own.out" | head -n 3 | grep -q '^parser: headFTlist->: ' || fail "the user's table is not traced after the shipped one"
grep -q '^parser:FT(headFT): Nuts FN: Cashews 1oz PG:5.100000 $' "$work/own.out" || fail "no trace of the user's first food"
[ "$(tail -n 1 "$work/own.out")" = 'parser: line 2 skipped: grams is missing' ] || fail "the user's bad line is not traced last"
kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; pid=
rm "$XDG_DATA_HOME/voskel/datafile"
mkfifo "$XDG_DATA_HOME/voskel/datafile"
(cd "$work/with" && exec "$voskel" >"$work/ownfifo.out" 2>"$work/ownfifo.err") &
pid=$!
window=$(find_window '^Untitled - Voskel$')
[ -n "$window" ] || fail "no main window with a FIFO for the user's food table"
grep -q 'your own foods in ".*/voskel/datafile" were not read: it is a pipe, not a food table' "$work/ownfifo.err" ||
  fail "no word on standard error of the user's table that is a FIFO"
kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; pid=
rm "$XDG_DATA_HOME/voskel/datafile"

# 2. Without a datafile: only the Error dialog; Enter closes it; status 1.
mkdir "$work/without"
(cd "$work/without" && exec "$voskel" >"$work/without.out" 2>"$work/without.err") &
pid=$!
dialog=$(find_window '^Error$')
[ -n "$dialog" ] || fail "no window captioned 'Error'"
if xdotool search --onlyvisible --name ' - Voskel$' >/dev/null 2>&1; then fail "a Voskel window exists beside the Error dialog"; fi
press_enter_and_wait "$dialog"
[ "$status" -eq 1 ] || fail "exit status $status after Enter, expected 1"
[ ! -s "$work/without.out" ] || fail "a trace was printed without a datafile"

# 3. A log named on the command line opens after the food table is loaded.
printf '\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\xe0\x85\x40\0\0\0\0\0\0\0\0\x31\0\0\0' > "$work/with/empty.upf"
(cd "$work/with" && exec "$voskel" empty.upf >"$work/open.out" 2>"$work/open.err") &
pid=$!
window=$(find_window '^empty.upf - Voskel$')
[ -n "$window" ] || fail "no main window captioned 'empty.upf - Voskel' for a log on the command line"
grep -q '^parser: FType:Meat$' "$work/open.out" || fail "the food table was not loaded before the log"
# View > Daily Totals opens its window beside the main one; File > Exit still
# ends the program, with status 0.
# A key opens a menu: the next key goes to it once the menu shows.
menu_key() {
  local shown
  shown=$(windows_of "$pid")
  xdotool key --clearmodifiers "$1"
  wait_for_new_window "$pid" "$shown" >/dev/null || fail "$1 opened no menu"
  xdotool key "$2"
}
give_keyboard "$window" || fail "the main window did not get the keyboard"
menu_key alt+v d
totals=$(find_window '^Daily Totals - empty.upf$')
[ -n "$totals" ] || fail "no window captioned 'Daily Totals - empty.upf' after View > Daily Totals"
# The program gives the new window the keyboard itself, once the window has
# mapped, which can be after it shows: a keyboard given to the main window
# before that would be taken away again.
wait_for_focus "$totals" || fail "the Daily Totals window did not get the keyboard"
give_keyboard "$window" || fail "the main window did not get the keyboard back"
menu_key alt+f x
press_enter_and_wait ""
[ "$status" -eq 0 ] || fail "exit status $status after File > Exit with the Daily Totals window open, expected 0"

# 4. A log that cannot be read: its message, then the end, without a main window.
printf 'not a log' > "$work/with/broken.upf"
(cd "$work/with" && exec "$voskel" broken.upf >"$work/broken.out" 2>"$work/broken.err") &
pid=$!
message=$(find_window '^Voskel$')
[ -n "$message" ] || fail "no message for a log that cannot be read"
if xdotool search --onlyvisible --name ' - Voskel$' >/dev/null 2>&1; then fail "a main window appeared for a log that cannot be read"; fi
press_enter_and_wait "$message"
[ "$status" -ne 0 ] && [ "$status" -ne 124 ] || fail "exit status $status for a log that cannot be read, expected a failure"

# 5. What is not a regular file: never waited on, never read without end. A
# bound on the address space keeps a program that did from taking the machine.
mkfifo "$work/with/fifo.upf"
# A sanitizer build maps terabytes of shadow memory at start and cannot run
# under such a bound; there the time bounds of the waits stand alone.
bound_memory() { [ -n "${ASAN_OPTIONS:-}" ] || ulimit -v 4194304; }
bounded() { (bound_memory; cd "$work/$1" && shift && exec "$voskel" "$@" >/dev/null 2>&1) & pid=$!; }
for log in /dev/zero fifo.upf; do
  bounded with "$log"
  message=$(find_window '^Voskel$')
  [ -n "$message" ] || fail "no message for $log on the command line"
  press_enter_and_wait "$message"
  [ "$status" -ne 0 ] && [ "$status" -ne 124 ] || fail "exit status $status for $log on the command line, expected a failure"
done
# A pipe from the shell is read as far as the log in it goes, while its
# writer stays until the test is done.
touch "$work/writing"
(bound_memory; cd "$work/with" &&
  exec "$voskel" <(cat empty.upf; while [ -e "$work/writing" ]; do sleep 0.1; done 2>/dev/null) >/dev/null 2>&1) &
pid=$!
window=$(find_window ' - Voskel$')
[ -n "$window" ] || fail "no main window for a log in a pipe"
kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; pid=
rm -f "$work/writing"
# A datafile that is a device or a FIFO is one that cannot be opened.
for table in device fifo; do
  mkdir "$work/$table"
  if [ "$table" = device ]; then ln -s /dev/zero "$work/$table/datafile"; else mkfifo "$work/$table/datafile"; fi
  bounded "$table"
  dialog=$(find_window '^Error$')
  [ -n "$dialog" ] || fail "no Error dialog for a datafile that is a $table"
  press_enter_and_wait "$dialog"
  [ "$status" -eq 1 ] || fail "exit status $status for a datafile that is a $table, expected 1"
done

# 6. --version and --help answer on standard output; a wrong argument is refused.
"$voskel" --version | grep -q '^Voskel 1.0.0.0$' || fail "--version"
"$voskel" --help | grep -q -- '--print-to' || fail "--help"
"$voskel" --help | grep -q -- '--export-csv <OUT>' || fail "--help does not list --export-csv"
"$voskel" --no-such-option >/dev/null 2>"$work/bad.err"; status=$?
[ "$status" -eq 2 ] && grep -q 'no-such-option' "$work/bad.err" || fail "a wrong option gives status $status"

# 7. Without any display: --version still answers; a window start says why it cannot.
(unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM; "$voskel" --version) | grep -q '^Voskel 1.0.0.0$' || fail "--version without a display"
(unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM; cd "$work/with" && "$voskel" >/dev/null 2>"$work/nodisplay.err"); status=$?
[ "$status" -eq 1 ] && grep -q 'no display' "$work/nodisplay.err" || fail "a start without a display gives status $status"

# 8. A display that is named but cannot be opened (an X server or a Wayland
#    compositor that is gone): a line saying so and status 1, no abort.
for display in "DISPLAY=:987" "WAYLAND_DISPLAY=voskel-no-such-compositor QT_QPA_PLATFORM=wayland"; do
  (unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM; cd "$work/with" && env $display "$voskel" >/dev/null 2>"$work/gone.err"); status=$?
  [ "$status" -eq 1 ] && grep -q 'the display cannot be opened' "$work/gone.err" \
    || fail "a start on a display that is gone ($display) gives status $status: $(tail -n 1 "$work/gone.err")"
done

finish startup
