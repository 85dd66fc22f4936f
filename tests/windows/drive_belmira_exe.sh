#!/usr/bin/env bash
# drive_belmira_exe.sh BELMIRA.EXE HOLD_FILE.EXE WINDOW_STYLE.EXE HOMEPAGE: drives the Windows
# program under Wine on an X display under openbox, as a person would: the window titled Belmira
# appears centred by its frame, a thin fixed one with no maximise button; Generate gives a number from 0 to 1000; a pasted "12abc" in Max gives the error box
# with its exact text; digits mode with 9 digits gives a nine-digit number; the font dialog takes
# a size from the keyboard and the window follows the box; a list saved through the system's save
# dialog has the exact bytes of the code page; a file another program holds open shared with no
# one is refused with the system's reason and keeps its bytes; the link reaches the desktop's
# opener; closing the window ends the program with exit code 0. Last, the program file's version
# record and manifest are read back. Run it under xvfb-run with WINEPREFIX naming the prefix to
# make afresh; every wait is bounded and everything it starts is stopped on the way out.
set -euo pipefail
exe=$1
holder=$2
styler=$3
homepage=$4
wine=${BELMIRA_WINE:-wine}

# shellcheck source=../e2e/desktop.sh
. "$(dirname "$0")/../e2e/desktop.sh"
# Wine's own processes of this prefix go too.
trap 'cleanup; timeout 20 wineserver -k 2>/dev/null || true' EXIT

# Wine's shell opens web addresses with winebrowser, which hands them to xdg-open: the stand-in.
export PATH BROWSER
# Paths as Windows programs see them: Wine's drive Z: is the Unix root.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

"$(dirname "$0")/wine_prefix.sh" "$WINEPREFIX" >/dev/null
start_window_manager
"$wine" "$exe" >"$log" 2>&1 &
app=$!
pids+=($app)

window=$(visible '^Belmira$') || fail "no window titled Belmira appeared"
read -r width height < <(xwininfo -id "$window" | awk '/^  Width:/ { w = $2 } /^  Height:/ { print w, $2 }')
# 544x478 as designed, or scaled as a whole where the window's font measures other than 13 pixels
# (Wine 10's Tahoma measures 12): the places below are the designed ones, scaled alike.
((width * 478 / 544 - height <= 2 && height - width * 478 / 544 <= 2 && width >= 400)) \
  || fail "the window's client area is ${width}x$height, not 544x478 or a scaling of it"
# Windows centres a window by the frame it would draw itself; under Wine the window manager draws
# the frame, a few pixels other than Windows' own.
check_centred "$window" "$width" "$height" 8
# The definition's single fixed border, with minimise and close: Windows' thin frame (WS_CAPTION
# is WS_BORDER and WS_DLGFRAME), no sizing frame and no maximise button.
styles=$(timeout 30 "$wine" "$styler" Belmira 2>>"$log" | tr -d '\r') || fail "window_style found no window Belmira"
for bit in WS_BORDER WS_DLGFRAME WS_SYSMENU WS_MINIMIZEBOX; do
  grep -qw "$bit" <<<"$styles" || fail "the window's styles lack $bit: $styles"
done
for bit in WS_THICKFRAME WS_MAXIMIZEBOX; do
  if grep -qw "$bit" <<<"$styles"; then fail "the window's styles have $bit: $styles"; fi
done
echo "frame: $styles"
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
sleep 0.5

scaled() { echo $(($1 * width / 544)); }
click() { xdotool mousemove --sync --window "$window" "$(scaled "$1")" "$(scaled "$2")" click 1; sleep 0.3; }
key() { xdotool key --clearmodifiers "$@"; sleep 0.3; }
window_height() { xwininfo -id "$window" | awk '/^  Height:/ { print $2 }'; }
# What the program last put on the clipboard (Wine hands the Windows clipboard to X's).
clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null | tr -d '\r' || true; }
number_shown() {
  click 273 286
  key ctrl+a ctrl+c
  clipboard
}
# The error box: the window other than the main one titled Belmira. Ctrl+C copies its message;
# prints it.
error_text() {
  local box
  box=$(another '^Belmira$' "$window") || return 1
  xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
  key ctrl+c
  clipboard
  key Return
  unmapped "$box" || fail "Enter left the error box open"
}

