#!/bin/bash
# A 320x240 game starts at three times its size (below the menu bar) on a
# 1024x768 desktop; a click on the scaled window lands on the game pixel
# under it, also after the player resized the window.
# Usage: window_scaled_click.sh VELMORA_BINARY WORK_FOLDER   (exit 77: tools missing)
source "$(dirname "$0")/common.bash"

e2e_prepare() {
    e2e_write_script ';mode320' '*define' 'caption "e2e"' 'game' '*start' 'click' 'getmousepos %1,%2' \
        'itoa $1,%1' 'itoa $2,%2' 'caption "e2e at "+$1+","+$2' 'goto *start'
}
e2e_start

e2e_run_velmora
e2e_find_window '^e2e'
sleep 1
eval "$(xdotool getwindowgeometry --shell "$id")"
bar=$menu_bar_height
[ "$WIDTH" = 960 ] && [ "$HEIGHT" = $((720 + bar)) ] || fail "the window is ${WIDTH}x${HEIGHT}, not 960x720 and the bar"
xdotool mousemove --window "$id" 301 $((151 + bar)) click 1
sleep 0.5
[ "$(xdotool getwindowname "$id")" = "e2e at 100,50" ] || fail "the click landed at '$(xdotool getwindowname "$id")'"

xdotool windowsize "$id" 640 $((480 + bar))
sleep 0.5
xdotool mousemove --window "$id" 621 $((461 + bar)) click 1
sleep 0.5
[ "$(xdotool getwindowname "$id")" = "e2e at 310,230" ] || fail "after resizing, the click landed at '$(xdotool getwindowname "$id")'"
echo "clicks map to game pixels at 3x and 2x"
