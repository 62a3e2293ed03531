#!/usr/bin/env bash
# What the Orca screen reader says of the real voskel binary, read from
# Orca's debug log ("SPEECH OUTPUT" lines), on a virtual X display with a
# D-Bus session and user folders of the test's own: the main window at
# start, a summary row read once, Food Eaten OK read as the entry it added,
# the Edit menu's items, Undo and Redo, Tab through the Daily Totals window,
# and a help link followed by keys.
# Orca refuses to start while another Orca of the same user runs, so the test
# waits for a lock of its own; it exits 77 (skipped) with the reason when
# Orca is missing or does not start.
# Usage: orca.sh VOSKEL SOURCE_DIR
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/script-test.sh"

skip() {
  echo "SKIP: $*"
  exit 77
}
for tool in orca dbus-run-session xdotool Xvfb flock script; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done

if [ -z "${VOSKEL_IN_DBUS_SESSION:-}" ]; then
  run_under_xvfb "$@"
  # One Orca of this user at a time: a second test run waits for the first.
  exec 9>"${TMPDIR:-/tmp}/voskel-orca-test.lock"
  flock -w 150 9 || skip "another run of this test held its lock for too long"
  export VOSKEL_IN_DBUS_SESSION=1
  exec timeout 150 dbus-run-session -- bash "$0" "$@"
fi

voskel=$1
src=$2
work=$(mktemp -d)
orca_pid=
script_pid=
voskel_pid=
# stop PID: ends a process this test started, by force after 5 s.
stop() {
  [ -n "$1" ] || return 0
  kill "$1" 2>/dev/null
  for _ in $(seq 1 50); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}
cleanup() {
  stop "$voskel_pid"
  # Orca first, then the terminal it ran on: the next run's Orca must not
  # find this one still there.
  stop "$orca_pid"
  stop "$script_pid"
  [ -n "${VOSKEL_KEEP_ORCA_LOG:-}" ] && cp -r "$work" "$VOSKEL_KEEP_ORCA_LOG"
  rm -rf "$work"
}
trap cleanup EXIT
isolate_home "$work"
export QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export CUPS_SERVER=$work/no-print-system.sock LANG=C.UTF-8 LC_ALL=C.UTF-8
unset WAYLAND_DISPLAY
log=$work/orca.log

# The lines Orca has spoken since line $1 of its log, one a line.
spoken_since() {
  tail -n +"$(($1 + 1))" "$log" 2>/dev/null | sed -n "s/^.*SPEECH OUTPUT: '\(.*\)'{.*$/\1/p"
}
mark() { wc -l <"$log" 2>/dev/null || echo 0; }
# wait_for_speech MARK PATTERN: waits up to 30 s for a spoken line matching
# the extended regular expression PATTERN after MARK.
wait_for_speech() {
  local deadline=$((SECONDS + 30))
  while [ "$SECONDS" -lt "$deadline" ]; do
    spoken_since "$1" | grep -Eq -- "$2" && return 0
    sleep 0.1
  done
  return 1
}
# press KEYS...: the keys, one after the other, to the window that has the
# keyboard; marks the log before, in $said_from.
press() {
  said_from=$(mark)
  xdotool key --clearmodifiers "$@"
}
# expect PATTERN WHAT: Orca says a line matching PATTERN after the last press.
expect() {
  wait_for_speech "$said_from" "$1" || fail "$2: Orca said: $(spoken_since "$said_from" | tr '\n' '|')"
}

mkdir "$work/prefs" "$work/run"
# One type with one food: Down, Right and Down in the tree reach it.
printf 'Meat\tBeef 3oz\t22.5\n' >"$work/run/datafile"

# Speech on, as a user has it, though no synthesizer answers here: what
# Orca says is in its log all the same. No braille display either.
# Orca writes its log through a buffer, which holds the last lines back
# until more come; on a terminal it writes every line as it ends, so it runs
# on one (script's), which copies each line into the log at once.
script -q -f -e -c "echo \$\$ >'$work/orca.pid'; exec orca -d braille -u '$work/prefs' --debug-file=/dev/tty" \
  "$log" >/dev/null 2>&1 </dev/null &
