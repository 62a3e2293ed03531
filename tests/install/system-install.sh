#!/usr/bin/env bash
# Installs the .deb on this machine as a new user would (apt-get install
# ./voskel_*.deb), checks `voskel --version`, starts Voskel from its menu entry
# under a virtual X display, and removes the package again. It changes the
# system, so CTest runs it only with -DVOSKEL_TEST_SYSTEM_INSTALL=ON, as root,
# on a machine where voskel is not installed.
# Usage: system-install.sh VOSKEL SOURCE_DIR, with VOSKEL_BUILD_DIR naming the build.
set -uo pipefail
build=${VOSKEL_BUILD_DIR:?VOSKEL_BUILD_DIR names the build tree}
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/desktop-entry.sh"

source "$(dirname "${BASH_SOURCE[0]}")/../lib/script-test.sh"
run_under_xvfb "$@"

[ "$(id -u)" -eq 0 ] || { echo "FAIL: installing a package needs root"; exit 1; }
if dpkg-query -W -f='${Status}' voskel 2>/dev/null | grep -q 'installed$'; then
  echo "FAIL: voskel is already installed; this test installs and removes its own copy only"
  exit 1
fi

work=$(mktemp -d)
pid=
installed=0
cleanup() {
  stop_process "$pid"
  if [ "$installed" -eq 1 ]; then DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq voskel >/dev/null 2>&1; fi
  rm -rf "$work"
}
trap cleanup EXIT
isolate_home "$work"

cpack -G DEB -B "$work/package" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack -G DEB failed"; exit 1; }

cd "$work/package" || exit 1
deb=$(ls voskel_*.deb)
installed=1
DEBIAN_FRONTEND=noninteractive apt-get install -y "./$deb" >"$work/apt.log" 2>&1 \
  || { cat "$work/apt.log"; fail "apt-get install ./$deb failed"; }
cd / || exit 1

[ "$(command -v voskel)" = /usr/bin/voskel ] || fail "voskel is not on the PATH as /usr/bin/voskel"
version=$(voskel --version 2>"$work/version.err")
[ "$version" = "Voskel 1.0.0.0" ] || fail "voskel --version printed '$version' ($(cat "$work/version.err"))"

entry=/usr/share/applications/voskel.desktop
# The program the system's entry runs writes no entry of the user's own.
if XDG_DATA_DIRS=/usr/share launch_desktop_entry "$entry" "$work/run.out" "$work/run.err"; then
  pid=$launched_pid
  [ -n "$(find_window '^Untitled - Voskel$')" ] || fail "no 'Untitled - Voskel' window after starting from $entry"
  [ ! -e "$XDG_DATA_HOME/applications/voskel.desktop" ] || fail "the installed program wrote a desktop entry of the user's own"
  stop_process "$pid"; pid=
else
  fail "$entry could not be started"
fi
grep -qx 'application/x-voskel-log:\*\.upf' <(cut -d: -f2- /usr/share/mime/globs2) \
  || fail "dpkg's trigger did not add *.upf to the system MIME database"

DEBIAN_FRONTEND=noninteractive apt-get remove -y voskel >"$work/remove.log" 2>&1 \
  || { cat "$work/remove.log"; fail "apt-get remove voskel failed"; }
installed=0
[ ! -e /usr/bin/voskel ] || fail "/usr/bin/voskel is still there after apt-get remove"
[ ! -e "$entry" ] || fail "$entry is still there after apt-get remove"

finish system-install
