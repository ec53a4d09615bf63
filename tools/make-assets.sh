#!/bin/sh
# Regenerates the bitmaps and icons in assets/ from their SVG sources. The results
# are committed, so that a build needs no SVG renderer; run this after changing an
# SVG and commit both. Needs rsvg-convert (librsvg2-bin), ImageMagick's convert
# (imagemagick) and the DejaVu fonts (fonts-dejavu-core).
set -eu

assets=$(cd "$(dirname "$0")/../assets" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for tool in rsvg-convert convert; do
  command -v "$tool" >/dev/null || { echo "make-assets: $tool is missing" >&2; exit 1; }
done
fc-list 2>/dev/null | grep -q 'DejaVu Sans' || echo "make-assets: DejaVu Sans not found; labels will use another face" >&2

# The front panel: white behind the rounded corners, then 24-bit without alpha,
# the only form the window platforms are asked to load.
rsvg-convert --background-color=white "$assets/front_panel.svg" -o "$work/front_panel.png"
convert "$work/front_panel.png" -type TrueColor BMP3:"$assets/front_panel.bmp"
# The help shows the same picture; -strip keeps time stamps out of the file.
convert "$work/front_panel.png" -strip "$assets/help/front_panel.png"

for size in 16 32; do
  rsvg-convert -w "$size" -h "$size" "$assets/icon.svg" -o "$work/icon-$size.png"
  convert "$work/icon-$size.png" -strip PNG32:"$assets/icon-$size.png"
  # The Qt window's icon: a bitmap with alpha, which Qt reads without libpng.
  convert "$assets/icon-$size.png" "$assets/icon-$size.bmp"
done
convert "$assets/icon-32.png" "$assets/icon-16.png" "$assets/tarvikmon.ico"

identify "$assets/front_panel.bmp" "$assets/tarvikmon.ico"
