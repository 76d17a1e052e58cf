#!/bin/bash
# Alt+Enter twice: full screen and back to a centred window of the game's
# size with the menu bar above the picture; judged from the X window's real
# size and the picture it shows, without a window manager (kiosks run none).
# Usage: window_full_screen.sh VELMORA_BINARY WORK_FOLDER   (exit 77: tools missing)
source "$(dirname "$0")/common.bash"

e2e_prepare() {
    # A red picture with a white square in its middle fills the 640x480 screen.
    e2e_write_script '*define' 'caption "e2e"' 'game' '*start' 'bg #ff0000,1' \
        'lsp 1,":c;square.bmp",280,200' 'print 1' \
        '*loop' 'isfull %1' 'itoa $1,%1' 'caption "e2e full="+$1' 'wait 20' 'goto *loop'
    convert -size 80x80 xc:white "BMP3:$work/game/square.bmp" || fail "cannot make the picture"
}
e2e_start import convert xprop

geometry() { eval "$(xdotool getwindowgeometry --shell "$id")"; }
# The colour of a screen pixel, as "r,g,b".
pixel() { import -window root -crop "1x1+$1+$2" +repage -depth 8 txt:- | sed -n 2p | grep -o '([0-9]*,[0-9]*,[0-9]*' | tr -d '('; }
wait_title() {
    for _ in $(seq 40); do
        [ "$(xdotool getwindowname "$id")" = "$1" ] && return 0
        sleep 0.1
    done
    fail "$2"
}

# Centred on the screen (a window manager's title bar shifts the picture down
# by its height).
centred() {
    [ $(((X + WIDTH / 2 - 512) ** 2)) -le 16 ] && [ $(((Y + HEIGHT / 2 - 384) ** 2)) -le 1600 ] ||
        fail "the window ${WIDTH}x${HEIGHT}+$X+$Y is not centred ($1)"
}

check_round_trip() {  # label
    e2e_run_velmora
    e2e_find_window '^e2e'
    wait_title "e2e full=0" "the game did not start ($1)"
    geometry
    centred "$1"
    xdotool key --window "$id" alt+Return
    wait_title "e2e full=1" "Alt+Enter did not switch to full screen ($1)"
    sleep 1
    geometry
    [ "$WIDTH" = 1024 ] && [ "$HEIGHT" = 768 ] && [ "$X" = 0 ] && [ "$Y" = 0 ] ||
        fail "full screen is a ${WIDTH}x${HEIGHT}+$X+$Y window, not the whole 1024x768 screen ($1)"
    # The picture is scaled to 1024x768 (4:3): the square's middle is the
    # screen's middle, and the red reaches the corners.
    [ "$(pixel 512 384)" = "255,255,255" ] || fail "the middle of the screen is $(pixel 512 384), not the square ($1)"
    [ "$(pixel 1020 760)" = "255,0,0" ] || fail "the picture does not reach the corner: $(pixel 1020 760) ($1)"
    xdotool key --window "$id" alt+Return
    wait_title "e2e full=0" "the second Alt+Enter did not return to the window ($1)"
    sleep 1
    geometry
    local height=$((480 + menu_bar_height))
    [ "$WIDTH" = 640 ] && [ "$HEIGHT" = $height ] || fail "the window is ${WIDTH}x${HEIGHT}, not 640x$height ($1)"
    centred "$1"
    kill "$velmora_pid"
    wait "$velmora_pid" 2>/dev/null
    trap - EXIT
    echo "$1: full screen 1024x768 and back to ${WIDTH}x${HEIGHT}+$X+$Y"
}

check_round_trip "no window manager"
