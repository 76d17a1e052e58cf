#!/bin/bash
# A selection in a real window: the player clicks the second item where it
# is drawn, and the story continues on that item's branch (which leaves a
# file behind before the game ends).
# Usage: selection_click.sh VELMORA_BINARY WORK_FOLDER   (exit 77: tools missing)
source "$(dirname "$0")/common.bash"

e2e_prepare() {
    e2e_write_script '*define' 'caption "e2e select"' 'selectcolor #ffffff,#808080' 'game' '*start' \
        'select "ひだり",*left,"みぎ",*right' \
        '*left' 'filecreate "left.txt"' 'end' \
        '*right' 'filecreate "right.txt"' 'end'
}
e2e_start import convert

e2e_run_velmora
e2e_find_window '^e2e select$'
eval "$(xdotool getwindowgeometry --shell "$id")"
sleep 1.5
import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$work/select.png" || fail "no screenshot"
picture_height=$((HEIGHT - menu_bar_height))
# The second item's line: 640 × 480 game pixels, lines 28 high from y 16,
# cells 26 wide from x 21; the click goes where that line is drawn in
# whatever size the window has, below the menu bar.
gx=40 gy=$((16 + 28 + 13))
xdotool mousemove --window "$id" $((gx * WIDTH / 640)) $((menu_bar_height + gy * picture_height / 480))
sleep 0.3
xdotool click --window "$id" 1
e2e_wait_for_exit
[ "$velmora_status" = 0 ] || fail "velmora ended with $velmora_status"
[ -e "$work/game/right.txt" ] || fail "the click did not choose the second item"
[ -e "$work/game/left.txt" ] && fail "the first item was chosen"
echo "the second item was chosen: $work/select.png"
