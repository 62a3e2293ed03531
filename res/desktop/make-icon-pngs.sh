#!/bin/sh
# Renders the hicolor PNGs in res/icons/ from the two SVGs. The PNGs are
# committed; run this after changing an SVG (needs librsvg2-bin). librsvg is
# what desktops use for the scalable icons, so every size looks the same;
# ImageMagick's own SVG reader closes open arcs and outlines filled shapes.
# The program's own sizes up to 64 px are what its window decodes at every
# start: they are stored without compression (store-png.py, python3).
set -eu
icons="$(dirname "$0")/../icons"
for base in voskel voskel-document; do
  for size in 16 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" --output "$icons/$base-$size.png" "$icons/$base.svg"
    if [ "$base" = voskel ] && [ "$size" -le 64 ]; then
      python3 "$(dirname "$0")/store-png.py" "$icons/$base-$size.png" "$icons/$base-$size.png"
    fi
  done
done
