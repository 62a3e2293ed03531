#!/usr/bin/env bash
# Starts the real voskel binary several times under a virtual X display. A
# start the way the desktop entry says (--shell-open LOG) hands the log to the
# copy already running and ends with status 0 without loading the food table,
# and the running copy asks about its unsaved log and then shows that log. A
# plain `voskel LOG` from a shell is a program of its own even then. A socket
# left behind by a killed copy does not stop the next start from opening its
# own window. Every start also registers the .upf type in the user's data
# folder.
# Usage: handover.sh VOSKEL SOURCE_DIR
set -uo pipefail
voskel=$1
src=$2

source "$(dirname "${BASH_SOURCE[0]}")/../lib/script-test.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../install/desktop-entry.sh"
run_under_xvfb "$@"

work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
isolate_home "$work"
# No installed desktop entry names this build.
export XDG_DATA_DIRS=$work/system
mkdir -p "$XDG_DATA_DIRS"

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
grep -qxF "Exec=$(readlink -f "$voskel") --shell-open %f" "$desktop" 2>/dev/null || fail "no desktop entry running this voskel with --shell-open"
grep -qxF "Path=$folder" "$desktop" 2>/dev/null || fail "the desktop entry does not start in the folder of the datafile"
grep -q 'pattern="\*.upf"' "$XDG_DATA_HOME/mime/packages/voskel-upf.xml" 2>/dev/null || fail "no MIME package for *.upf"
[ -f "$XDG_DATA_HOME/icons/hicolor/48x48/mimetypes/application-x-voskel-log.png" ] || fail "no document icon"

# 2. A plain start with the log, from a folder without a datafile, is a
# program of its own: it shows the fatal error and ends with status 1, and the
# first copy is left alone.
mkdir "$work/elsewhere"
(cd "$work/elsewhere" && exec "$voskel" "$folder/some.upf" >"$work/plain.out" 2>"$work/plain.err") &
plain=$!
pids+=("$plain")
error=$(find_window "$plain" '^Error$')
if [ -n "$error" ]; then
  xdotool windowfocus --sync "$error" 2>/dev/null
  sleep 0.3
  xdotool key --clearmodifiers Return
else
  fail "a plain start with a log shows no Error dialog in a folder without datafile"
fi
wait_status "$plain"
[ "$status" -eq 1 ] || fail "a plain start with a log ended with status $status, expected 1"
[ -n "$(find_window "$first" '^Untitled - Voskel$')" ] || fail "the first copy no longer shows 'Untitled - Voskel'"
if xdotool search --all --onlyvisible --pid "$first" --name '^Voskel$' >/dev/null 2>&1; then
  fail "the first copy asked about its log after a plain start elsewhere"
fi

# 3. Opened from the file manager through the desktop entry: the log goes to
# the first copy and the start ends at once; the first copy opens the log
# after asking about its own unsaved one.
if launch_desktop_entry "$desktop" "$work/second.out" "$work/second.err" "$folder/some.upf"; then
  second=$launched_pid
  pids+=("$second")
  wait_status "$second"
  [ "$status" -eq 0 ] || fail "the start from the desktop entry ended with status $status, expected 0"
  [ ! -s "$work/second.out" ] || fail "the start from the desktop entry loaded the food table"
else
  fail "the desktop entry could not be started"
fi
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
recent=$XDG_CONFIG_HOME/'Local AppWizard-Generated Applications'/Voskel.conf
grep -qF "File1=$folder/some.upf" "$recent" 2>/dev/null || fail "the handed-over log is not first in the recent files, as File Open puts it"

# 4. A copy killed outright leaves its socket behind; the next start from the
# desktop is not fooled by it and opens the log in a window of its own, as a
# plain start does.
{ kill -9 "$first"; wait "$first"; } 2>/dev/null
(cd "$folder" && exec "$voskel" --shell-open some.upf >"$work/third.out" 2>"$work/third.err") &
third=$!
pids+=("$third")
[ -n "$(find_window "$third" '^some\.upf - Voskel$')" ] || fail "after a crash the next start shows no 'some.upf - Voskel' window"
kill -0 "$third" 2>/dev/null || fail "after a crash the next start did not keep running"
grep -q '^parser: FType:' "$work/third.out" || fail "after a crash the next start did not load its food table"

# 5. And it took over the socket: a further start from the desktop hands over to it.
(cd "$work/elsewhere" && exec "$voskel" --shell-open "$folder/some.upf" >"$work/fourth.out" 2>"$work/fourth.err") &
fourth=$!
pids+=("$fourth")
wait_status "$fourth"
[ "$status" -eq 0 ] || fail "a start after the restart ended with status $status, expected 0"

finish handover
