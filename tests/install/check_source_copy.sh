#!/usr/bin/env bash
# Checks that the package check's copy of the source tree works without git: from a tree with no
# .git and with no git on the PATH (a release tarball on a machine without git), the copy holds
# every source file and none of the build's or packaging's leftovers. Where the tree is a git
# checkout, the copy made with git holds the same files as the copy made without.
#   check_source_copy.sh SOURCE_DIR
set -euo pipefail
source_dir=$(cd "$1" && pwd)
copy=$(dirname "$(realpath "$0")")/copy_source_tree.sh

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
listing() { (cd "$1" && find . -type f | LC_ALL=C sort); }

# A PATH of every command there is but git.
mkdir "$out/bin"
IFS=: read -r -a path_dirs <<<"$PATH"
for dir in "${path_dirs[@]}"; do
  # The first of each name wins, as on the PATH; names already linked are left as they are.
  [ -d "$dir" ] && ln -s "$dir"/* "$out/bin/" 2>/dev/null || true
done
rm -f "$out/bin/git"
PATH=$out/bin command -v git >/dev/null && fail "git is still on the test's PATH"

"$copy" "$source_dir" "$out/release"
[ -f "$out/release/CMakeLists.txt" ] || fail "the first copy lacks CMakeLists.txt"
[ ! -e "$out/release/.git" ] || fail "the first copy holds .git"

# What a build and dpkg-buildpackage leave in a tree.
tarball=$out/tarball
cp -a "$out/release" "$tarball"
mkdir -p "$tarball/build/src" "$tarball/build-windows" "$tarball/obj-x86_64-linux-gnu" \
  "$tarball/debian/.debhelper" "$tarball/debian/belmira/usr"
touch "$tarball/build/src/belmira" "$tarball/build-windows/Belmira.exe" \
  "$tarball/obj-x86_64-linux-gnu/Makefile" "$tarball/debian/.debhelper/log" \
  "$tarball/debian/belmira/usr/x" "$tarball/debian/files" "$tarball/debian/belmira.substvars" \
  "$tarball/debian/debhelper-build-stamp" "$tarball/compile_commands.json"

PATH=$out/bin "$copy" "$tarball" "$out/without-git" ||
  fail "copying a tree without git failed"
diff <(listing "$out/release") <(listing "$out/without-git") >"$out/diff" || {
  cat "$out/diff"
  fail "the copy made without git differs from the source files (< source, > copy)"
}
echo "source copy: $(listing "$out/without-git" | wc -l) files, the same with and without git"
