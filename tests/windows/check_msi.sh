#!/usr/bin/env bash
# check_msi.sh BELMIRA.MSI FOLDER HOMEPAGE: the Windows Installer package, read back with msitools
# and then installed, started, installed again, upgraded and uninstalled with Wine's msiexec in a
# fresh prefix, which must afterwards hold nothing of Belmira's. FOLDER holds the Belmira.exe and
# Qt-licences it was made from, for a package of a higher version. Run it under xvfb-run with
# WINEPREFIX naming the prefix to make afresh; every wait is bounded.
set -euo pipefail
msi=$(realpath "$1")
folder=$(realpath "$2")
homepage=$3
wine=${BELMIRA_WINE:-wine}
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=../e2e/desktop.sh
. "$here/../e2e/desktop.sh"
trap 'cleanup; timeout 20 wineserver -k 2>/dev/null || true' EXIT

# The package as msitools reads it.
summary=$(msiinfo suminfo "$msi")
for field in 'Subject: Belmira 1.0.0.0' 'Author: Belmira developers' 'Template: x64;1033' \
  'Version: 500 (1f4)'; do
  grep -qxF "$field" <<<"$summary" || fail "the summary information lacks '$field': $summary"
done
property() { msiinfo export "$msi" Property | tr -d '\r' | awk -F '\t' -v p="$1" '$1 == p { print $2 }'; }
[ "$(property ProductName)" = Belmira ] && [ "$(property ProductVersion)" = 1.0.0.0 ] &&
  [ "$(property Manufacturer)" = "Belmira developers" ] &&
  [ "$(property ARPPRODUCTICON)" = belmira.ico ] && [ "$(property ARPHELPLINK)" = "$homepage" ] &&
  [ "$(property UpgradeCode)" = "{9AF8FFEE-7E3E-4DA8-84A9-F7F8CDF1BB62}" ] \
  || fail "the Property table holds $(msiinfo export "$msi" Property)"
product=$(property ProductCode)
tables=$(msiinfo tables "$msi")
for table in CustomAction Registry ServiceInstall; do
  if grep -qx "$table" <<<"$tables" && [ "$(msiinfo export "$msi" "$table" | tail -n +4 | wc -l)" != 0 ]; then
    fail "the package has entries in its $table table"
  fi
done
# A table's rows, fields by tabs, without its three heading lines.
rows() { msiinfo export "$1" "$2" | tr -d '\r' | tail -n +4; }
# The program file carries its version record's version and language, and so has no hash.
file_row() { rows "$1" File | awk -F '\t' '$1 == "Belmira.exe" { print $3, $5, $6 }'; }
[ "$(file_row "$msi")" = "Belmira.exe 1.0.0.0 1033" ] \
  || fail "the File table holds $(rows "$msi" File | grep Belmira.exe || echo 'no Belmira.exe')"
if rows "$msi" MsiFileHash | grep -q '^Belmira.exe'; then
  fail "the versioned Belmira.exe has a hash in the MsiFileHash table"
fi
# A plain shortcut, to the installed file: an advertised one would name the feature.
[ "$(rows "$msi" Shortcut | awk -F '\t' '{ print $1, $2, $3, $4, $5, $12 }')" = \
  "StartMenu ProgramMenuFolder Belmira Program [INSTALLDIR]Belmira.exe INSTALLDIR" ] \
  || fail "the Shortcut table holds $(rows "$msi" Shortcut)"
echo "msiinfo: $(grep -E '^(Subject|Template|Revision)' <<<"$summary" | tr '\n' ' ')"
echo "  product code $product; tables: $(tr '\n' ' ' <<<"$tables")"

"$here/wine_prefix.sh" "$WINEPREFIX" >/dev/null
# Wine would also put a menu entry of its own in the user's Unix menu: not wanted here.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}winemenubuilder.exe=d"
drive=$WINEPREFIX/drive_c
program_dir="$drive/Program Files/Belmira"
# A per-machine install's shortcut goes to every user's Start menu; Wine 8's msiexec puts it in
# the installing user's, which it takes for ProgramMenuFolder whatever ALLUSERS says.
shortcuts=("$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Belmira.lnk"
  "$drive/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Belmira.lnk")
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

# What the prefix holds: its files, and its registry keys and values, without the times.
snapshot() {
  timeout 30 wineserver -w
  (cd "$drive" && find . | LC_ALL=C sort)
  for hive in system.reg user.reg userdef.reg; do
    sed 's/^\(\[.*\]\) [0-9]*$/\1/; /^#time=/d' "$WINEPREFIX/$hive" | sed "s/^/$hive /"
  done
}
msiexec() { timeout 120 "$wine" msiexec "$@" /qn >>"$log" 2>&1; }
# The Uninstall entries named Belmira.
entries() {
  timeout 30 "$wine" reg query "$uninstall" /s 2>/dev/null | tr -d '\r' |
    awk '$1 == "DisplayName" && $2 == "REG_SZ" && $3 == "Belmira" && NF == 3 { n++ } END { print n + 0 }' 
}
value() { # key value
  timeout 30 "$wine" reg query "$uninstall\\$1" /v "$2" 2>/dev/null | tr -d '\r' |
    awk -v v="$2" '$1 == v { $1 = ""; $2 = ""; sub(/^  /, ""); print }'
}

