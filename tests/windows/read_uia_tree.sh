#!/usr/bin/env bash
# read_uia_tree.sh BELMIRA.EXE UIA_TREE.EXE: reads the Windows program's UI Automation tree under
# Wine as a Windows screen reader's client does (uia_tree.exe, through uiautomationcore's node
# API) and checks that every control a sighted user sees is there with its name and the control
# type a screen reader expects: the radio buttons as RadioButton, the spin boxes as Spinner, the
# link as Hyperlink. Wine before 10 cannot serve it: its provider thread calls back into Qt's
# window thread, which waits on it, so navigating to the window's children hangs the program;
# the test then skips (exit 77) and says so. Run it under xvfb-run with WINEPREFIX naming the
# prefix to make afresh; every wait is bounded.
set -euo pipefail
exe=$1
client=$2
wine=${BELMIRA_WINE:-wine}

version=$("$wine" --version 2>/dev/null || true)
major=$(sed -n 's/^wine-\([0-9]*\).*/\1/p' <<<"$version")
if [ -z "$major" ] || ((major < 10)); then
  echo "SKIP: ${version:-this Wine} cannot serve a UI Automation client's navigation into a Qt" \
    "window (it deadlocks the program); Wine 10 or later is needed"
  exit 77
fi

# shellcheck source=../e2e/desktop.sh
. "$(dirname "$0")/../e2e/desktop.sh"
trap 'cleanup; timeout 20 wineserver -k 2>/dev/null || true' EXIT

"$(dirname "$0")/wine_prefix.sh" "$WINEPREFIX" >/dev/null
start_window_manager
"$wine" "$exe" >"$log" 2>&1 &
pids+=($!)
visible '^Belmira$' >/dev/null || fail "no window titled Belmira appeared"

tree=$(timeout 60 "$wine" "$client" Belmira 2>>"$log" | tr -d '\r') \
  || fail "uia_tree did not read the tree within 60 seconds ($?): $tree"
echo "$tree" | sed 's/^/  /'
# One element: its control type and its name (tab-separated fields 2 and 4).
has() { # type name
  awk -F '\t' -v t="$1" -v n="$2" '$2 == t && $4 == n { found = 1 } END { exit !found }' <<<"$tree" \
    || fail "there is no $1 named '$2' in the tree"
}
has Window Belmira
for name in "Generate Random Number" "Font Style" "Save list as text file"; do has Button "$name"; done
has RadioButton "Specify range:"
has RadioButton "Specify number of digits:"
has Spinner "Number of digits:"
has Spinner "Save a list of random numbers with entries:"
for name in "Random number" "Min:" "Max:"; do has Edit "$name"; done
for name in "Define Style:" "Save a list of random numbers with" "entries:" "Min:" "Max:" \
  "Number of digits:"; do
  has Text "$name"
done
awk -F '\t' '$2 == "Hyperlink" && $4 != "" { found = 1 } END { exit !found }' <<<"$tree" \
  || fail "the link is not a Hyperlink with a name"
awk -F '\t' '$2 == "StatusBar" { found = 1 } END { exit !found }' <<<"$tree" \
  || fail "there is no StatusBar"
echo "UI Automation: every control there, with its name and type"
