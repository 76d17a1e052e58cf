#!/bin/bash
# Escape with a dropdown of the menu bar open closes the dropdown and
# nothing else: the game, waiting for a click with a right-click menu of its
# own, never hears the key.
# Usage: menu_bar_escape.sh VELMORA_BINARY WORK_FOLDER   (exit 77: tools missing)
source "$(dirname "$0")/common.bash"

e2e_prepare() {
    e2e_write_script '*define' 'caption "e2e"' 'rmenu "終了",end' 'game' '*start' 'click' 'end'
}
e2e_start import convert compare

e2e_run_velmora
e2e_find_window '^e2e$'
eval "$(xdotool getwindowgeometry --shell "$id")"
shot() { import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$work/$1.png" || fail "no screenshot $1"; }
sleep 1
shot before
xdotool mousemove --window "$id" 15 $((menu_bar_height / 2)) click --window "$id" 1   # 画面
sleep 0.5
shot dropdown
compare -metric AE "$work/before.png" "$work/dropdown.png" null: 2>/dev/null && fail "no dropdown opened"
xdotool key --window "$id" Escape
sleep 0.5
xdotool mousemove --window "$id" 600 400
sleep 0.5
shot after
compare -metric AE "$work/before.png" "$work/after.png" null: 2>/dev/null ||
    fail "Escape did not close the dropdown: $work/after.png"
grep -q "^menu:" "$work/velmora.log" && fail "Escape reached the game: its right-click menu opened"
kill -0 "$velmora_pid" 2>/dev/null || fail "the game ended"
xdotool click --window "$id" 1
e2e_wait_for_exit
[ "$velmora_status" = 0 ] || fail "velmora ended with $velmora_status"
echo "Escape closed the dropdown only"
