#!/usr/bin/env bash
# Remakes the demo's scene pictures with ImageMagick (they are committed small:
# two JPEG backgrounds, two standing pictures in the colour-and-mask layout, a
# three-cell sprite on a magenta key with hard edges, a radial wipe mask).
set -euo pipefail
cd "$(dirname "$0")"
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
convert -size 800x600 gradient:'#6fa8dc'-'#fff2cc' -fill '#93c47d' -draw 'ellipse 200,640 420,140 0,360' \
  -fill '#6aa84f' -draw 'ellipse 640,660 420,170 0,360' -quality 70 sky.jpg
convert -size 800x600 gradient:'#20124d'-'#e69138' -fill '#1c1c3a' -draw 'rectangle 0,470 800,600' \
  -fill '#ffe599' -draw 'circle 620,140 620,180' -quality 70 dusk.jpg
convert -size 160x360 xc:black -fill white -draw 'circle 80,60 80,15' \
  -draw 'roundrectangle 30,105 130,360 30,30' -blur 0x1 "$t/shape.png"
convert "$t/shape.png" -negate "$t/mask.png"
for pair in "girl:#e06666-#741b47" "boy:#6fa8dc-#0b5394"; do
  name=${pair%%:*}
  convert -size 160x360 gradient:"${pair#*:}" "$t/shape.png" -compose multiply -composite "$t/$name.png"
  convert "$t/$name.png" "$t/mask.png" +append -quality 80 "$name.jpg"
done
for i in 0 1 2; do
  r=$((8 + i * 6))
  # No antialiasing: an edge blended into the magenta key would show as a fringe.
  convert -size 48x48 xc:'#ff00ff' +antialias -fill '#ffd966' -draw "circle 24,24 24,$((24 - r))" \
    -fill '#ffffff' -draw "circle 24,24 24,$((24 - r / 2))" "$t/cell$i.png"
done
convert "$t/cell0.png" "$t/cell1.png" "$t/cell2.png" +append -type TrueColor -compress None BMP3:spark.bmp
convert -size 64x64 radial-gradient:black-white -colorspace Gray -type Palette -compress None BMP3:mask.bmp
