#!/bin/bash
# The demo's text pages in a real window: the first line is typed out and
# waits, a click brings the next line, a click at the page's end clears the
# window for the next page.
# Usage: text_page.sh VELMORA_BINARY WORK_FOLDER   (exit 77: tools missing)
source "$(dirname "$0")/common.bash"
demo=$(cd "$(dirname "$0")/../../demo" && pwd)

e2e_prepare() {
    { printf '%s\n' ';mode800' '*define' 'caption "e2e text"' 'game' '*start'
      sed -n '/^; --- text pages/,/^; --- end of text pages/p' "$demo/0.txt" | grep -v '^;'
      printf '%s\n' 'goto *start'
    } | sed 's/$/\r/' | iconv -f UTF-8 -t CP932 >"$work/game/0.txt" || fail "cannot write the script"
    cp "$demo"/cursor0.bmp "$demo"/cursor1.bmp "$work/game/"
}
e2e_start import convert compare

e2e_run_velmora
e2e_find_window '^e2e text$'
eval "$(xdotool getwindowgeometry --shell "$id")"

# The picture below the menu bar.
shot() { import -window root -crop "${WIDTH}x$((HEIGHT - menu_bar_height))+$X+$((Y + menu_bar_height))" +repage \
          "$work/$1.png" || fail "no screenshot $1"; }
# Share of bright (text) pixels in a line of the text window: x 60..580,
# line n at y 454 + 40n (the ruby row lies above it), 26 high.
ink() { convert "$work/$1.png" -crop "520x26+60+$((454 + 40 * $2))" +repage -colorspace gray \
          -threshold 60% -format "%[fx:mean]" info:; }
has_ink() { awk -v v="$(ink "$1" "$2")" 'BEGIN { exit !(v > 0.02) }'; }
click() { xdotool mousemove --window "$id" 300 200 click --window "$id" 1; }

# 0.5 s before the game, ~17 characters at 40 ms: the first line is typed
# after about 1.5 s and then waits.
sleep 3
shot line1
has_ink line1 0 || fail "the first line was not typed ($(ink line1 0))"
has_ink line1 1 && fail "the second line appeared before the click"
sleep 0.5
shot line1_later
# Waiting: only the animated cursor may change, never the first line.
[ "$(ink line1 0)" = "$(ink line1_later 0)" ] || fail "the first line changed while waiting"

click
sleep 2
shot line2
has_ink line2 1 || fail "the click did not bring the second line ($(ink line2 1))"
has_ink line2 0 || fail "the first line vanished before the page ended"

click
sleep 2
shot page2
has_ink page2 0 || fail "the next page did not appear"
has_ink page2 1 && fail "the old page's second line is still shown"
compare -metric AE "$work/line2.png" "$work/page2.png" null: 2>/dev/null && fail "the screen did not change"
echo "pages typed and turned: $work/line1.png $work/line2.png $work/page2.png"
