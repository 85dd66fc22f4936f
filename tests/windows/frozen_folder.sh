#!/usr/bin/env bash
# frozen_folder.sh PROGRAM [ARG...]: runs PROGRAM with BELMIRA_FROZEN_FOLDER naming a folder that
# allows no new file but holds a writable list.txt: an immutable folder (chattr +i), which only
# root, on a file system that has the attribute, can make. Where a small tmpfs can be mounted the
# folder is on it, and BELMIRA_FROZEN_ROOM gives its room in bytes. Skips (77) where no such
# folder can be made.
set -euo pipefail
base=$(mktemp -d "${TMPDIR:-/tmp}/belmira-frozen.XXXXXXXX")
folder=$base/lists
mounted=
cleanup() {
  chattr -i "$folder" 2>/dev/null || true
  if [ -n "$mounted" ]; then umount "$base" 2>/dev/null || umount -l "$base" || true; fi
  rm -rf "$base"
}
trap cleanup EXIT
room=131072
if mount -t tmpfs -o size=$room belmira-frozen "$base" 2>/dev/null; then
  mounted=1
  export BELMIRA_FROZEN_ROOM=$room
fi
mkdir "$folder"
printf 'old\r\n' >"$folder/list.txt"
if ! chattr +i "$folder" 2>/dev/null || touch "$folder/probe" 2>/dev/null; then
  echo "frozen_folder: cannot make an immutable folder here (needs root and chattr); skipped"
  exit 77
fi
# Wine sees the whole file system as drive Z:.
BELMIRA_FROZEN_FOLDER="Z:${folder//\//\\}" "$@"
