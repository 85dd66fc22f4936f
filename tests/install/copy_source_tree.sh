#!/usr/bin/env bash
# Copies the source tree as a release would hold it: the files git tracks or would track, as
# they are in the tree. A tree without git (a release tarball, or no git installed) is copied
# whole, less what .gitignore names: build folders and what dpkg-buildpackage leaves behind.
#   copy_source_tree.sh SOURCE_DIR DEST_DIR
set -euo pipefail
source_dir=$1
dest=$2
mkdir -p "$dest"
in_git() { command -v git >/dev/null && git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; }
if in_git; then
  git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
    (cd "$source_dir" &&
      while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done) |
    tar -C "$source_dir" --null -T - -cf - | tar -C "$dest" -xf -
else
  tar -C "$source_dir" --anchored --exclude='./build*' --exclude=./.cache --exclude=./.git \
    --exclude='./obj-*' --exclude=./debian/.debhelper --exclude=./debian/belmira \
    --exclude=./debian/files --exclude='./debian/*.substvars' \
    --exclude='./debian/*.debhelper.log' --exclude=./debian/debhelper-build-stamp \
    --no-anchored --exclude=compile_commands.json --exclude='*.user' \
    -cf - . | tar -C "$dest" -xf -
fi
