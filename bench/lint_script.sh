#!/bin/bash
# Makes a game with a script of about SIZE_MB megabytes (default 5) for timing
# velmora-lint, then times one run:
#   bash bench/lint_script.sh build/velmora-lint [SIZE_MB] [GAME_DIR]
# The game stays in GAME_DIR (default: a temporary folder, removed after) so
# that farm-bench or callgrind can run the checker on it again.
set -euo pipefail
lint=${1:?usage: lint_script.sh VELMORA_LINT [SIZE_MB] [GAME_DIR]}
size_mb=${2:-5}
game=${3:-}
if [ -z "$game" ]; then
  game=$(mktemp -d)
  trap 'rm -rf "$game"' EXIT
fi
mkdir -p "$game"

# A define block, then chapters of subroutine calls, loops, conditions,
# variables and text pages, each chapter one label; written in UTF-8 and
# converted as the game tests are.
# awk counts the UTF-8 bytes; Shift-JIS takes two where UTF-8 takes three.
LC_ALL=C awk -v bytes=$((size_mb * 1024 * 1024 * 4 / 3)) 'BEGIN {
  print "*define"; print "numalias hero,10"; print "defsub greet"; print "game"
  print "*greet"; print "getparam %20"; print "return"
  print "*start"
  # About 1.3 KB of text per chapter keeps the labels under the limit of 10000.
  page = ""
  for (i = 0; i < 10; i++)
    page = page "主人公は静かに歩き出した。$1と%1が並ぶ。@\n(空/そら)が広がっている。遠くで鐘が鳴った。\\\n"
  n = 0; written = 0
  while (written < bytes) {
    block = sprintf("*chapter%d\n", n) \
      "mov %1," n "\nadd %1,hero\nitoa $1,%1\n" \
      "for %2=1 to 3\n\tinc %3\nnext\n" \
      "if %1>100 gosub *side" n "\n" \
      "greet %1\n" \
      page \
      sprintf("goto *chapter%d\n", n + 1) \
      sprintf("*side%d\n", n) "mov $2,\"寄り道\"\nreturn\n"
    printf "%s", block
    written += length(block)
    n++
  }
  printf "*chapter%d\nend\n", n
}' | iconv -f UTF-8 -t CP932 > "$game/0.txt"

echo "script: $(stat -c %s "$game/0.txt") bytes, $(grep -c '^\*' "$game/0.txt") labels"
/usr/bin/time -f "velmora-lint: %e s wall, %M KB peak" "$lint" "$game" | tail -3
