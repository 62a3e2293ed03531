#!/usr/bin/env bash
# Installs what is missing, builds Voskel and starts it on the shipped food
# table. Arguments are passed on to voskel (e.g. a .upf file to open).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
bash "$here/scripts/install-deps.sh" run
cmake --preset default -S "$here" >/dev/null
cmake --build --preset default --target voskel
args=()
for arg in "$@"; do
  # Files named relative to where the user stands still open from the data folder.
  if [ -e "$arg" ]; then args+=("$(realpath "$arg")"); else args+=("$arg"); fi
done
cd "$here/data"
exec "$here/build/voskel" "${args[@]}"
