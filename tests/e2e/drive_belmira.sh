#!/usr/bin/env bash
# Drives the real program on an X display under a window manager as a person would: the window
# appears, centred by its frame, with its icon and the desktop entry's class; Generate puts a
# number from 0 to 1000 in the box; digits mode with 9 digits gives a nine-digit number; the full
# 32-bit range gives any number; a 100 KB text in Min gives an error box that fits the screen, a
# 1 MB text in Max one at once with its details (and, pasted there with a middle click, goes in
# whole, is copied whole and undone in one step), and a pasted bidi text one whose copy (Ctrl+C)
# holds it as typed; an emoji pasted into the digits box is named whole; the link hands its
# address to the desktop's opener on a click and on Enter; the font dialog takes a typed size
# with Enter, is confirmed and cancelled from the keyboard, and the window follows the number
# box's height, while 15000 points are refused; the dialogs keep their own titles; a list is
# saved through the save dialog, and a refused Max after it gives a box over the window; closing
# the window ends the program with exit code 0. Then once more under a German desktop. Run it under xvfb-run; every wait is bounded and
# everything it starts is stopped on the way out.
set -euo pipefail
program=$1
homepage=${2:-https://belmira.example.org/}

# shellcheck source=desktop.sh
. "$(dirname "$0")/desktop.sh"

# A window manager, so that dialogs, focus and closing go through it as on a desktop.
start_window_manager

# A home of its own, to see that the program leaves nothing there.
mkdir "$work/home"
HOME=$work/home XDG_CONFIG_HOME=$work/home/.config "$program" >"$log" 2>&1 &
app=$!
pids+=($app)

window=$(visible '^Belmira$') || {
  for w in $(xdotool search --name . 2>/dev/null); do
    echo "  window $w: '$(xdotool getwindowname "$w" 2>/dev/null)' $(xwininfo -id "$w" 2>/dev/null | grep 'Map State')" >&2
  done
  fail "no window titled Belmira appeared"
}
# The icon is set before the window first maps, so the window manager has it at once.
icon=$(xprop -id "$window" _NET_WM_ICON)
[[ $icon == *'Icon (16 x 16)'* ]] || fail "the window mapped without its icon"
check_on_desktop "$window" 544 478
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
sleep 0.5

click() { xdotool mousemove --sync --window "$window" "$1" "$2" click 1; sleep 0.2; }
key() { xdotool key --clearmodifiers "$@"; sleep 0.2; }
height() { xwininfo -id "$window" | awk '/^  Height:/ { print $2 }'; }
# The whole window, frame included, lies on the screen (the work area of a bare openbox).
on_screen() {
  local top bottom screen
  top=$(xwininfo -id "$window" -frame | awk '/Absolute upper-left Y:/ { print $4 }')
  bottom=$((top + $(xwininfo -id "$window" -frame | awk '/^  Height:/ { print $2 }')))
  screen=$(xwininfo -root | awk '/^  Height:/ { print $2 }')
  ((top >= 0 && bottom <= screen))
}

# Reads the number box the way a person copies it: select all, copy, paste elsewhere.
number_shown() {
  click 273 286
  xdotool key --clearmodifiers ctrl+a ctrl+c
  sleep 0.3
  timeout 5 xclip -o -selection clipboard 2>/dev/null || true
}

click 273 203 # Generate Random Number
shown=$(number_shown)
[[ $shown =~ ^[0-9]+$ ]] && ((shown >= 0 && shown <= 1000)) \
  || fail "after Generate the box shows '$shown', not a number from 0 to 1000"
echo "range mode: $shown"

click 300 31 # Specify number of digits:
click 452 74 # the digits spin box
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 50 9
click 273 203
shown=$(number_shown)
[[ $shown =~ ^[1-9][0-9]{8}$ ]] || fail "digits mode with 9 digits shows '$shown'"
echo "digits mode: $shown"

click 60 31 # Specify range:
click 273 203
shown=$(number_shown)
[[ $shown =~ ^[0-9]+$ ]] && ((shown <= 1000)) || fail "back in range mode the box shows '$shown'"
echo "range mode again: $shown"

# Waits for the error box, the window other than the main one titled Belmira; prints its id.
error_box() { another '^Belmira$' "$window"; }

# An emoji pasted into the one-character digits box stays whole: the box's copy names it.
click 300 31 # Specify number of digits:
printf '\U0001F600' >"$work/emoji"
paste_into 452 74 "$work/emoji"
click 273 203
box=$(error_box) || fail "an emoji in the digits box showed no error box"
xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
key ctrl+c
copied=$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)
[ "$copied" = "$(printf "'1e\U0001F600' is not a valid floating point value.")" ] \
  || fail "an emoji in the digits box gave the message '$copied'"
