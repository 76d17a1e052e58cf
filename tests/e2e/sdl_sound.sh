#!/bin/bash
# The real sound output: with SDL's disk audio driver the mixed sound of the
# window's run lands in a file, which must hold the effect the script played.
# Usage: sdl_sound.sh VELMORA_BINARY WORK_FOLDER   (exit 77: tools missing)
source "$(dirname "$0")/common.bash"

e2e_prepare() {
    sox -n -r 44100 -c 2 "$work/game/tone.wav" synth 1 sine 440 vol 0.5 || fail "sox cannot make the tone"
    e2e_write_script '*define' 'caption "e2e"' 'game' '*start' 'dwave 1,"tone.wav"' 'wait 1500' 'end'
}
e2e_start sox

SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw" \
    "$velmora" "$work/game" >"$work/velmora.log" 2>&1 &
velmora_pid=$!
trap 'kill "$velmora_pid" 2>/dev/null; wait "$velmora_pid" 2>/dev/null' EXIT
e2e_wait_for_exit
[ "$velmora_status" = 0 ] || fail "velmora ended with status $velmora_status"
[ -s "$work/sound.raw" ] || fail "the disk audio driver wrote nothing"
peak=$(sox -t raw -r 44100 -e signed -b 16 -c 2 "$work/sound.raw" -n stat 2>&1 | awk '/Maximum amplitude/ {print $3}')
awk -v p="$peak" 'BEGIN { exit !(p > 0.4 && p < 0.6) }' || fail "the sound's peak is $peak, not the tone's 0.5"
echo "the real output played the tone (peak $peak)"
