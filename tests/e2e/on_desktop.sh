#!/usr/bin/env bash
# The real program under the window manager named (openbox, kwin_x11): its window takes the class
# the desktop entry names and is centred by its outer frame. KWin does not answer the program's
# request for the frame before the window maps, so there the window is placed once the frame is
# set. Run it under xvfb-run; every wait is bounded and everything it starts is stopped on the
# way out.
#   on_desktop.sh PROGRAM WINDOW_MANAGER
set -euo pipefail
program=$1
manager=$2

# shellcheck source=desktop.sh
. "$(dirname "$0")/desktop.sh"

start_window_manager "$manager"
mkdir "$work/home"
HOME=$work/home XDG_CONFIG_HOME=$work/home/.config "$program" >"$log" 2>&1 &
pids+=($!)

window=$(visible '^Belmira$') || fail "no window titled Belmira appeared under $manager"
check_on_desktop "$window" 544 478
echo "PASS under $manager"
