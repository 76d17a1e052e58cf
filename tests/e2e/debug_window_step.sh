#!/bin/bash
# The debug window beside the game: it traces the commands, and a click on
# its step check box makes the game pause after the next command with the
# step message box.
# Usage: debug_window_step.sh VELMORA_BINARY WORK_FOLDER   (exit 77: tools missing)
source "$(dirname "$0")/common.bash"

e2e_prepare() {
    e2e_write_script '*define' 'caption "e2e"' 'createdebugwindow' 'game' '*start' 'mov %1,%1+1' 'wait 50' 'goto *start'
}
e2e_start xwininfo

e2e_run_velmora
e2e_find_window '^e2e$'
sleep 1
# xdotool does not match Japanese window names; xwininfo lists them.
read -r debug _ <<<"$(xwininfo -root -tree | grep '"デバッグウィンドウ"')"
[ -n "$debug" ] || fail "no debug window appeared"
grep -q "^debug: .*命令:mov" "$work/velmora.log" || fail "no command was traced"
grep -q "^messagebox: ステップ実行" "$work/velmora.log" && fail "the game paused before the box was checked"
eval "$(xdotool getwindowgeometry --shell "$debug")"
xdotool mousemove --window "$debug" 16 $((HEIGHT - 14)) click 1   # the check box at the bottom left
# The pause is SDL's message box (or, where SDL cannot show one, its line).
paused() { xwininfo -root -tree | grep -q '"ステップ実行"' || grep -q "^messagebox: ステップ実行 |" "$work/velmora.log"; }
for _ in $(seq 30); do
    paused && break
    sleep 0.1
done
paused || fail "the step box did not pause the game"
echo "the debug window traced and its check box paused the game"