key Return
unmapped "$box" || fail "Enter left the emoji's error box open"
click 60 31 # Specify range:
echo "digits box: a pasted emoji is named whole"

# The whole 32-bit range gives any number, not always its minimum.
printf '%s' -2147483648 >"$work/min"
printf '%s' 2147483647 >"$work/max"
paste_into 177 73 "$work/min"
paste_into 177 106 "$work/max"
drawn=()
for _ in 1 2 3; do
  click 273 203
  drawn+=("$(number_shown)")
done
for n in "${drawn[@]}"; do
  [[ $n =~ ^-?[0-9]+$ ]] && ((n >= -2147483648 && n <= 2147483647)) || fail "the full range gave '$n'"
done
[ "${drawn[*]}" != "-2147483648 -2147483648 -2147483648" ] || fail "the full range gave its minimum thrice"
echo "full 32-bit range: ${drawn[*]}"

# A 100 KB text in Min: Generate reports it in an error box that fits the screen, and OK (Enter)
# closes it.
head -c 100000 /dev/zero | tr '\0' 7 >"$work/long"
paste_into 177 73 "$work/long"
click 273 203
box=$(error_box) || fail "a 100 KB text in Min showed no error box"
read -r bx by bw bh < <(xwininfo -id "$box" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 } /^  Width:/ { w = $2 } /^  Height:/ { print x, y, w, $2 }')
read -r screen_w screen_h < <(xwininfo -root | awk '/^  Width:/ { w = $2 } /^  Height:/ { print w, $2 }')
((bx >= 0 && by >= 0 && bx + bw <= screen_w && by + bh <= screen_h)) \
  || fail "the error box (${bw}x${bh} at $bx,$by) does not fit the ${screen_w}x${screen_h} screen"
key Return
unmapped "$box" || fail "Enter left the error box open"
printf '0' >"$work/zero"
paste_into 177 73 "$work/zero"
printf '1000' >"$work/thousand"
paste_into 177 106 "$work/thousand"
echo "error box: ${bw}x${bh}, on the screen, closed with Enter"

# A 1 MB text in Max: the box comes at once, not after minutes of laying the text out, and so
# do its details (Tab to "Show Details…", Space); Enter then closes it.
head -c 1000000 /dev/zero | tr '\0' 1 >"$work/huge"
paste_into 177 106 "$work/huge"
started=$(date +%s%N)
click 273 203
box=$(error_box) || fail "a 1 MB text in Max showed no error box within 5 s"
box_ms=$((($(date +%s%N) - started) / 1000000))
closed_height=$(xwininfo -id "$box" | awk '/^  Height:/ { print $2 }')
started=$(date +%s%N)
key Tab space
for _ in $(seq 50); do
  [ "$(xwininfo -id "$box" | awk '/^  Height:/ { print $2 }')" -gt "$closed_height" ] && break
  sleep 0.1
done
details_ms=$((($(date +%s%N) - started) / 1000000))
[ "$(xwininfo -id "$box" | awk '/^  Height:/ { print $2 }')" -gt "$closed_height" ] \
  || fail "Show Details… did not open the 1 MB text's details within 5 s"
key Return
unmapped "$box" || fail "Enter left the 1 MB text's error box open"
echo "1 MB text: the box in ${box_ms} ms, its details in ${details_ms} ms (both with xdotool's pauses)"

# The same text pasted into the emptied Max with a middle click, from the primary selection: the
# box's copy (Ctrl+A, Ctrl+C) is the whole text, and one undo (Ctrl+Z) takes the whole paste back,
# so that what is typed then is all there is.
click 177 106
key ctrl+a BackSpace
xclip -quiet -selection primary -i "$work/huge" >/dev/null 2>&1 &
owner=$!
pids+=($owner)
sleep 0.3
xdotool mousemove --sync --window "$window" 177 106 click 2
sleep 0.5
kill "$owner" 2>/dev/null || true
key ctrl+a ctrl+c
timeout 10 xclip -o -selection clipboard >"$work/copied" 2>/dev/null || true
cmp -s "$work/copied" "$work/huge" || fail "a middle-click paste of 1 MB copied back $(wc -c <"$work/copied") bytes, not the text"
key End ctrl+z
xdotool type --delay 50 7
sleep 0.2
key ctrl+a ctrl+c
copied=$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)
[ "$copied" = 7 ] || fail "Ctrl+Z did not take back the middle-click paste whole: then typing gave ${#copied} characters"
paste_into 177 106 "$work/thousand"
echo "1 MB middle-click paste: whole in, copied whole, undone in one step"

