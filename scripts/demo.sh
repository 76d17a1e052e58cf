#!/usr/bin/env bash
# Builds Velmora and runs the bundled demo game: in a window when a display is
# there, else headless (the transcript is printed and the last frame saved).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j2 --target velmora demo
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec "$root/build/velmora" "$root/build/demo"
fi
echo "No display: running the demo headless." >&2
exec "$root/build/velmora" --headless --input "$root/demo/headless-input.txt" \
  --shot-at-exit "$root/build/demo-last-frame.png" "$root/build/demo"
