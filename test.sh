#!/usr/bin/env bash
# Installs what is missing, builds Voskel and runs every test: the plain
# build, a short fuzz of each reader of outside bytes (when clang is there),
# and the whole suite again under AddressSanitizer and UBSan (build-asan/).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
bash "$here/scripts/install-deps.sh" test
cd "$here"
cmake --workflow --preset default
if command -v clang++ >/dev/null; then
  fuzz/run.sh -t 30
else
  echo "clang++ not found: fuzzing skipped"
fi
cmake --workflow --preset asan