# Windows Installer's packed form of a GUID, as its own keys name products.
squished() {
  local g=${1//[\{\}-]/}
  echo "$(rev <<<"${g:0:8}")$(rev <<<"${g:8:4}")$(rev <<<"${g:12:4}")$(for i in 16 18 20 22 24 26 28 30; do rev <<<"${g:$i:2}"; done | tr -d '\n')"
}

before=$(snapshot)
msiexec /i "$(printf 'Z:%s' "${msi//\//\\}")" || fail "msiexec /i exited with $?"
cmp -s "$program_dir/Belmira.exe" "$folder/Belmira.exe" || fail "Belmira.exe is not installed"
[ -f "$program_dir/LICENSE.txt" ] && [ -f "$program_dir/Qt-licences/LGPL-3.0-only.txt" ] \
  || fail "the licences are not installed"
shortcut=
for candidate in "${shortcuts[@]}"; do [ -f "$candidate" ] && shortcut=$candidate; done
[ -n "$shortcut" ] || fail "there is no Start-menu shortcut: $(cd "$drive" && find . -name '*.lnk')"
target='C:\Program Files\Belmira\Belmira.exe'
LC_ALL=C tr -d '\0' <"$shortcut" | grep -aqF "$target" || fail "the shortcut does not point to $target"
[ "$(value "$product" DisplayName)" = Belmira ] && [ "$(value "$product" DisplayVersion)" = 1.0.0.0 ] &&
  [ "$(value "$product" Publisher)" = "Belmira developers" ] &&
  [ "$(value "$product" HelpLink)" = "$homepage" ] \
  || fail "the uninstall entry holds $(timeout 30 "$wine" reg query "$uninstall\\$product" 2>&1)"
# Apps and Features shows an installed package's icon from its product registration.
icon=$(timeout 30 "$wine" reg query "HKLM\\Software\\Classes\\Installer\\Products\\$(squished "$product")" \
  /v ProductIcon 2>/dev/null | tr -d '\r' | awk '$1 == "ProductIcon" { $1 = ""; $2 = ""; sub(/^  /, ""); print }')
icon_file="$drive/${icon#C:\\}"
icon_file=${icon_file//\\//}
[[ $icon == *belmira.ico ]] && cmp -s "$icon_file" "$here/../../resources/windows/belmira.ico" \
  || fail "the product's icon is '$icon'"
echo "installed: $target, shortcut ${shortcut#"$drive/"}, uninstall entry Belmira 1.0.0.0 with $icon"

# The installed program starts from where the shortcut points.
start_window_manager
"$wine" "$target" >>"$log" 2>&1 &
app=$!
pids+=($app)
window=$(visible '^Belmira$') || fail "the installed program showed no window titled Belmira"
# The main window, not a box of Qt's that has the program's title (no platform plugin, say).
shown_width=$(xwininfo -id "$window" | awk '/^  Width:/ { print $2 }')
((shown_width >= 400)) || fail "the installed program showed a window ${shown_width} pixels wide, not its main window"
closed "$window" "$app" || fail "the installed program did not end when its window was closed"
echo "started: window Belmira, closed with exit code $status"

msiexec /i "$(printf 'Z:%s' "${msi//\//\\}")" || fail "installing again exited with $?"
[ "$(entries)" = 1 ] || fail "installing twice left $(entries) uninstall entries"

# A later version replaces this one (Windows Installer compares the first three fields of the
# version only: 1.0.0.1 would be the same version), program file and all: the next version's
# program file, here the same but for its version record, takes the place of the installed one.
mkdir "$work/next"
cp -r "$folder/Qt-licences" "$work/next/"
"$here/with_version.py" "$folder/Belmira.exe" 1.0.1.0 "$work/next/Belmira.exe" \
  || fail "cannot make a Belmira.exe of version 1.0.1.0"
newer=$work/Belmira-1.0.1.0-x64.msi
"$here/../../scripts/make-msi" "$work/next" 1.0.1.0 "$homepage" "$newer" >/dev/null
[ "$(file_row "$newer")" = "Belmira.exe 1.0.1.0 1033" ] \
  || fail "the File table of 1.0.1.0 holds $(rows "$newer" File | grep Belmira.exe)"
newer_product=$(msiinfo export "$newer" Property | tr -d '\r' | awk -F '\t' '$1 == "ProductCode" { print $2 }')
msiexec /i "$(printf 'Z:%s' "${newer//\//\\}")" || fail "installing 1.0.1.0 exited with $?"
[ "$(entries)" = 1 ] && [ "$(value "$newer_product" DisplayVersion)" = 1.0.1.0 ] &&
  [ -z "$(value "$product" DisplayName)" ] || fail "after the upgrade the entries are $(entries)"
cmp -s "$program_dir/Belmira.exe" "$work/next/Belmira.exe" \
  || fail "after the upgrade Belmira.exe is not the 1.0.1.0 one"
echo "installed twice, then 1.0.1.0 over it: one uninstall entry, 1.0.1.0, its Belmira.exe"

msiexec /x "$newer_product" || fail "msiexec /x exited with $?"
after=$(snapshot)
left=$(diff <(echo "$before") <(echo "$after") | grep '^[<>]' || true)
pattern="belmira|${product//[\{\}]/}|${newer_product//[\{\}]/}|$(squished "$product")|$(squished "$newer_product")|9AF8FFEE|$(squished "{9AF8FFEE-7E3E-4DA8-84A9-F7F8CDF1BB62}")"
if grep -Eiq "$pattern" <<<"$left"; then
  fail "the uninstall left Belmira's $(grep -Ei "$pattern" <<<"$left")"
fi
echo "uninstalled: nothing of Belmira's left; the prefix otherwise differs in $(wc -l <<<"${left:-}" | tr -d ' ') lines"
[ -z "$left" ] || sed 's/^/  /' <<<"$left" | head -n 40
