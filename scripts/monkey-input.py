#!/usr/bin/python3
"""Random input for the editor under Xvfb: seeded, so a run can be replayed.

    monkey-input.py SEED SECONDS LOG [WIDTH HEIGHT]

Writes each event to LOG as the xdotool arguments it runs, one line per event, before it runs
them; `monkey-input.py --replay LOG` runs a log again. Needs xdotool and DISPLAY.
"""
import random
import subprocess
import sys
import time

# Keys the editor binds, and the keys dialogs answer to.
SHORTCUTS = [
    "ctrl+z", "ctrl+y", "ctrl+shift+z", "ctrl+n", "ctrl+o", "ctrl+s", "ctrl+shift+s",
    "b", "e", "r", "f", "g", "i", "F7", "Delete", "Escape", "Escape", "Return", "Tab",
    "space", "Left", "Right", "Up", "Down", "Page_Up", "Page_Down", "Home", "End",
    "alt+f", "alt+e", "alt+v", "alt+t", "alt+h", "alt+a", "alt+b", "alt+c", "alt+d",
    "alt+g", "alt+w", "alt+o", "alt+r", "alt+u", "1", "2", "5", "9", "0",
]
MODIFIERS = ["shift", "ctrl", "alt"]
# Typed into dialogs: letters and digits only, so a file name stays in the folder offered.
TYPED = "abcdefghijklmnopqrstuvwxyz0123456789"


def event(rng, width, height):
    """One random event as xdotool argument lists (a list of commands)."""
    x, y = rng.randrange(width), rng.randrange(height)
    kind = rng.choices(
        ["click", "drag", "wheel", "modclick", "key", "type", "rightclick", "double"],
        weights=[30, 12, 8, 8, 25, 8, 3, 6])[0]
    move = ["mousemove", str(x), str(y)]
    if kind == "click":
        return [move, ["click", "1"]]
    if kind == "double":
        return [move, ["click", "--repeat", "2", "1"]]
    if kind == "rightclick":
        return [move, ["click", "3"]]
    if kind == "drag":
        x2, y2 = rng.randrange(width), rng.randrange(height)
        return [move, ["mousedown", "1"], ["mousemove", str((x + x2) // 2), str((y + y2) // 2)],
                ["mousemove", str(x2), str(y2)], ["mouseup", "1"]]
    if kind == "wheel":
        button = rng.choice(["4", "5", "6", "7"])
        return [move, ["click", "--repeat", str(rng.randint(1, 5)), button]]
    if kind == "modclick":
        modifier = rng.choice(MODIFIERS)
        return [move, ["keydown", modifier], ["click", "1"], ["keyup", modifier]]
    if kind == "key":
        return [["key", rng.choice(SHORTCUTS)]]
    text = "".join(rng.choice(TYPED) for _ in range(rng.randint(1, 8)))
    return [["type", text], ["key", rng.choice(["Return", "Tab", "Escape"])]]


def run(commands, log):
    for args in commands:
        log.write(" ".join(args) + "\n")
        log.flush()
        subprocess.run(["xdotool"] + args, check=False, stderr=subprocess.DEVNULL)


def replay(path):
    with open(path) as log:
        for line in log:
            if line.startswith("#") or not line.strip():
                continue
            subprocess.run(["xdotool"] + line.split(), check=False, stderr=subprocess.DEVNULL)
            time.sleep(0.02)


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "--replay":
        replay(sys.argv[2])
        return
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    seed, seconds, log_path = int(sys.argv[1]), float(sys.argv[2]), sys.argv[3]
    width = int(sys.argv[4]) if len(sys.argv) > 4 else 1280
    height = int(sys.argv[5]) if len(sys.argv) > 5 else 1024
    rng = random.Random(seed)
    end = time.monotonic() + seconds
    with open(log_path, "a") as log:
        log.write(f"# seed {seed}\n")
        while time.monotonic() < end:
            run(event(rng, width, height), log)
            time.sleep(rng.choice([0.01, 0.03, 0.1]))


if __name__ == "__main__":
    main()
