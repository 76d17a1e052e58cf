#!/bin/bash
# The volume and text-speed dialogs as a player reads them: the volume
# trackbars stand upright with the loud end at the top (Home takes the
# voice to silence, which is what the game then reads), and the text-speed
# dialog of a game that never called settextspeed still has a trackbar to
# move (End takes the slowest speed of the default range, 100 ms).
# Usage: dialogs_readable.sh VELMORA_BINARY WORK_FOLDER   (exit 77: tools missing)
source "$(dirname "$0")/common.bash"

e2e_prepare() {
    e2e_write_script '*define' 'caption "e2e"' 'resetmenu' 'insertmenu "速さ",textspeed' 'insertmenu "音量",dwavevolume' \
        'game' '*start' 'click' 'getvoicevol %1' 'itoa $1,%1' 'caption "e2e voice="+$1' 'click' 'end'
}
e2e_start import convert

e2e_run_velmora
e2e_find_window '^e2e$'
eval "$(xdotool getwindowgeometry --shell "$id")"
sleep 1
open_item() {  # x of the bar item, dialog caption
    xdotool mousemove --window "$id" "$1" $((menu_bar_height / 2)) click --window "$id" 1
    for _ in $(seq 30); do
        grep -q "^dialog: $2" "$work/velmora.log" && return 0
        sleep 0.1
    done
    fail "the menu item did not open $2"
}
open_item 15 "ボリュームの設定"
sleep 0.5
import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$work/volume.png" || fail "no screenshot"
xdotool key --window "$id" Home
sleep 0.2
xdotool key --window "$id" Return
sleep 0.5
open_item 50 "文字表示設定"
sleep 0.5
import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$work/speed.png" || fail "no screenshot"
xdotool key --window "$id" End
sleep 0.2
xdotool key --window "$id" Return
sleep 0.5
xdotool mousemove --window "$id" 300 300 click --window "$id" 1
for _ in $(seq 30); do
    [ "$(xdotool getwindowname "$id")" = "e2e voice=0" ] && break
    sleep 0.1
done
[ "$(xdotool getwindowname "$id")" = "e2e voice=0" ] ||
    fail "Home on the upright voice trackbar did not silence the voice: $(xdotool getwindowname "$id")"
xdotool mousemove --window "$id" 300 300 click --window "$id" 1
e2e_wait_for_exit
[ "$velmora_status" = 0 ] || fail "velmora ended with $velmora_status"
echo "volume and speed dialogs: $work/volume.png $work/speed.png"
