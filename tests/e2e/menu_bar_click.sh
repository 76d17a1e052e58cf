#!/bin/bash
# The menu bar in a real window: a script-built popup opens with the mouse,
# and its item (auto mode) takes effect without the click reaching the game.
# The picture keeps its size below the bar.
# Usage: menu_bar_click.sh VELMORA_BINARY WORK_FOLDER   (exit 77: tools missing)
source "$(dirname "$0")/common.bash"

e2e_prepare() {
    e2e_write_script '*define' 'caption "e2e"' 'resetmenu' 'insertmenu "モード",sub' 'insertmenu "オート",auto,1' \
        'automode_time 100000' 'game' '*start' 'isskip %1' 'itoa $1,%1' 'caption "e2e mode="+$1' 'wait 20' 'goto *start'
}
e2e_start

e2e_run_velmora
e2e_find_window '^e2e'
sleep 1
eval "$(xdotool getwindowgeometry --shell "$id")"
[ "$WIDTH" = 640 ] && [ "$HEIGHT" = $((480 + menu_bar_height)) ] || fail "the window is ${WIDTH}x${HEIGHT}"
[ "$(xdotool getwindowname "$id")" = "e2e mode=0" ] || fail "the game did not start in the plain mode"
xdotool mousemove --window "$id" 20 12 click 1   # the popup "モード"
sleep 0.3
xdotool mousemove --window "$id" 30 $((menu_bar_height + 12)) click 1   # its first item "オート"
sleep 0.5
[ "$(xdotool getwindowname "$id")" = "e2e mode=2" ] || fail "the menu item did not start auto mode: $(xdotool getwindowname "$id")"
echo "auto mode from the menu bar"
