"""Checks, with Orca running, that the focus reaches the desktop's own save dialog (GTK's, through
Qt's GTK 3 theme) from Belmira's "Save list as text file", that Orca reads its name field (the name, selected), and
that Belmira's window is spoken again once the dialog is closed. The dialog is GTK's: only the way
in and the way back are Belmira's.

Usage: hear_chooser_with_orca.py ORCA_DEBUG_FILE WINDOW
as hear_with_orca.py: Orca's debug file, written line by line, and the X id of Belmira's window.
"""

import re
import subprocess
import sys
import time

DEBUG_FILE, WINDOW = sys.argv[1], sys.argv[2]
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)' ?(?:\[?\{'.*)?$")

failures = []
heard = []
debug_file = open(DEBUG_FILE, encoding="utf-8", errors="replace")


def listen():
    for line in debug_file.readlines():
        found = SPOKEN.search(line)
        if found and found.group(1).strip():
            heard.append(found.group(1).strip())


def step(what, act, wanted, seconds=15.0, quiet=1.0):
    """Acts, then listens until every wanted text has been heard and Orca has been quiet for
    `quiet` seconds, or `seconds` have passed."""
    listen()
    start = len(heard)
    act()
    deadline = time.monotonic() + seconds
    last, count = time.monotonic(), start
    while time.monotonic() < deadline:
        listen()
        if len(heard) != count:
            last, count = time.monotonic(), len(heard)
        if all(any(w in u for u in heard[start:]) for w in wanted) and \
                time.monotonic() - last >= quiet:
            break
        time.sleep(0.05)
    now = heard[start:]
    print(f"{what}: {' | '.join(now) or '(nothing)'}")
    for w in wanted:
        if not any(w in u for u in now):
            failures.append(f"{what}: Orca did not say {w!r}")


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=False)


def press_save_list():
    xdotool("windowactivate", "--sync", WINDOW)
    xdotool("mousemove", "--window", WINDOW, "10", "10")
    xdotool("mousemove", "--sync", "--window", WINDOW, "273", "406", "click", "1")


step("Open the desktop's chooser", press_save_list, ["Save As", "Random Numbers", "selected"])
step("Escape closes it", lambda: xdotool("key", "--clearmodifiers", "Escape"),
     ["Save list as text file"])

for failure in failures:
    print("FAIL:", failure, file=sys.stderr)
sys.exit(1 if failures else 0)
