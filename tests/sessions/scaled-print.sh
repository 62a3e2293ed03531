#!/usr/bin/env bash
# Prints one log with the real voskel binary at screen scales 1, 2 and 1.5:
# the page is the same each time, word for word and position for position,
# since the printer's own resolution and the font's point size make it.
# Usage: scaled-print.sh VOSKEL SOURCE_DIR
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/script-test.sh"
voskel=$1
src=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
isolate_home "$work"
export QT_QPA_PLATFORM=offscreen
export CUPS_SERVER=$work/no-print-system.sock
cp "$src/tests/print/data/datafile" "$src/tests/print/data/pastandfuture.upf" "$work/"
cd "$work" || exit 1

for scale in 1 2 1.5; do
  QT_SCALE_FACTOR=$scale timeout 60 "$voskel" --print-to "page-$scale.pdf" pastandfuture.upf >/dev/null 2>"print-$scale.err" \
    || fail "printing at scale $scale failed: $(cat "print-$scale.err")"
  pdf_layout "page-$scale.pdf" >"layout-$scale.txt"
done
[ "$(grep -c . layout-1.txt)" -ge 15 ] || fail "the page at scale 1 holds too few words: $(cat layout-1.txt)"
for scale in 2 1.5; do
  cmp -s layout-1.txt "layout-$scale.txt" || fail "the page at scale $scale differs: $(diff layout-1.txt "layout-$scale.txt" | head -5)"
done

finish scaled-print
