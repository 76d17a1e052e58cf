#!/bin/bash
# Message boxes drawn in the game window: the box shows in the middle of the
# picture with Japanese buttons, keeps the script waiting, and answers from
# the keyboard (Enter takes OK; Right then Enter takes いいえ).
# Usage: sdl_message_box.sh VELMORA_BINARY WORK_FOLDER   (exit 77: tools missing)
source "$(dirname "$0")/common.bash"

e2e_prepare() {
    e2e_write_script '*define' 'caption "e2e"' 'game' '*start' 'mesbox "こんにちは","e2ebox"' \
        'yesnobox %1,"続けますか？","e2eyesno"' 'if %1=0 filecreate "no.txt"' 'if %1=1 filecreate "yes.txt"' 'end'
}
e2e_start import convert

# Waits up to 5 s for a transcript line that starts with $1.
wait_line() {
    for _ in $(seq 50); do
        grep -q "^$1" "$work/velmora.log" && return 0
        sleep 0.1
    done
    return 1
}

e2e_run_velmora
e2e_find_window '^e2e$'
wait_line "messagebox: e2ebox | こんにちは" || fail "no message box was asked for"
sleep 1
eval "$(xdotool getwindowgeometry --shell "$id")"
import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$work/box.png" || fail "no screenshot"
# The game's picture is black; the box's light ground covers its middle.
mean=$(convert "$work/box.png" -gravity center -crop 120x40+0+0 +repage -colorspace gray -format "%[fx:mean]" info:)
awk -v m="$mean" 'BEGIN { exit !(m > 0.7) }' || fail "no box in the middle of the window (brightness $mean): $work/box.png"
kill -0 "$velmora_pid" 2>/dev/null || fail "the script went on while the box was open"

xdotool key --window "$id" Return
wait_line "messagebox: e2eyesno | 続けますか？" || fail "Enter did not answer the first box"
sleep 0.5
xdotool key --window "$id" Right
sleep 0.2
xdotool key --window "$id" Return
e2e_wait_for_exit
[ "$velmora_status" = 0 ] || fail "velmora ended with $velmora_status"
[ -e "$work/game/no.txt" ] || fail "Right and Enter did not answer いいえ"
echo "boxes drawn in the window and answered from the keyboard: $work/box.png"
