#!/usr/bin/env bash
# Voskel in a Wayland session: a headless Weston of the test's own, the main
# paths in process (the test executable under the wayland platform), the real
# binary's window, and a print made under Wayland that matches one made
# offscreen. Exits 77 (skipped) with a line saying why when Weston cannot run.
# Usage: wayland.sh TEST_EXECUTABLE VOSKEL SOURCE_DIR
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/script-test.sh"
tests=$1
voskel=$2
src=$3

skip() { echo "SKIP: $*"; exit 77; }
command -v weston >/dev/null || skip "weston is not installed (apt-get install weston)"
plugins=$(dirname "$(dpkg -L qt6-wayland 2>/dev/null | grep -m1 'platforms/libqwayland-generic.so$')" 2>/dev/null)
[ -n "$plugins" ] || skip "Qt's Wayland platform is not installed (apt-get install qt6-wayland)"

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
isolate_home "$work"
unset DISPLAY
export CUPS_SERVER=$work/no-print-system.sock

socket=voskel-test
weston --backend=headless-backend.so --socket=$socket --no-config --idle-time=0 --log="$work/weston.log" \
  >/dev/null 2>&1 &
weston_pid=$!
pids+=("$weston_pid")
for _ in $(seq 1 100); do
  [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
  kill -0 "$weston_pid" 2>/dev/null || break
  sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || skip "weston did not start: $(tail -n 3 "$work/weston.log" 2>/dev/null | tr '\n' ' ')"

export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
# Under the sanitizers: the Wayland client library keeps no frame pointers,
# so what it keeps to the end is traced back to it, and to its suppression,
# only by the slow unwinder.
[ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"
# The headless compositor has no seat. Qt 6.4 then crashes in a line edit's
# key handling when it speaks the compositor's text-input protocol (v1), so
# it is pointed at one the compositor does not offer.
export QT_WAYLAND_TEXT_INPUT_PROTOCOL=zwp_text_input_v2

# 1. The main paths, in process.
mkdir "$work/inprocess"
(cd "$work/inprocess" && timeout 120 "$tests" >"$work/inprocess.out" 2>&1) \
  || fail "the main paths under Wayland: $(grep -E 'FAIL|Loc|Actual|Expected' "$work/inprocess.out" | head -12)"
grep -q 'platform: wayland' "$work/inprocess.out" || fail "the in-process test did not run under Wayland: $(head -5 "$work/inprocess.out")"

# 2. The real binary: its window is a Wayland toplevel with the caption and
#    the desktop entry's id.
mkdir "$work/real"
cp "$src/tests/print/data/datafile" "$src/tests/print/data/pastandfuture.upf" "$work/real/"
(cd "$work/real" && WAYLAND_DEBUG=client exec "$voskel" >"$work/real.out" 2>"$work/real.err") &
real_pid=$!
pids+=("$real_pid")
shown=
for _ in $(seq 1 200); do
  if grep -q 'set_title("Untitled - Voskel")' "$work/real.err"; then shown=1; break; fi
  kill -0 "$real_pid" 2>/dev/null || break
  sleep 0.1
done
[ -n "$shown" ] || fail "no Wayland window captioned 'Untitled - Voskel': $(grep -v '^\[' "$work/real.err" | tail -n 3)"
grep -q 'set_app_id("voskel")' "$work/real.err" || fail "the window does not carry the desktop entry's id"
kill -0 "$real_pid" 2>/dev/null || fail "voskel ended by itself under Wayland"
kill "$real_pid" 2>/dev/null
wait "$real_pid" 2>/dev/null
grep -v '^\[' "$work/real.err" | grep -iE 'warning|critical|error' && fail "voskel complained under Wayland"

# 3. Printing under Wayland makes the page that printing offscreen makes.
cd "$work/real" || exit 1
timeout 60 "$voskel" --print-to wayland.pdf pastandfuture.upf >/dev/null 2>wayland-print.err \
  || fail "printing under Wayland failed: $(cat wayland-print.err)"
QT_QPA_PLATFORM=offscreen timeout 60 "$voskel" --print-to offscreen.pdf pastandfuture.upf >/dev/null 2>offscreen-print.err \
  || fail "printing offscreen failed: $(cat offscreen-print.err)"
if [ -s wayland.pdf ] && [ -s offscreen.pdf ]; then
  cmp -s <(pdf_layout wayland.pdf) <(pdf_layout offscreen.pdf) || fail "the page printed under Wayland differs"
fi

finish wayland
