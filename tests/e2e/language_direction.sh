#!/usr/bin/env bash
# The language of the program's texts decides the direction of its window: under a desktop
# language it has no texts for (Arabic, Hebrew) the real program looks, pixel for pixel, as it
# does under C.UTF-8, English and left to right, its main window, its error box and its font
# dialog alike; with Arabic first and German second (LANGUAGE=ar:de) it looks as it does under
# de_DE. Run it under xvfb-run; every wait is bounded and everything it starts is stopped on the
# way out. With BELMIRA_SHOTS set to a folder, the screenshots are kept there.
set -euo pipefail
program=$1

# shellcheck source=desktop.sh
. "$(dirname "$0")/desktop.sh"

start_window_manager
mkdir "$work/shots"
printf 'abc' >"$work/abc"

click() { xdotool mousemove --sync --window "$window" "$1" "$2" click 1; sleep 0.2; }
key() { xdotool key --clearmodifiers "$@"; sleep 0.2; }

# Three shots of a window, over more than half a cursor blink, so that a blinking text cursor
# is caught both shown and hidden.
shoot() { # window name
  xdotool mousemove 0 0
  sleep 0.5
  for n in 1 2 3; do
    import -window "$1" "$work/shots/$2-$n.png"
    sleep 0.3
  done
}

# True when some shot of the one looks exactly as some shot of the other.
alike() { # name name
  local a b
  for a in "$work/shots/$1"-?.png; do
    for b in "$work/shots/$2"-?.png; do
      [ "$(compare -metric AE "$a" "$b" null: 2>&1 || true)" = 0 ] && return 0
    done
  done
  return 1
}

# Starts the program in the environment given, shoots its window, the error box that "abc" in
# Min brings and the font dialog titled $2, and closes it.
run_under() { # name font-dialog-title environment...
  local name=$1 title=$2 app box dialog
  shift 2
  mkdir -p "$work/home-$name"
  env -u LC_ALL -u LC_MESSAGES "$@" HOME="$work/home-$name" XDG_CONFIG_HOME="$work/home-$name/.config" \
    "$program" >"$log" 2>&1 &
  app=$!
  pids+=($app)
  window=$(visible '^Belmira$') || fail "under $name no window titled Belmira appeared"
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  shoot "$window" "$name-window"

  paste_into 177 73 "$work/abc" # Min
  click 273 203 # Generate Random Number
  box=$(another '^Belmira$' "$window") || fail "under $name 'abc' in Min showed no error box"
  shoot "$box" "$name-error"
  key Return
  unmapped "$box" || fail "under $name Enter left the error box open"

  click 208 153 # Font Style
  dialog=$(visible "^$title\$") || fail "under $name Font Style opened no dialog titled '$title'"
  shoot "$dialog" "$name-font"
  key Escape
  gone "^$title\$" || fail "under $name Escape left the font dialog open"

  closed "$window" "$app" || fail "under $name the program still runs after its window was closed"
  [ "$status" -eq 0 ] || fail "under $name the program exited with $status"
}

run_under english 'Select Font' LANG=C.UTF-8 LANGUAGE=
run_under german 'Schriftart auswählen' LANG=de_DE.UTF-8 LANGUAGE=
run_under arabic 'Select Font' LANG=ar_EG.UTF-8 LANGUAGE=
run_under hebrew 'Select Font' LANG=he_IL.UTF-8 LANGUAGE=
run_under arabic-then-german 'Schriftart auswählen' LANG=ar_EG.UTF-8 LANGUAGE=ar:de

[ -n "${BELMIRA_SHOTS:-}" ] && cp "$work"/shots/*.png "$BELMIRA_SHOTS"/
# The comparison sees the texts: German does not look as English does.
alike german-window english-window && fail "the German window looks as the English one does"
for part in window error font; do
  alike arabic-$part english-$part || fail "under ar_EG the $part does not look as under C.UTF-8"
  alike hebrew-$part english-$part || fail "under he_IL the $part does not look as under C.UTF-8"
  alike arabic-then-german-$part german-$part \
    || fail "under LANGUAGE=ar:de the $part does not look as under de_DE"
done
echo "PASS: ar_EG and he_IL look as English does, LANGUAGE=ar:de as German does, left to right"
