#!/bin/bash
# A slider dialog in a real window: the script's menu item opens the
# auto-speed dialog, the keys move its trackbar (End to the maximum, Left one
# back), OK applies it, and the settings file written at the end holds it.
# Usage: slider_dialog.sh VELMORA_BINARY WORK_FOLDER   (exit 77: tools missing)
source "$(dirname "$0")/common.bash"

e2e_prepare() {
    e2e_write_script '*define' 'caption "e2e"' 'resetmenu' 'insertmenu "速度",autospeed' 'automode_time2 100,500,3000' \
        'game' '*start' 'click' 'end'
}
e2e_start od

e2e_run_velmora
e2e_find_window '^e2e$'
sleep 1
xdotool mousemove --window "$id" 15 $((menu_bar_height / 2)) click 1   # the one item of the bar
for _ in $(seq 30); do
    grep -q "^dialog: オートモード速度設定" "$work/velmora.log" && break
    sleep 0.1
done
grep -q "^dialog: オートモード速度設定" "$work/velmora.log" || fail "the menu item did not open the dialog"
xdotool key --window "$id" End Left
sleep 0.3
xdotool key --window "$id" Return
sleep 0.3
kill -0 "$velmora_pid" 2>/dev/null || fail "the click on the menu bar reached the game"
xdotool mousemove --window "$id" 300 300 click 1
e2e_wait_for_exit
[ "$velmora_status" = 0 ] || fail "velmora ended with $velmora_status"
# The auto-mode speed is the last number of "envdata" (little-endian).
speed=$(tail -c 4 "$work/game/envdata" | od -An -tu4 | tr -d ' ')
[ "$speed" = 2999 ] || fail "the auto speed saved is '$speed', not 2999"
echo "the trackbar moved by keys and OK kept 2999"