click 273 203 # Generate Random Number
shown=$(number_shown)
[[ $shown =~ ^[0-9]+$ ]] && ((shown >= 0 && shown <= 1000)) \
  || fail "after Generate the box shows '$shown', not a number from 0 to 1000"
echo "range mode: $shown"

# The quoted text stands between directional isolates, as in the message on every platform.
printf '12abc' >"$work/bad"
paste_into 177 106 "$work/bad"
click 273 203
text=$(error_text) || fail "a pasted 12abc in Max showed no error box"
[ "$text" = $'\'\'12abc\'\' is not a valid integer value.' ] \
  || fail "the error box says '$text'"
[ "$(number_shown)" = "$shown" ] || fail "the failed Generate changed the number box"
echo "error box: $text"
printf '1000' >"$work/thousand"
paste_into 177 106 "$work/thousand"

click 300 31 # Specify number of digits:
click 452 74 # the digits spin box
key ctrl+a
xdotool type --delay 50 9
click 273 203
shown=$(number_shown)
[[ $shown =~ ^[1-9][0-9]{8}$ ]] || fail "digits mode with 9 digits shows '$shown'"
click 60 31 # Specify range:
click 273 203
shown=$(number_shown)
[[ $shown =~ ^[0-9]+$ ]] && ((shown <= 1000)) || fail "back in range mode the box shows '$shown'"
echo "mode switch: 9 digits, then range mode again: $shown"

# The font dialog from the keyboard: Alt+S, a size typed, Enter; then Escape leaves all as it was.
first=$(window_height)
click 208 153 # Font Style
font_dialog=$(visible '^Select Font$') || fail "Font Style opened no dialog"
# Under load Wine may map the dialog before it takes the keyboard.
xdotool windowactivate --sync "$font_dialog" >/dev/null 2>&1 || true
sleep 0.5
key alt+s
xdotool type --delay 50 20
key Return
gone '^Select Font$' || fail "Enter left the font dialog open"
smaller=$(window_height)
((smaller < first)) || fail "20 points left the window $smaller pixels high (was $first)"
# Enter on the focused Font Style button. Wine leaves the activation to the window manager when
# the dialog goes, and under load may drop a key that comes before it has taken the focus back:
# as a person would, the window is activated and Enter pressed again when no dialog came.
font_dialog=
for _ in 1 2 3; do
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  sleep 0.5
  key Return
  font_dialog=$(visible '^Select Font$') && break
done
[ -n "$font_dialog" ] || fail "Enter on Font Style opened no dialog"
xdotool windowactivate --sync "$font_dialog" >/dev/null 2>&1 || true
sleep 0.5
key alt+s
xdotool type --delay 50 72
key Escape
gone '^Select Font$' || fail "Escape left the font dialog open"
[ "$(window_height)" -eq "$smaller" ] || fail "a cancelled font changed the window's height"
echo "font: 20 points, window $first -> $smaller pixels; 72 points cancelled"

# Waits for a visible window of the program other than those given; prints its id. Wine's save
# dialog has no title of its own (Windows' says "Save As").
new_window() {
  local found=
  for _ in $(seq 100); do
    found=$(xdotool search --onlyvisible --class 'belmira\.exe' 2>/dev/null | grep -vxF "$(printf '%s\n' "$@")" | head -n 1 || true)
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.1
  done
  return 1
}

# Saves the list through the system's save dialog: the name typed, Enter, and for a file that is
# there, Yes to the question whether to replace it.
save_list() { # name, replace?
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  click 273 ${save_y:-406} # Save list as text file
  local dialog
  dialog=$(new_window "$window") || fail "Save list as text file opened no dialog"
  sleep 0.5
  key ctrl+a
  xdotool type --delay 20 "$(windows_path "$1")"
  key Return
  if [ "${2:-}" = replace ]; then
    new_window "$window" "$dialog" >/dev/null || fail "saving over $1 asked nothing"
    sleep 0.3
    key alt+y
  fi
  unmapped "$dialog" || fail "the save dialog stayed open for $1"
}
save_y=$((406 + (smaller - first) * 544 / width)) # the button moved with the smaller box