# A pasted pop directional isolate and right-to-left override: the box shows them as their codes
# inside the quote, and its copy (Ctrl+C) is the message's own text, with the pasted text as
# typed and nothing added around it.
printf '\u2069\u202e12' >"$work/hostile"
paste_into 177 106 "$work/hostile"
click 273 203
box=$(error_box) || fail "a pasted bidi text in Max showed no error box"
xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
key ctrl+c
copied=$(timeout 5 xclip -o -selection clipboard 2>/dev/null | od -An -tx1 | tr -d ' \n')
# '' PDI RLO 1 2 '' is not a valid integer value.
want=$(printf "''\u2069\u202e12'' is not a valid integer value." | od -An -tx1 | tr -d ' \n')
[ "$copied" = "$want" ] || fail "the bidi text's box copied $copied, not $want"
key Return
unmapped "$box" || fail "Enter left the bidi text's error box open"
paste_into 177 106 "$work/thousand"
echo "bidi text: the box's copy is the message with the pasted text as typed"

# The link: a click, then Enter on the label the click focused. The host name is what it shows;
# the address is what it opens.
click 272 461
key Return
for _ in $(seq 50); do
  [ "$(wc -l <"$work/opened" 2>/dev/null || echo 0)" -ge 2 ] && break
  sleep 0.1
done
[ "$(cat "$work/opened" 2>/dev/null)" = "$homepage"$'\n'"$homepage" ] \
  || fail "the link opened '$(cat "$work/opened" 2>/dev/null)', not $homepage twice"
echo "link: opened $homepage on a click and on Enter"

# The font dialog, once Font Style has been pressed: Alt+S, a size typed, then the key that leaves
# the dialog; the dialog must open and close, and the window lie on the screen afterwards.
font_size() { # size key
  visible '^Select Font' >/dev/null || fail "Font Style opened no dialog"
  key alt+s
  xdotool type --delay 50 "$1"
  key "$2"
  gone '^Select Font' || fail "$2 after typing $1 points left the font dialog open"
  on_screen || fail "after $1 points and $2 the window is off the screen"
}

# A typed size confirmed with Enter makes the box, and the window, shorter.
first=$(height)
click 208 153 # Font Style
font_size 20 Return
smaller=$(height)
((smaller < first)) || fail "20 points left the window $smaller pixels high (was $first)"
echo "font: 20 points, window $first -> $smaller pixels"

# Enter on the focused Font Style button opens the dialog again; 48 points confirmed with the
# keypad's Enter give the first height back.
key Return
font_size 48 KP_Enter
[ "$(height)" -eq "$first" ] || fail "48 points gave the window $(height) pixels, not $first"

# Escape leaves everything as it was.
key Return
font_size 72 Escape
[ "$(height)" -eq "$first" ] || fail "a cancelled font changed the window to $(height) pixels"
echo "font: 48 points confirmed with the keypad's Enter, 72 cancelled with Escape; $first pixels"

# 15000 points fit no screen: Enter (OK) brings the dialog's refusal, a box of its own title (its
# text is the widget tests' concern), and the dialog stays open; Escape then changes nothing.
key Return
dialog=$(visible '^Select Font') || fail "Font Style opened no dialog"
[ "$(xdotool getwindowname "$dialog")" = "Select Font" ] \
  || fail "the font dialog is titled '$(xdotool getwindowname "$dialog")', not 'Select Font'"
key alt+s
xdotool type --delay 50 15000
key Return
refusal=$(another '^Select Font$' "$dialog") || fail "15000 points were not refused"
key Return
unmapped "$refusal" || fail "Enter left the refusal open"
visible '^Select Font$' >/dev/null || fail "the refusal closed the font dialog"
key Escape
gone '^Select Font' || fail "Escape left the font dialog open"
[ "$(height)" -eq "$first" ] || fail "refused 15000 points changed the window to $(height) pixels"
echo "font: 15000 points refused, the window kept $first pixels"

# The list: saved through the save dialog, its name typed and confirmed with Enter.
# The window is active again once the font dialog has gone: the click goes to the button.
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
click 273 406 # Save list as text file
save=$(visible '^Save As') || fail "Save list as text file opened no dialog"
[ "$(xdotool getwindowname "$save")" = "Save As" ] \
  || fail "the save dialog is titled '$(xdotool getwindowname "$save")', not 'Save As'"
