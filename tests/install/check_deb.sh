#!/usr/bin/env bash
# Builds the Debian source and binary packages as Debian's tools do (dpkg-buildpackage -us -uc)
# from a copy of the source tree in a temporary folder, and checks the program's package's
# control fields, that it carries the program, its desktop entry and its documents, that the
# program is hardened, and that lintian finds no error and no warning in any of the packages.
#   check_deb.sh SOURCE_DIR
set -euo pipefail
source_dir=$1

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The build writes into the source tree and puts the packages beside it, so it runs in a copy.
tree=$out/belmira
"$(dirname "$0")/copy_source_tree.sh" "$source_dir" "$tree"

(cd "$tree" && DEB_BUILD_OPTIONS="parallel=2 ${DEB_BUILD_OPTIONS:-}" \
  dpkg-buildpackage -us -uc) >"$out/build.log" 2>&1 || {
  tail -n 60 "$out/build.log"
  fail "dpkg-buildpackage failed"
}

deb=$out/belmira_1.0.0.0_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "dpkg-buildpackage made no $(basename "$deb"): $(cd "$out" && echo *.deb)"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = belmira ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = 1.0.0.0 ] || fail "Version is '$(field Version)'"
[ "$(field Section)" = utils ] || fail "Section is '$(field Section)'"
for dependency in libqt6widgets6 qt6-qpa-plugins fonts-liberation; do
  [[ "$(field Depends)" == *"$dependency"* ]] || fail "Depends lacks $dependency: '$(field Depends)'"
done
for recommended in xdg-utils qt6-wayland qt6-translations-l10n; do
  [[ "$(field Recommends)" == *"$recommended"* ]] ||
    fail "Recommends lacks $recommended: '$(field Recommends)'"
done
# The desktop's own save dialog comes with the desktop's platform theme: only suggested.
for suggested in qt6-gtk-platformtheme qt6-xdgdesktopportal-platformtheme; do
  [[ "$(field Suggests)" == *"$suggested"* ]] || fail "Suggests lacks $suggested: '$(field Suggests)'"
  [[ "$(field Depends) $(field Recommends)" != *"$suggested"* ]] || fail "$suggested is required"
done
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"

contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/belmira ./usr/share/applications/org.example.Belmira.desktop \
            ./usr/share/metainfo/org.example.Belmira.metainfo.xml \
            ./usr/share/icons/hicolor/scalable/apps/org.example.Belmira.svg \
            ./usr/share/man/man1/belmira.1.gz ./usr/share/doc/belmira/copyright \
            ./usr/share/doc/belmira/changelog.gz; do
  grep -q " $path\$" <<<"$contents" || fail "the package lacks $path"
done

changelog_version=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/belmira/changelog.gz |
  gzip -dc | dpkg-parsechangelog -l- -SVersion) || fail "the package's changelog.gz is unreadable"
[ "$changelog_version" = "$(field Version)" ] ||
  fail "the changelog's last entry is $changelog_version, the package $(field Version)"

mkdir "$out/root"
dpkg-deb -x "$deb" "$out/root"
# The AppStream data name the web site of the package's Homepage field.
homepage=$(field Homepage)
metainfo=$out/root/usr/share/metainfo/org.example.Belmira.metainfo.xml
grep -qF "<url type=\"homepage\">$homepage</url>" "$metainfo" ||
  fail "the metainfo's web site is not the package's Homepage $homepage"

# PIE, stack protector, read-only relocations and immediate binding. Fortification is shown,
# not required: it is reported only where a call of the program could be fortified.
hardening=$(hardening-check "$out/root/usr/bin/belmira" || true)
echo "$hardening"
for feature in 'Position Independent Executable' 'Stack protected' 'Read-only relocations' \
               'Immediate binding'; do
  grep -q "^ $feature: yes" <<<"$hardening" || fail "the program lacks $feature"
done

# The source package, the program's and its debugging symbols', as the .changes lists them.
if ! report=$(lintian --fail-on error,warning "$out"/belmira_*.changes 2>&1); then
  fail "lintian: $(grep -v 'running with root privileges' <<<"$report")"
fi

# The build is reproducible: another run, in another temporary folder, prints the same sums.
(cd "$out" && sha256sum ./*.deb)
echo "debian package: all checks passed"
