#!/bin/bash
# Alt+Enter twice: full screen and back to a centred window of the game's size
# with the menu bar above the picture.
# Usage: window_full_screen.sh VELMORA_BINARY WORK_FOLDER   (exit 77: tools missing)
source "$(dirname "$0")/common.bash"

e2e_prepare() {
    e2e_write_script '*define' 'caption "e2e"' 'game' '*start' 'isfull %1' 'itoa $1,%1' 'caption "e2e full="+$1' \
        'wait 20' 'goto *start'
}
e2e_start

e2e_run_velmora
e2e_find_window '^e2e'
sleep 1
xdotool key --window "$id" alt+Return
sleep 0.5
[ "$(xdotool getwindowname "$id")" = "e2e full=1" ] || fail "Alt+Enter did not switch to full screen"
xdotool key --window "$id" alt+Return
sleep 0.5
[ "$(xdotool getwindowname "$id")" = "e2e full=0" ] || fail "the second Alt+Enter did not return to the window"
eval "$(xdotool getwindowgeometry --shell "$id")"
height=$((480 + menu_bar_height))
[ "$WIDTH" = 640 ] && [ "$HEIGHT" = $height ] || fail "the window is ${WIDTH}x${HEIGHT}, not 640x$height"
[ "$X" = 192 ] && [ "$Y" = $(((768 - height) / 2)) ] || fail "the window is at $X,$Y, not centred"
echo "window $id back at ${WIDTH}x${HEIGHT}+$X+$Y"