key ctrl+a
xdotool type --delay 20 "$work/numbers"
sleep 0.3
key Return
# Enter may first have closed the name box's suggestions.
gone '^Save As' || { key Return; gone '^Save As'; } || fail "Enter left the save dialog open"
for _ in $(seq 30); do [ -s "$work/numbers.txt" ] && break; sleep 0.1; done
# Each line a number and CR LF, the first after the UTF-8 mark where the locale is UTF-8.
lines=$(LC_ALL=C sed '1s/^\xEF\xBB\xBF//' "$work/numbers.txt" 2>/dev/null | grep -c $'^[0-9]\\+\r$' || true)
[ "$lines" = 10 ] || fail "the saved list holds $lines number lines, not 10"
echo "list: 10 numbers saved"

# A refused Max after the save dialog: the box belongs to the window (transient for it, centred
# over it), though no window is active as the dialog closes; Enter gives the focus back.
xdotool windowmove --sync "$window" 40 40 >/dev/null 2>&1 || true
sleep 0.3
click 177 106
key ctrl+a BackSpace
click 273 406
visible '^Save As' >/dev/null || fail "Save list as text file opened no dialog the second time"
key ctrl+a
xdotool type --delay 20 "$work/refused"
sleep 0.3
key Return
gone '^Save As' || { key Return; gone '^Save As'; } || fail "Enter left the save dialog open"
box=$(error_box) || fail "an empty Max showed no error box after the save dialog"
transient=$(xprop -id "$box" WM_TRANSIENT_FOR | awk '{ print $NF }')
((transient == window)) || fail "after the save dialog the error box is transient for $transient, not the window $window"
centre() { xwininfo -id "$1" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 } /^  Width:/ { w = $2 } /^  Height:/ { print int(x + w / 2), int(y + $2 / 2) }'; }
read -r wx wy < <(centre "$window")
read -r bx by < <(centre "$box")
((bx - wx < 40 && wx - bx < 40 && by - wy < 60 && wy - by < 60)) \
  || fail "after the save dialog the error box is centred at $bx,$by, the window at $wx,$wy"
key Return
unmapped "$box" || fail "Enter left the error box after the save dialog open"
[ ! -e "$work/refused.txt" ] || fail "a refused Max still wrote the list"
paste_into 177 106 "$work/thousand"
echo "after the save dialog: the error box over the window, transient for it"

closed "$window" "$app" || fail "the program is still running after its window was closed"
[ "$status" -eq 0 ] || fail "the program exited with $status"
kept=$(find "$work/home" -name '*.conf' | head -n 3)
[ -z "$kept" ] || fail "the program kept settings: $kept"
echo "closed, exit code 0, no settings kept"

# Once more under a German desktop: the window's, the font dialog's and Qt's own texts are German,
# Generate still gives a plain number and a refused text still gives the error box.
mkdir "$work/home-de"
env -u LC_ALL LANGUAGE= LANG=de_DE.UTF-8 HOME=$work/home-de XDG_CONFIG_HOME=$work/home-de/.config \
  "$program" >"$log" 2>&1 &
app=$!
pids+=($app)
window=$(visible '^Belmira$') || fail "under de_DE no window titled Belmira appeared"
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
sleep 0.5
click 273 203 # Zufallszahl erzeugen
shown=$(number_shown)
[[ $shown =~ ^[0-9]+$ ]] && ((shown <= 1000)) || fail "under de_DE Generate shows '$shown'"
printf 'abc' >"$work/abc"
paste_into 177 73 "$work/abc"
click 273 203
box=$(error_box) || fail "under de_DE 'abc' in Min showed no error box"
key Return
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
click 208 153 # Schriftart
visible '^Schriftart auswählen' >/dev/null || fail "under de_DE the font dialog is not 'Schriftart auswählen'"
key Escape
gone '^Schriftart auswählen' || fail "Escape left the German font dialog open"
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
click 273 406 # Liste als Textdatei speichern
visible '^Speichern unter' >/dev/null || fail "under de_DE the save dialog is not 'Speichern unter'"
key Escape
gone '^Speichern unter' || fail "Escape left the German save dialog open"
closed "$window" "$app" || fail "under de_DE the program still runs after its window was closed"
[ "$status" -eq 0 ] || fail "under de_DE the program exited with $status"
echo "de_DE: a number, the error box, 'Schriftart auswählen' and 'Speichern unter'"
