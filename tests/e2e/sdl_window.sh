#!/bin/bash
# The SDL window in a real X server: it opens at the game's screen size (and
# the menu bar above it) with the script's caption, and shows its picture
# (black before the first frame) over the white root window.
# Usage: sdl_window.sh VELMORA_BINARY WORK_FOLDER   (exit 77: tools missing)
source "$(dirname "$0")/common.bash"

e2e_prepare() {
    # The loop keeps the window open until we end the run ourselves.
    e2e_write_script ';mode800' '*define' 'caption "e2e"' 'game' '*start' 'goto *start'
}
e2e_start import convert

e2e_run_velmora
e2e_find_window '^e2e$'
eval "$(xdotool getwindowgeometry --shell "$id")"
[ "$WIDTH" = 800 ] && [ "$HEIGHT" = $((600 + menu_bar_height)) ] || fail "the window is ${WIDTH}x${HEIGHT}, not 800x600 and the bar"

sleep 1  # the engine shows the window, then waits half a second before running the game
kill -0 "$velmora_pid" 2>/dev/null || fail "velmora ended while its window should stay open"
import -window root "$work/screen.png" || fail "no screenshot"

pixel() { convert "$work/screen.png" -format "%[hex:p{$1,$2}]" info:; }
inside=$(pixel $((X + WIDTH / 2)) $((Y + HEIGHT / 2)))
corner=$(pixel $((X + WIDTH - 1)) $((Y + HEIGHT - 1)))
outside=$(pixel $((X + WIDTH + 2)) $((Y + HEIGHT / 2)))
[ "$inside" = 000000 ] && [ "$corner" = 000000 ] || fail "the window shows $inside/$corner, not black"
[ "$outside" = FFFFFF ] || fail "beside the window the screen is $outside, not the white root"
echo "window $id: ${WIDTH}x${HEIGHT} at $X,$Y, screenshot $work/screen.png"
