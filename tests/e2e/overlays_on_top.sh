#!/bin/bash
# Overlays stay on top of a scene that keeps moving: a sprite flips between
# red and blue every 20 ms under a selection and under the right-click
# menu, and neither shows through them; once they close the scene moves
# again.
# Usage: overlays_on_top.sh VELMORA_BINARY WORK_FOLDER   (exit 77: tools missing)
source "$(dirname "$0")/common.bash"

e2e_prepare() {
    e2e_write_script '*define' 'caption "e2e overlays"' 'selectcolor #ffffff,#ffffff' 'rmenu "ロード",load,"終了",end' \
        'game' '*start' 'lsp 5,":c/2,20,0;flip.bmp",0,0' 'print 1' \
        'select "ひだり",*next,"みぎ",*next' '*next' 'あ@' 'wait 3000' 'end'
    convert -size 640x480 xc:red xc:blue +append "BMP3:$work/game/flip.bmp" || fail "cannot make the picture"
}
e2e_start import convert compare

e2e_run_velmora
e2e_find_window '^e2e overlays$'
eval "$(xdotool getwindowgeometry --shell "$id")"
shot() { import -window root -crop "640x480+$X+$((Y + menu_bar_height))" +repage "$work/$1.png" || fail "no screenshot $1"; }
same() { compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>/dev/null; }
# Share of white (item text) pixels in the first item's line.
white() { convert "$work/$1.png" -crop 60x28+21+16 +repage -fill black +opaque white -colorspace gray -format "%[fx:mean]" info:; }

sleep 2
shot select1
sleep 0.35
shot select2
same select1 select2 || fail "the moving sprite showed through the selection: $work/select1.png $work/select2.png"
awk -v m="$(white select1)" 'BEGIN { exit !(m > 0.02) }' || fail "the selection is not shown: $work/select1.png"

xdotool mousemove --window "$id" 40 $((menu_bar_height + 16 + 28 + 13)) click --window "$id" 1
sleep 1.5
xdotool click --window "$id" 3
sleep 1
shot menu1
sleep 0.35
shot menu2
same menu1 menu2 || fail "the moving sprite showed through the menu: $work/menu1.png $work/menu2.png"
grep -q "^menu: ロード | 終了" "$work/velmora.log" || fail "the right click did not open the menu"

xdotool key --window "$id" Escape
sleep 0.5
xdotool mousemove --window "$id" 300 300 click --window "$id" 1
sleep 0.5
moved=""
shot moving0
for i in 1 2 3 4 5; do
    sleep 0.13
    shot moving$i
    same moving0 moving$i || moved=yes
done
[ -n "$moved" ] || fail "the scene does not move again after the overlays closed"
echo "overlays stayed on top: $work/select1.png $work/menu1.png"
