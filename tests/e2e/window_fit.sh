#!/bin/bash
# An 800x600 game on a 1024x600 desktop: the window with its menu bar fits
# the screen (the picture scaled below 1x, its aspect kept), without a window
# manager.
# Usage: window_fit.sh VELMORA_BINARY WORK_FOLDER   (exit 77: tools missing)
e2e_screen=1024x600
source "$(dirname "$0")/common.bash"

e2e_prepare() {
    e2e_write_script ';mode800' '*define' 'caption "e2e fit"' 'selectcolor #ffffff,#808080' 'game' '*start' \
        'select "ひだり",*left,"みぎ",*right' '*left' 'filecreate "left.txt"' 'end' '*right' 'filecreate "right.txt"' 'end'
}
e2e_start xprop

check_fit() {  # label
    e2e_run_velmora
    e2e_find_window '^e2e fit$'
    sleep 1.5
    eval "$(xdotool getwindowgeometry --shell "$id")"
    [ "$Y" -ge 0 ] && [ $((Y + HEIGHT)) -le 600 ] && [ "$X" -ge 0 ] && [ $((X + WIDTH)) -le 1024 ] ||
        fail "the window ${WIDTH}x${HEIGHT}+$X+$Y does not fit the 1024x600 screen ($1)"
    local picture=$((HEIGHT - menu_bar_height))
    [ "$picture" -lt 600 ] || fail "the picture was not scaled down: ${WIDTH}x$picture ($1)"
    [ $(((WIDTH * 600 - picture * 800) ** 2)) -le $((800 * 800)) ] ||
        fail "the picture ${WIDTH}x$picture lost the game's aspect ($1)"
    kill "$velmora_pid"
    wait "$velmora_pid" 2>/dev/null
    trap - EXIT
    echo "$1: ${WIDTH}x${HEIGHT}+$X+$Y"
}

check_fit "no window manager"
