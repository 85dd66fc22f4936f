"""Prints, one a line, the title of the desktop's file chooser that is showing and the names of
its combo boxes (the file type among them), read over the AT-SPI bus as a screen reader reads
them.

Usage: chooser_texts.py TITLE
Exits with 1 when no dialog of that title appears within its time bound.
"""

import sys
import time

import pyatspi
from gi.repository import GLib

TITLE = sys.argv[1]


def dialogs():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None:
            continue
        for window in app:
            if window is not None and window.name == TITLE:
                yield window


def combo_names(obj, names, depth=0):
    if obj is None or depth > 40:
        return
    if obj.getRole() == pyatspi.ROLE_COMBO_BOX:
        names.append(obj.name)
    for child in obj:
        combo_names(child, names, depth + 1)


deadline = time.monotonic() + 20
while time.monotonic() < deadline:
    while GLib.MainContext.default().iteration(False):
        pass
    for dialog in dialogs():
        names = []
        combo_names(dialog, names)
        if names:
            print(dialog.name)
            for name in names:
                print(name)
            sys.exit(0)
    time.sleep(0.2)
sys.exit(1)
