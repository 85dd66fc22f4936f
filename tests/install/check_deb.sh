#!/usr/bin/env bash
# Builds the Debian package into a temporary folder and checks its control fields, that it
# carries the program, its desktop entry and its documents, and that lintian finds no error and
# no warning in it.
#   check_deb.sh CPACK BUILD_DIR
set -euo pipefail
cpack_command=$1 build_dir=$2

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$cpack_command" -G DEB -B "$out" --config "$build_dir/CPackConfig.cmake" >"$out/cpack.log" 2>&1 || {
  cat "$out/cpack.log"
  exit 1
}

fail() { echo "FAIL: $*" >&2; exit 1; }

shopt -s nullglob
debs=("$out"/belmira_*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one belmira_*.deb, found: ${debs[*]:-none}"
deb=${debs[0]}
[ "$(basename "$deb")" = "belmira_1.0.0.0_$(dpkg --print-architecture).deb" ] ||
  fail "unexpected package file name $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = belmira ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = 1.0.0.0 ] || fail "Version is '$(field Version)'"
[ "$(field Section)" = utils ] || fail "Section is '$(field Section)'"
for dependency in libqt6widgets6 qt6-qpa-plugins fonts-liberation; do
  [[ "$(field Depends)" == *"$dependency"* ]] || fail "Depends lacks $dependency: '$(field Depends)'"
done
[[ "$(field Recommends)" == *xdg-utils* ]] || fail "Recommends lacks xdg-utils: '$(field Recommends)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"

contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/belmira ./usr/share/applications/org.example.Belmira.desktop \
            ./usr/share/metainfo/org.example.Belmira.metainfo.xml \
            ./usr/share/icons/hicolor/scalable/apps/org.example.Belmira.svg \
            ./usr/share/man/man1/belmira.1.gz ./usr/share/doc/belmira/copyright; do
  grep -q " $path\$" <<<"$contents" || fail "the package lacks $path"
done

changelog_version=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/belmira/changelog.gz |
  gzip -dc | dpkg-parsechangelog -l- -SVersion) || fail "the package's changelog.gz is unreadable"
[ "$changelog_version" = "$(field Version)" ] ||
  fail "the changelog's last entry is $changelog_version, the package $(field Version)"

if ! report=$(lintian --fail-on error,warning "$deb" 2>&1); then
  fail "lintian: $(grep -v 'running with root privileges' <<<"$report")"
fi

echo "debian package: all checks passed"
