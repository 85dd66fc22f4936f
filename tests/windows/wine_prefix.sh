#!/usr/bin/env bash
# wine_prefix.sh PREFIX: makes PREFIX a fresh Wine prefix, as a new Windows user's, with Wine's
# own fonts where Windows has them (Debian's Wine looks for them elsewhere, so Tahoma would be
# missing).
set -euo pipefail
prefix=$1
export WINEPREFIX=$prefix WINEDEBUG=${WINEDEBUG:--all}
# Whatever Wine still runs for an earlier prefix of that name goes first.
if [ -d "$prefix" ]; then
  timeout 20 wineserver -k 2>/dev/null || true
fi
rm -rf "$prefix"
timeout 90 wineboot -i >/dev/null 2>&1
mkdir -p "$prefix/drive_c/windows/Fonts"
cp /usr/share/wine/fonts/*.ttf "$prefix/drive_c/windows/Fonts/"
# The registry is written out once the server has nothing left to do.
timeout 30 wineserver -w
test -f "$prefix/system.reg"
echo "wine_prefix: made $prefix ($(wine --version 2>/dev/null))"
