#!/usr/bin/env bash
# Regenerates the committed icon images from org.example.Belmira.svg: the PNGs of the
# hicolor theme and the Windows icon resources/windows/belmira.ico, which holds the same
# eight images. Needs rsvg-convert (librsvg2-bin) and ImageMagick's convert.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
svg="$here/org.example.Belmira.svg"
sizes=(256 128 96 64 48 32 24 16)

pngs=()
for n in "${sizes[@]}"; do
  out="$here/hicolor/${n}x${n}/apps/org.example.Belmira.png"
  mkdir -p "$(dirname "$out")"
  rsvg-convert --width "$n" --height "$n" --format png --output "$out" "$svg"
  pngs+=("$out")
done

# PNG32: keeps every image at 32 bits per pixel with its alpha channel.
convert "${pngs[@]/#/PNG32:}" "$here/../windows/belmira.ico"