script_pid=$!
# Looking for a synthesizer takes Orca a while before it speaks.
deadline=$((SECONDS + 60))
until [ -s "$work/orca.pid" ] || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.1; done
orca_pid=$(cat "$work/orca.pid" 2>/dev/null)
until spoken_since 0 | grep -q '^Screen reader on' || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.2; done
spoken_since 0 | grep -q '^Screen reader on' || skip "Orca did not start: $(tail -n 5 "$log")"

# 1. Start: the window and the list.
said_from=$(mark)
(cd "$work/run" && exec "$voskel" >"$work/voskel.out" 2>&1) &
voskel_pid=$!
window=$(wait_for_window --name '^Untitled - Voskel$')
[ -n "$window" ] || { fail "no main window"; finish orca; }
give_keyboard "$window" || fail "the main window did not take the keyboard"
expect '^Intake log' "the list is not announced at start"

# 2. A summary row: its label and its figure, each once; no label-and-figure
# repeated for every cell.
press Down
expect '^Protein Left\.?$' "the Protein Left row is not read"
expect '^700\.?$' "the Protein Left figure is not read"
sleep 0.5
[ "$(spoken_since "$said_from" | grep -c 'Protein Left')" -eq 1 ] \
  || fail "Protein Left is read more than once: $(spoken_since "$said_from" | tr '\n' '|')"

# 3. Food Eaten: the food chosen in the tree by keys, two servings, OK; the
# list then reads the entry just added.
press ctrl+f
dialog=$(wait_for_window --name '^Food Eaten$')
[ -n "$dialog" ] || fail "no Food Eaten dialog"
expect 'Food Eaten' "the Food Eaten dialog is not announced"
expect '^Foods tree' "the food tree does not have the keyboard"
press Down Right Down
expect '^Beef 3oz' "the food tree does not read the food"
press Tab
press ctrl+a 2
press Return
expect '^Beef 3oz\.?$' "after OK the list does not read the entry added"
expect '^45\.?$' "after OK the list does not read the entry's grams"

# The Edit menu names its first item as it reads, without its keys.
press alt+e
expect '^Undo Add Beef 3oz' "the Edit menu does not read Undo with the entry"
if spoken_since "$said_from" | grep -q $'\t\|Undo Add Beef 3oz.*Ctrl'; then
  fail "a menu item's name holds its keys: $(spoken_since "$said_from" | tr '\n' '|')"
fi
press Escape
expect '^Edit' "Escape does not close the Edit menu"
press Escape
expect '^Intake log|^Beef 3oz' "the keyboard is not back in the list after the menu"

# Undo reads the row where the entry was, Redo the entry it added again.
press ctrl+z
expect '^Todays Total\.?$' "after Undo the list does not read the row left where the entry was"
press ctrl+shift+z
expect '^Beef 3oz\.?$' "after Redo the list does not read the entry added again"

# 4. Daily Totals: Tab leaves the table for the range buttons, a group with
# its name. (No window manager here: the test gives the window the keyboard.)
give_keyboard "$window" || fail "the main window did not take the keyboard"
press alt+v
expect '^Daily Totals' "the View menu does not open on Daily Totals"
press d
totals=$(wait_for_window --name '^Daily Totals')
[ -n "$totals" ] || fail "no Daily Totals window"
expect 'Daily Totals' "the Daily Totals window is not announced"
expect '^Protein of every day' "the Daily Totals table does not have the keyboard"
press Tab
expect 'Chart range' "Tab from the table does not reach the range buttons' group"
press Escape

# 5. The help: Tab to a link, Enter follows it.
give_keyboard "$window" || fail "the main window did not take the keyboard"
press F1
help=$(wait_for_window --name '^Voskel Help$')
[ -n "$help" ] || fail "no help window"
expect 'Voskel Help' "the help window is not announced"
expect '^Help page' "the help page does not have the keyboard"
press Down
expect '.' "Down in the help reads no line"
press Tab
expect '^Getting started' "Tab in the help does not read the first link"
press Return
expect '^Getting started' "Enter on the link does not read where it leads"

finish orca
