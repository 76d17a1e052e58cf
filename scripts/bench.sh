#!/usr/bin/env bash
# Builds Release and prints the speed table: each ratio measured in one run,
# with its goal beside it. bench/README.md says what each line measures.
#   scripts/bench.sh            build in build-release/, then measure
#   BUILD=dir scripts/bench.sh  measure an existing build in dir instead
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/setup.sh
# The loop benchmark's yardstick, and the tools this script drives.
need=()
for p in lua5.4 python3; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [[ ${#need[@]} -gt 0 ]]; then
  sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get install -y -qq --no-install-recommends "${need[@]}" >&2 ||
    { $sudo apt-get update -qq && $sudo apt-get install -y -qq --no-install-recommends "${need[@]}" >&2; }
fi
command -v farm-bench >/dev/null || { echo "bench.sh: farm-bench is needed to time whole runs" >&2; exit 2; }

build=${BUILD:-build-release}
if [[ -z "${BUILD:-}" ]]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" -j2 --target velmora scene_bench decode_bench >/dev/null
fi
velmora=$root/$build/velmora

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 bench/make_bench_games.py "$work"

fb() { farm-bench -n "${RUNS:-5}" --timeout 600 "$@"; }

# Whole runs, cpu time (the machine may be shared: wall time would count waiting).
fb --vs "$velmora --headless $work/empty" -- "$velmora" --headless "$work/loop" >"$work/loop.txt" 2>&1
fb -- lua5.4 "$work/loop.lua" >"$work/lua.txt" 2>&1
fb --vs "$velmora --headless $work/empty" -- "$velmora" --headless "$work/big" >"$work/start.txt" 2>&1
fb --vs "$velmora --headless $work/gosub_first" -- "$velmora" --headless "$work/gosub_last" >"$work/gosub.txt" 2>&1
fb -- "$velmora" --headless --until 3000 "$work/idle" >"$work/idle.txt" 2>&1

bench_json() { "$root/$build/bench/$1" --benchmark_filter="$2" --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_format=json 2>/dev/null; }
bench_json scene_bench 'composeFullScreen|crossfadeOneFrame|frameMemcpy' >"$work/scene.json"
bench_json decode_bench 'BM_PackedBitmapDecode|BM_LzssDecodeMemory|BM_ZlibInflate|BM_JpegDecode' >"$work/decode.json"

python3 - "$work" <<'PY'
import json, re, sys
work = sys.argv[1]
# farm-bench lines: "A cpu s MIN MEDIAN MAX" and "A/B cpu MIN MEDIAN MAX".
def fb(name, who):
    for line in open(f"{work}/{name}.txt"):
        f = line.split()
        if len(f) >= 5 and f[0] == who and f[1] == "cpu":
            return float(f[3] if who == "A/B" else f[4])
    raise SystemExit(f"no '{who} cpu' line in {name}.txt:\n" + open(f"{work}/{name}.txt").read())
def peak(name):
    for line in open(f"{work}/{name}.txt"):
        f = line.split()
        if len(f) >= 5 and f[0] == "A" and f[1] == "peak": return float(f[4])
def gb(name):
    out = {}
    for b in json.load(open(f"{work}/{name}.json"))["benchmarks"]:
        if b.get("aggregate_name") == "median":
            scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b["time_unit"]]
            out[b["run_name"]] = (b["cpu_time"] * scale, b.get("bytes_per_second", 0.0))
    return out
loop, empty, lua = fb("loop", "A"), fb("loop", "B"), fb("lua", "A")
scene, dec = gb("scene"), gb("decode")
rows = [
    ("loop of 1,000,000 add (minus an empty game) / Lua 5.4", (loop - empty) / lua, "<= 5x"),
    ("start-up, 5 MB script with 9,000 labels / empty game", fb("start", "A/B"), "<= 1.5x"),
    ("200,000 gosub to the last of 9,000 labels / to the first", fb("gosub", "A/B"), "<= 1.5x"),
    ("composition 800x600, 3 standing + 50 alpha sprites / memcpy",
     scene["composeFullScreen"][0] / scene["frameMemcpy"][0], "<= 8x"),
    ("one crossfade frame 800x600 / memcpy",
     scene["crossfadeOneFrame"][0] / scene["frameMemcpy"][0], "<= 4x"),
    ("LZSS decode / zlib inflate, same output (throughput)",
     dec["BM_LzssDecodeMemory"][1] / dec["BM_ZlibInflate"][1], ">= 2x"),
    ("packed bitmap decode / libjpeg-turbo, photo-like (throughput)",
     dec["BM_PackedBitmapDecode"][1] / dec["BM_JpegDecode"][1], ">= 1x"),
]
print(f"{'measure':64} {'ratio':>8}  goal")
for name, value, goal in rows:
    print(f"{name:64} {value:7.2f}x  {goal}")
print(f"{'idle 800x600 game, peak resident':64} {peak('idle'):6.1f} MB  < 80 MB")
print(f"(cpu medians: loop {loop:.3f} s, empty {empty:.3f} s, lua {lua:.3f} s)")
PY
