#!/usr/bin/env bash
# Installs the Debian packages Velmora needs, skipping what is already there.
#   scripts/setup.sh           what building and playing need
#   scripts/setup.sh --tests   also what the tests need (X server, media tools)
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-mixer-dev libx11-dev libfreetype-dev libfontconfig-dev
  fonts-ipafont-gothic fonts-ipafont-mincho xfonts-base
  libjpeg62-turbo-dev libpng-dev zlib1g-dev libgif-dev
  libavcodec-dev libavformat-dev libswscale-dev libswresample-dev libavutil-dev
  libfluidsynth-dev timgm6mb-soundfont sox
  libimgui-dev libstb-dev
  libgtest-dev libbenchmark-dev
)
if [[ "${1:-}" == "--tests" ]]; then
  packages+=(xvfb xauth xdotool x11-apps x11-utils imagemagick ffmpeg sox vorbis-tools)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}" >&2
sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
