#!/bin/bash
# A message box over the SDL window: it shows the script's Japanese text,
# belongs to the game window, keeps the script waiting, and a click on its
# button lets the script go on.
# Usage: sdl_message_box.sh VELMORA_BINARY WORK_FOLDER   (exit 77: tools missing)
source "$(dirname "$0")/common.bash"

e2e_prepare() {
    e2e_write_script '*define' 'caption "e2e"' 'game' '*start' 'mesbox "こんにちは","e2ebox"' 'end'
}
# xdotool does not list SDL's message box windows; xwininfo and xprop do.
e2e_start xwininfo xprop

e2e_run_velmora
box=""
for _ in $(seq 100); do
    box=$(xwininfo -root -tree | grep '"e2ebox"')
    [ -n "$box" ] && break
    grep -q "no message box" "$work/velmora.log" && break
    sleep 0.1
done
if [ -z "$box" ]; then
    # SDL draws its X11 boxes with core X fonts (Debian: xfonts-base).
    grep -q "no message box" "$work/velmora.log" && skip "SDL cannot show a message box here: $(cat "$work/velmora.log")"
    fail "no message box appeared"
fi
read -r box_id _ <<<"$box"
owner=$(xwininfo -root -tree | awk '/"e2e": /{print $1}')
xprop -id "$box_id" WM_TRANSIENT_FOR | grep -q "# $owner\$" || fail "the box does not belong to the game window $owner"
geometry=$(grep -o '[0-9]*x[0-9]*+[0-9]*+[0-9]*' <<<"$box" | head -n 1)
IFS='x+' read -r w h x y <<<"$geometry"
sleep 0.5
kill -0 "$velmora_pid" 2>/dev/null || fail "the script went on while the box was open"

xdotool mousemove $((x + w / 2)) $((y + h - 26)) click 1  # the one button, centred at the bottom
e2e_wait_for_exit
[ "$velmora_status" = 0 ] || fail "velmora ended with $velmora_status"
grep -qx "messagebox: e2ebox | こんにちは" "$work/velmora.log" || fail "no transcript line for the box"
echo "box $box_id ($geometry) over window $owner answered"
