# Shared by the end-to-end script tests: source it, then call what you need.

# Re-runs the calling script under a virtual X display, once.
run_under_xvfb() {
  if [ -z "${VOSKEL_UNDER_XVFB:-}" ]; then
    export VOSKEL_UNDER_XVFB=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
  fi
}

# Points HOME, the XDG folders and the runtime folder into $1, so that a test
# never touches the user's settings, recent files or file types.
isolate_home() {
  export HOME=$1/home XDG_CONFIG_HOME=$1/home/config XDG_DATA_HOME=$1/home/data XDG_RUNTIME_DIR=$1/runtime
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  unset QT_QPA_PLATFORM
}

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Ends the test: status 0 and a line saying so when no check failed.
finish() {
  if [ "$failures" -eq 0 ]; then echo "$1: all checks passed"; exit 0; fi
  exit 1
}
