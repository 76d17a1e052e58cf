#!/usr/bin/env bash
# Builds Velmora and runs every test through ctest: first a normal build, then
# the same tests (but the real-window ones) under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" --tests

run_suite() {  # build-dir, ctest label filter, cmake options...
  local dir=$1 labels=$2
  shift 2
  cmake -S "$root" -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j2
  (cd "$dir" && ctest -j2 --output-on-failure --timeout 300 ${labels:+-L "$labels"})
}

run_suite "$root/build" "" -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== The same tests under ASan+UBSan ==" >&2
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$root/tests/sanitizer/lsan.supp \
  UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite "$root/build-asan" "unit|game|fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_SANITIZE=ON -DVELMORA_BENCH=OFF
