#!/usr/bin/env bash
# The main paths in process under X11: the test executable on the xcb
# platform, on a virtual X display of its own, where the lock panes read the
# X server's indicators.
# Usage: x11.sh TEST_EXECUTABLE SOURCE_DIR
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/script-test.sh"
run_under_xvfb "$@"
tests=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
isolate_home "$work"
export QT_QPA_PLATFORM=xcb CUPS_SERVER=$work/no-print-system.sock
unset WAYLAND_DISPLAY
mkdir "$work/run"
(cd "$work/run" && timeout 120 "$tests" >"$work/run.out" 2>&1) \
  || fail "the main paths under X11: $(grep -E 'FAIL|Loc|Actual|Expected' "$work/run.out" | head -12)"
grep -q 'platform: xcb' "$work/run.out" || fail "the test did not run under X11: $(head -5 "$work/run.out")"
grep -q 'PASS   : TestSessions::lockPanesFromTheXServer()' "$work/run.out" \
  || fail "the X server's lock keys were not read: $(grep -A2 'lockPanesFromTheXServer' "$work/run.out" | head -5)"

finish x11
