# Shared by the end-to-end script tests: source it, then call what you need.

# run_under_xvfb [--screen WIDTHxHEIGHTxDEPTH] ARGS...: re-runs the calling
# script with ARGS, once, under a virtual X display of its own (1280x1024x24
# unless --screen says otherwise), which is stopped when the script ends.
# Xvfb picks a free display number itself (-displayfd), so tests running side
# by side never end up on one display; two `xvfb-run -a` started together can,
# and the first to finish then takes the other's display away. -noreset: an
# X server resets itself whenever its last client goes, and refuses every
# connection while it does; on a loaded machine a program started just after
# another one ended (or after xdotool looked) then could not open the display.
run_under_xvfb() {
  local screen=1280x1024x24
  if [ "${1:-}" = --screen ]; then
    screen=$2
    shift 2
  fi
  [ -z "${VOSKEL_UNDER_XVFB:-}" ] || return 0
  export VOSKEL_UNDER_XVFB=1
  local channel display status
  channel=$(mktemp -d)
  mkfifo "$channel/display"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$channel/display" >/dev/null 2>&1 &
  local server=$!
  read -r display <"$channel/display" || display=
  rm -rf "$channel"
  if [ -z "$display" ]; then
    echo "FAIL: the virtual X display did not start"
    exit 1
  fi
  status=0
  DISPLAY=:$display bash "$0" "$@" || status=$?
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  exit "$status"
}

# Points HOME, the XDG folders and the runtime folder into $1, so that a test
# never touches the user's settings, recent files or file types. A test
# executable started from the script then keeps these folders instead of
# making its own (VOSKEL_TEST_ISOLATION, see tests/support/Isolation.cpp).
isolate_home() {
  export HOME=$1/home XDG_CONFIG_HOME=$1/home/config XDG_DATA_HOME=$1/home/data XDG_STATE_HOME=$1/home/state XDG_RUNTIME_DIR=$1/runtime
  export VOSKEL_TEST_ISOLATION=$1
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  unset QT_QPA_PLATFORM
}

# Prints the first visible window that `xdotool search --onlyvisible ARGS`
# finds, asking again for up to 20 s. One search can come back empty and
# failed when a window of another program goes away while it looks.
wait_for_window() {
  local deadline=$((SECONDS + 20)) found
  while [ "$SECONDS" -lt "$deadline" ]; do
    found=$(xdotool search --onlyvisible "$@" 2>/dev/null | head -n 1)
    if [ -n "$found" ]; then echo "$found"; return 0; fi
    sleep 0.1
  done
  return 1
}

# Waits up to 10 s until window $1 has the keyboard (the X input focus).
# Keys sent after that come to it behind its focus, in the order X delivers
# events, and the program takes them in that order.
wait_for_focus() {
  local deadline=$((SECONDS + 10))
  while [ "$SECONDS" -lt "$deadline" ]; do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
    sleep 0.05
  done
  return 1
}

# Gives window $1 the keyboard and waits until it has it.
give_keyboard() {
  xdotool windowfocus --sync "$1" 2>/dev/null
  wait_for_focus "$1"
}

# The visible windows of process $1, one a line.
windows_of() { xdotool search --onlyvisible --pid "$1" 2>/dev/null; }

# Waits up to 10 s until process $1 shows a window that is not among the
# lines of $2 (what windows_of printed before), such as the menu a key opens;
# prints it.
wait_for_new_window() {
  local pid=$1 known=$2 deadline=$((SECONDS + 10)) found
  while [ "$SECONDS" -lt "$deadline" ]; do
    found=$(windows_of "$pid" | grep -vxF -e "$known" | head -n 1)
    if [ -n "$found" ]; then echo "$found"; return 0; fi
    sleep 0.05
  done
  return 1
}

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Ends the test: status 0 and a line saying so when no check failed.
finish() {
  if [ "$failures" -eq 0 ]; then echo "$1: all checks passed"; exit 0; fi
  exit 1
}

# Prints where each word of a PDF stands (pdftotext -bbox), with the clock's
# words (a date, a time of day) masked, so that two prints of one log made at
# different moments compare equal.
pdf_layout() {
  pdftotext -bbox "$1" - | grep '<word' | sed -E 's#[0-9]{2}/[0-9]{2}/[0-9]{4}#DATE#g; s#[0-9]{2}:[0-9]{2}#TIME#g'
}
