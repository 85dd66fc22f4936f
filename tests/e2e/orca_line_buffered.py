"""Runs Debian's Orca with its debug output going line by line to the file named, as Orca
itself writes that file only when it ends.

Usage: orca_line_buffered.py DEBUG_FILE
"""

import runpy
import sys

from orca import debug

debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", buffering=1, encoding="utf-8")
sys.argv = ["/usr/bin/orca"]
runpy.run_path("/usr/bin/orca", run_name="__main__")
