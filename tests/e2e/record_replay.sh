#!/bin/bash
# `--record` in a window, then `--input` with that file headless: the same
# transcript.
# Usage: record_replay.sh VELMORA_BINARY WORK_FOLDER   (exit 77: tools missing)
source "$(dirname "$0")/common.bash"

e2e_prepare() {
    e2e_write_script '*define' 'caption "e2e"' 'game' '*start' 'click' 'getmousepos %1,%2' '位置%1と%2\' \
        'menu_click_page' 'end'
}
e2e_start

SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy "$velmora" --record "$work/input.txt" "$work/game" \
    >"$work/window.txt" 2>"$work/velmora.log" &
velmora_pid=$!
trap 'kill "$velmora_pid" 2>/dev/null; wait "$velmora_pid" 2>/dev/null' EXIT
e2e_find_window '^e2e$'
sleep 1
xdotool mousemove --window "$id" 100 $((50 + menu_bar_height)) click 1  # below the menu bar
sleep 0.5
xdotool mousemove --window "$id" 10 $((20 + menu_bar_height)) click 1
e2e_wait_for_exit
[ "$velmora_status" = 0 ] || fail "the window run ended with $velmora_status"
grep -q "^text: 位置１００と５０" "$work/window.txt" || fail "the window run did not see the click: $(cat "$work/window.txt")"

"$velmora" --headless --input "$work/input.txt" "$work/game" >"$work/replay.txt" 2>>"$work/velmora.log" ||
    fail "the replay failed"
diff "$work/window.txt" "$work/replay.txt" || fail "the replay's transcript differs (input: $(cat "$work/input.txt"))"
echo "recorded $(grep -vc '^#' "$work/input.txt") lines, replayed to the same transcript"
