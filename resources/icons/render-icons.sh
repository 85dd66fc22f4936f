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

# PNG32: keeps every image at 32 bits per pixel with its alpha channel. The images from 96
# pixels up are then put in as the PNG files themselves, which Windows reads in an icon at any
# size: uncompressed, the 128 and 96 ones alone would be a tenth of a megabyte of the program.
ico="$here/../windows/belmira.ico"
convert "${pngs[@]/#/PNG32:}" "$ico"
python3 - "$ico" "${sizes[@]}" -- "${pngs[@]}" <<'PACK'
import struct, sys
ico, args = sys.argv[1], sys.argv[2:]
sizes = [int(n) for n in args[:args.index("--")]]
pngs = dict(zip(sizes, args[args.index("--") + 1:]))
data = open(ico, "rb").read()
count = struct.unpack_from("<H", data, 4)[0]
images = []
for i in range(count):
    entry = list(struct.unpack_from("<BBBBHHII", data, 6 + 16 * i))
    side = entry[0] or 256
    image = data[entry[7]:entry[7] + entry[6]]
    if side >= 96:
        image = open(pngs[side], "rb").read()
    images.append((entry, image))
out = bytearray(struct.pack("<HHH", 0, 1, count))
offset = 6 + 16 * count
for entry, image in images:
    entry[6], entry[7] = len(image), offset
    out += struct.pack("<BBBBHHII", *entry)
    offset += len(image)
for _, image in images:
    out += image
open(ico, "wb").write(out)
PACK
