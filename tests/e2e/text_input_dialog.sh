#!/bin/bash
# The text input dialog in a real window: Japanese typed text (xdotool sends
# it as UTF-8 through SDL's text input) and Return give the script the text.
# Usage: text_input_dialog.sh VELMORA_BINARY WORK_FOLDER   (exit 77: tools missing)
source "$(dirname "$0")/common.bash"

e2e_prepare() {
    e2e_write_script '*define' 'caption "e2e"' 'game' '*start' 'inputstr $1,"名前は？",10,1' '名前は$1\' 'end'
}
e2e_start

e2e_run_velmora
e2e_find_window '^e2e$'
for _ in $(seq 50); do
    grep -q "^dialog: 文字列入力" "$work/velmora.log" && break
    sleep 0.1
done
sleep 0.3
# A pause between characters: xdotool maps each one to a spare key in turn.
xdotool type --window "$id" --delay 150 "はなこ"
xdotool key --window "$id" Return
sleep 0.5
xdotool mousemove --window "$id" 300 300 click 1
e2e_wait_for_exit
[ "$velmora_status" = 0 ] || fail "velmora ended with $velmora_status"
grep -qxF "text: 名前ははなこ\\" "$work/velmora.log" || fail "the script did not get the typed text"
echo "typed Japanese reached the script"
