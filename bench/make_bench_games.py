#!/usr/bin/env python3
"""Writes the benchmark games of scripts/bench.sh into the folder given.

loop/         1,000,000 turns of `add %0,1`, and loop.lua, the same loop in Lua
empty/        a game that ends at once
big/          a 5 MB 0.txt with 9,000 labels whose game ends at once at *start
gosub_last/   200,000 gosub to the last of 9,000 labels
gosub_first/  the same to the first label
idle/         an 800x600 game that shows a picture and waits for a click
"""
import os
import sys

out = sys.argv[1]


def game(name, text):
    os.makedirs(f"{out}/{name}", exist_ok=True)
    with open(f"{out}/{name}/0.txt", "wb") as f:
        f.write(text if isinstance(text, bytes) else text.encode("ascii"))


game("empty", "*define\ngame\n*start\nend\n")
game("loop", "*define\ngame\n*start\nfor %1=1 to 1000000\nadd %0,1\nnext\nend\n")
with open(f"{out}/loop.lua", "w") as f:
    f.write("x = 0\nfor i = 1, 1000000 do x = x + 1 end\n")

# A long game's script: scenes of Shift-JIS text lines with click waits,
# commands with expressions, comments and labels every ~580 bytes.
line = "「今日はいい天気ですね。」と彼女は言った。@\n".encode("cp932")
scene = [b"bg \"bg\\room.jpg\",10\n", b"mov %10,%11*2+3\n", b";----- scene\n"] + [line] * 10
per_scene = 5 * 1024 * 1024 // 9000
body = bytearray()
for n in range(9000):
    start = len(body)
    body += b"*scene%d\n" % n
    for part in scene:
        body += part
    body += b"goto *scene%d\n" % (n + 1) if n + 1 < 9000 else b"end\n"
    body += b";" + b"-" * max(0, per_scene - (len(body) - start) - 2) + b"\n"  # an author's note
game("big", b"*define\ngame\n*start\nend\n" + bytes(body))

labels = "".join(f"*l{n}\nreturn\n" for n in range(1, 9001))
for which, target in (("gosub_last", "l9000"), ("gosub_first", "l1")):
    game(which, f"*define\ngame\n*start\nfor %1=1 to 200000\ngosub *{target}\nnext\nend\n{labels}")

game("idle", ";mode800\n*define\ngame\n*start\nbg #336699,1\nclick\nend\n")
