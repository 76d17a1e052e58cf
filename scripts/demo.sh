#!/usr/bin/env bash
# Builds Velmora and runs the bundled demo game: in a window when a display is
# there, else headless on a copy of the game (the folder a player opens next
# keeps no save of ours): the transcript is printed, and a frame of the choice
# over the falling petals is saved as build/demo-choice.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j2 --target velmora demo
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec "$root/build/velmora" "$root/build/demo"
fi
echo "No display: running the demo headless." >&2
play=$(mktemp -d)
trap 'rm -rf "$play"' EXIT
cp -R "$root/build/demo/." "$play/"
# The choice is on screen from about 9 s of the demo's virtual clock on.
"$root/build/velmora" --headless --input "$root/demo/headless-input.txt" \
  --shot "12000:$root/build/demo-choice.png" "$play"
echo "A frame of the choice: $root/build/demo-choice.png" >&2
