#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR under /usr and checks what a desktop needs of
# it: the program, a valid desktop entry and AppStream file that name the installed program
# and icon, every icon image at its stated size, and the manual page, change log and copyright
# file as Debian wants them.
#   check_install.sh CMAKE SOURCE_DIR BUILD_DIR ICON_SIZE...
set -euo pipefail
cmake_command=$1 source_dir=$2 build_dir=$3
shift 3
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || { echo "no icon sizes given" >&2; exit 2; }

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" "$cmake_command" --install "$build_dir" --prefix /usr >/dev/null
root=$stage/usr/share

fail() { echo "FAIL: $*" >&2; exit 1; }

[ -x "$stage/usr/bin/belmira" ] || fail "usr/bin/belmira is missing or not executable"

desktop=$root/applications/org.example.Belmira.desktop
metainfo=$root/metainfo/org.example.Belmira.metainfo.xml
desktop-file-validate "$desktop" || fail "desktop-file-validate refused $desktop"
appstreamcli validate --no-net "$metainfo" >/dev/null || {
  appstreamcli validate --no-net "$metainfo"
  fail "appstreamcli refused $metainfo"
}

# The entry must start the installed program with the installed icon.
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
[ -x "$stage/usr/bin/$exec_name" ] || fail "Exec=$exec_name is not an installed program"
grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $(basename "$desktop")"
[ -f "$root/icons/hicolor/scalable/apps/$icon_name.svg" ] || fail "no scalable icon $icon_name"
# Its web site is the one the build was configured with.
homepage=$(sed -n 's/^BELMIRA_HOMEPAGE:STRING=//p' "$build_dir/CMakeCache.txt")
grep -qF "<url type=\"homepage\">$homepage</url>" "$metainfo" ||
  fail "the metainfo's web site is not the configured $homepage"

# A PNG's width and height are the two big-endian 32-bit numbers after its signature and
# the IHDR chunk's length and type, at bytes 16 to 23.
for n in "${sizes[@]}"; do
  png=$root/icons/hicolor/${n}x${n}/apps/$icon_name.png
  [ -f "$png" ] || fail "missing $png"
  signature=$(od -An -tx1 -N8 "$png" | tr -d ' \n')
  [ "$signature" = 89504e470d0a1a0a ] || fail "$png is not a PNG"
  read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
    awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
  [[ $width = "$n" && $height = "$n" ]] || fail "$png is ${width}x${height}, not ${n}x${n}"
done

# gzip -9n: deflate, no flags (so no file name), a zero time stamp, best compression, Unix.
for gz in "$root/man/man1/belmira.1.gz" "$root/doc/belmira/changelog.gz"; do
  [ -f "$gz" ] || fail "missing $gz"
  [ "$(od -An -tx1 -N10 "$gz" | tr -d ' \n')" = 1f8b0800000000000203 ] ||
    fail "$gz is not compressed with gzip -9n"
  gzip -t "$gz" || fail "$gz is damaged"
done
gzip -dc "$root/man/man1/belmira.1.gz" | grep -q '^belmira \\- ' || fail "the manual page has no NAME line"

# The machine-readable copyright file carries the licence of LICENSE, word for word.
copyright=$root/doc/belmira/copyright
[ -f "$copyright" ] || fail "missing $copyright"
head -n 1 "$copyright" | grep -q '^Format: .*/copyright-format/1\.0/$' || fail "$copyright is not DEP-5"
diff <(sed -n '/^Permission/,$p' "$source_dir/LICENSE") \
     <(sed -n '/^ Permission/,$p' "$copyright" | sed 's/^ //; s/^\.$//') ||
  fail "the licence in $copyright differs from LICENSE"

echo "install layout: all checks passed"