# Typed without its extension, it gets ".txt"; ten lines, each ended by CR LF, and no UTF-8 mark
# under the ANSI code page 1252.
save_list "$work/numbers"
for _ in $(seq 50); do [ -s "$work/numbers.txt" ] && break; sleep 0.1; done
[ -f "$work/numbers.txt" ] || fail "no numbers.txt was saved"
lines=$(LC_ALL=C grep -c $'^\\(0\\|[1-9][0-9]\\{0,2\\}\\|1000\\)\r$' "$work/numbers.txt" || true)
[ "$lines" = 10 ] && [ "$(tail -c 2 "$work/numbers.txt" | od -An -tx1 | tr -d ' ')" = 0d0a ] &&
  [ "$(wc -l <"$work/numbers.txt")" = 10 ] && [ "$(head -c 3 "$work/numbers.txt")" != $'\xef\xbb\xbf' ] \
  || fail "numbers.txt holds $(od -c "$work/numbers.txt" | head -n 5)"
echo "list: 10 lines ended by CR LF, no mark ($(stat -c %s "$work/numbers.txt") bytes)"

# A file another program holds open shared with no one: the system's reason, and the old bytes.
printf 'old\r\n' >"$work/held.txt"
"$wine" "$holder" "$(windows_path "$work/held.txt")" 60 >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -f "$work/held.txt.held" ] && break; sleep 0.1; done
[ -f "$work/held.txt.held" ] || fail "the other program did not open held.txt"
save_list "$work/held.txt" replace
text=$(error_text) || fail "saving over a file held open showed no error box"
want="Cannot create file \"$(windows_path "$work/held.txt")\". "
[[ $text == "$want"* ]] && [[ ${text#"$want"} =~ ^(Sharing\ violation|The\ process\ cannot\ access\ the\ file\ because\ it\ is\ being\ used\ by\ another\ process)\.$ ]] \
  || fail "saving over a held file says '$text'"
[ "$(cat "$work/held.txt")" = $'old\r' ] || fail "the held file lost its bytes"
echo "held file: $text"

# The link hands the address, not the host name it shows, to the desktop's opener.
click 272 $((461 + (smaller - first) * 544 / width))
for _ in $(seq 100); do [ -s "$work/opened" ] && break; sleep 0.1; done
[ "$(cat "$work/opened" 2>/dev/null)" = "$homepage" ] \
  || fail "the link opened '$(cat "$work/opened" 2>/dev/null)', not $homepage"
echo "link: opened $homepage"

closed "$window" "$app" || fail "the program did not end when its window was closed"
[ "$status" -eq 0 ] || fail "the program ended with exit code $status"
echo "closed: exit code 0"

# The program file's resources: the version record and the manifest.
resources=$(x86_64-w64-mingw32-windres -i "$exe" -O rc 2>/dev/null) || fail "windres cannot read $exe"
grep -q 'FILEVERSION 1, 0, 0, 0' <<<"$resources" && grep -q 'PRODUCTVERSION 1, 0, 0, 0' <<<"$resources" \
  && grep -q 'VALUE "FileVersion", "1.0.0.0"' <<<"$resources" \
  || fail "the version record is not 1.0.0.0: $(grep -i version <<<"$resources")"
echo "version record: 1.0.0.0"
icons=$(grep -c '^[0-9]* 3 /\* RT_ICON' <<<"$resources" || true)
grep -q '^"MAINICON" 14 ' <<<"$resources" && [ "$icons" = 8 ] \
  || fail "the program file has no MAINICON of eight images ($icons images)"
manifest=$(LC_ALL=C tr -d '\0' <"$exe" |
  grep -ao '<requestedExecutionLevel[^>]*>\|name="Microsoft.Windows.Common-Controls" version="[^"]*"' | sort -u)
grep -q 'requestedExecutionLevel level="asInvoker"' <<<"$manifest" \
  && grep -q 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' <<<"$manifest" \
  || fail "the manifest asks for no asInvoker and common controls 6: $manifest"
echo "manifest: asInvoker, common controls 6; icon MAINICON"
