# What a save changed under the scratch home: sourced by the tests that save through a dialog,
# after desktop.sh, with $home, $work and a `files` function that lists the home's files with
# their checksums.

# Fails unless exactly the file $1 (under the home folder, or none if empty) is new or changed
# since `files` last wrote $work/before, with a list in it, and no file has gone.
only_changed() {
  local changed gone lines
  # The list is written once the dialog has gone, under a scratch name that then takes its place.
  for _ in $(seq 50); do
    [ -z "$1" ] || [ -s "$home/$1" ] && [ -z "$(find "$home" -name '.*.??????')" ] && break
    sleep 0.1
  done
  files >"$work/after"
  changed=$(LC_ALL=C comm -13 <(LC_ALL=C sort "$work/before") <(LC_ALL=C sort "$work/after") |
    cut -d' ' -f2-)
  gone=$(LC_ALL=C comm -23 <(cut -d' ' -f2- "$work/before" | LC_ALL=C sort) \
    <(cut -d' ' -f2- "$work/after" | LC_ALL=C sort))
  [ -z "$gone" ] || fail "$2: files went: $gone"
  if [ -z "$1" ]; then
    [ -z "$changed" ] || fail "$2: files changed: $changed"
  else
    [ "$changed" = "./$1" ] || fail "$2: changed '$changed', not './$1'"
    lines=$(LC_ALL=C sed '1s/^\xEF\xBB\xBF//' "$home/$1" | grep -c $'^[0-9]\\+\r$' || true)
    [ "$lines" = 10 ] || fail "$2: the file holds $lines number lines, not 10"
  fi
  mv "$work/after" "$work/before"
}
