#!/usr/bin/env python3
"""with_version.py PROGRAM.EXE A.B.C.D OUT.EXE: a copy of a program file whose version record
says A.B.C.D, file and product alike, and whose bytes differ from the original only there, as
the next version's program file would for the installer: the fixed part's four words and the
"FileVersion" and "ProductVersion" texts of the same length."""
import struct
import sys

source, version, output = sys.argv[1:4]
data = bytearray(open(source, "rb").read())
fields = [int(part) for part in version.split(".")]
signature = struct.pack("<I", 0xFEEF04BD)
at = data.find(signature)
if at < 0 or data.find(signature, at + 1) >= 0:
    sys.exit(f"{source} has not exactly one version record")
# VS_FIXEDFILEINFO: signature, structure version, then file and product version, most
# significant word first.
most = fields[0] << 16 | fields[1]
least = fields[2] << 16 | fields[3]
old = struct.unpack_from("<II", data, at + 8)
struct.pack_into("<IIII", data, at + 8, most, least, most, least)
old_text = "{}.{}.{}.{}".format(old[0] >> 16, old[0] & 0xFFFF, old[1] >> 16, old[1] & 0xFFFF)
if len(old_text) != len(version):
    sys.exit(f"{version} is not as long as {old_text}")
for name in ("FileVersion", "ProductVersion"):
    # A String entry: its key and then, aligned to four bytes, its value, both UTF-16 with a NUL.
    key = (name + "\0").encode("utf-16-le")
    found = data.find(key)
    if found < 0:
        sys.exit(f"{source} has no {name}")
    value = found + len(key)
    value += (-value) % 4
    want = (old_text + "\0").encode("utf-16-le")
    if data[value:value + len(want)] != want:
        sys.exit(f"{name} in {source} is not {old_text}")
    data[value:value + len(want)] = (version + "\0").encode("utf-16-le")
open(output, "wb").write(data)
