#!/usr/bin/env bash
# Makes the demo's sounds with sox into the prepared game folder given as the
# argument (the build runs it; nothing of it is committed): a short music
# loop, a chime for an effect and a voice line.
set -euo pipefail
out=$1
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
mkdir -p "$out/se" "$out/voice"
notes=(C4 E4 G4 C5 A3 C4 E4 A4 F3 A3 C4 F4 G3 B3 D4 G4)
parts=()
for i in "${!notes[@]}"; do
  sox -n -r 44100 -c 2 "$t/n$i.wav" synth 0.25 pluck "${notes[$i]}" vol 0.35
  parts+=("$t/n$i.wav")
done
sox "${parts[@]}" "$out/bgm.ogg"
sox -n -r 44100 -c 2 "$out/se/chime.wav" synth 0.7 pluck A5 pluck E6 fade 0 0.7 0.5 vol 0.5
sox -n -r 44100 -c 2 "$out/voice/001.wav" synth 0.9 sine 220-330 tremolo 6 60 fade 0.05 0.9 0.2 vol 0.4
