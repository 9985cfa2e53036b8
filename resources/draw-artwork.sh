#!/usr/bin/env bash
# Draws the window's pictures from the SVG files beside this script and writes
# the results that are committed and embedded in the program:
#   calendar-32.png, calendar-48.png  window and application icon
#   calendar.ico                      the same, for the Windows executable
#   rmb-32.png, rmb-48.png, rmb.ico   the amount window's icon, likewise
#   house-32.png                      the home-page picture
#   banner.jpg                        the header picture (100 x 73, colour JPEG)
# Needs the Debian packages imagemagick and libjpeg-turbo-progs. Run it after
# changing an SVG file and commit what it writes; the build itself never runs it.
set -euo pipefail
cd "$(dirname "$0")"

svg() {  # svg <source> <size WxH> <output>
  convert -background none -density 384 "$1" -resize "$2" -strip -depth 8 "PNG32:$3"
}

svg calendar.svg 32x32 calendar-32.png
svg calendar.svg 48x48 calendar-48.png
svg house.svg 32x32 house-32.png
convert calendar-32.png calendar-48.png calendar.ico
svg rmb.svg 32x32 rmb-32.png
svg rmb.svg 48x48 rmb-48.png
convert rmb-32.png rmb-48.png rmb.ico

# The banner has no transparency: flatten on white, then a baseline colour JPEG.
convert -density 384 banner.svg -resize '100x73!' -background white -flatten -strip ppm:- |
  cjpeg -quality 92 -optimize -sample 1x1 > banner.jpg
