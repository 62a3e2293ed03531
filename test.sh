#!/usr/bin/env bash
# Installs what is missing, builds Voskel and runs every test.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
bash "$here/scripts/install-deps.sh" test
cd "$here"
cmake --workflow --preset default
