#!/usr/bin/env bash
# Starts the real voskel binary twice under a virtual X display: the second
# start, naming a log, hands it to the first and ends with status 0 without
# loading the food table, and the first shows that log. A socket left behind
# by a killed copy does not stop the next start from opening its own window.
# Every start also registers the .upf type in the user's data folder.
# Usage: handover.sh VOSKEL SOURCE_DIR
set -uo pipefail
voskel=$1
src=$2

source "$(dirname "${BASH_SOURCE[0]}")/../lib/script-test.sh"
run_under_xvfb "$@"

work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
isolate_home "$work"

find_window() { wait_for_window --all --pid "$1" --name "$2"; }
# Waits up to 20 s for process $1 to end and sets status to its exit status (124: still running).
wait_status() {
  status=124
  for _ in $(seq 1 200); do
    if ! kill -0 "$1" 2>/dev/null; then wait "$1"; status=$?; return; fi
    sleep 0.1
  done
}

folder=$work/food
mkdir "$folder"
cp "$src/tests/app/data/datafile" "$folder/datafile"
# An empty log: no entries, figures 0.0, budget 700.0, marker 49.
printf '\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xe0\x85\x40\x00\x00\x00\x00\x00\x00\x00\x00\x31\x00\x00\x00' >"$folder/some.upf"
[ "$(stat -c %s "$folder/some.upf")" -eq 30 ] || fail "the fixture log is not 30 bytes"

# 1. The first copy opens its own window and registers the file type.
(cd "$folder" && exec "$voskel" >"$work/first.out" 2>"$work/first.err") &
first=$!
pids+=("$first")
[ -n "$(find_window "$first" '^Untitled - Voskel$')" ] || fail "the first copy shows no 'Untitled - Voskel' window"
desktop=$XDG_DATA_HOME/applications/voskel.desktop
grep -qxF "Exec=$(readlink -f "$voskel") %f" "$desktop" 2>/dev/null || fail "no desktop entry running this voskel"
grep -qxF "Path=$folder" "$desktop" 2>/dev/null || fail "the desktop entry does not start in the folder of the datafile"
grep -q 'pattern="\*.upf"' "$XDG_DATA_HOME/mime/packages/voskel-upf.xml" 2>/dev/null || fail "no MIME package for *.upf"
[ -f "$XDG_DATA_HOME/icons/hicolor/48x48/mimetypes/application-x-voskel-log.png" ] || fail "no document icon"

# 2. A second start with the log hands it over and ends at once; the first
# copy opens the log after asking about its own unsaved one.
(cd "$folder" && exec "$voskel" some.upf >"$work/second.out" 2>"$work/second.err") &
second=$!
pids+=("$second")
wait_status "$second"
[ "$status" -eq 0 ] || fail "the second start ended with status $status, expected 0"
[ ! -s "$work/second.out" ] || fail "the second start loaded the food table"
# The new log counts as modified, so the first copy asks before replacing it.
prompt=$(find_window "$first" '^Voskel$')
if [ -n "$prompt" ]; then
  xdotool windowfocus --sync "$prompt" 2>/dev/null
  sleep 0.3
  xdotool key --clearmodifiers alt+n
else
  fail "the first copy did not ask to save the new log"
fi
[ -n "$(find_window "$first" '^some\.upf - Voskel$')" ] || fail "the first copy does not show 'some.upf - Voskel'"
windows=$(xdotool search --onlyvisible --name ' - Voskel$' 2>/dev/null | wc -l)
[ "$windows" -eq 1 ] || fail "$windows Voskel windows, expected 1"

# 3. A copy killed outright leaves its socket behind; the next start is not
# fooled by it and opens the log in a window of its own.
{ kill -9 "$first"; wait "$first"; } 2>/dev/null
(cd "$folder" && exec "$voskel" some.upf >"$work/third.out" 2>"$work/third.err") &
third=$!
pids+=("$third")
[ -n "$(find_window "$third" '^some\.upf - Voskel$')" ] || fail "after a crash the next start shows no 'some.upf - Voskel' window"
kill -0 "$third" 2>/dev/null || fail "after a crash the next start did not keep running"

# 4. And it took over the socket: a further start hands over to it.
(cd "$folder" && exec "$voskel" "$folder/some.upf" >"$work/fourth.out" 2>"$work/fourth.err") &
fourth=$!
pids+=("$fourth")
wait_status "$fourth"
[ "$status" -eq 0 ] || fail "a start after the restart ended with status $status, expected 0"

finish handover
