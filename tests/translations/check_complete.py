#!/usr/bin/env python3
"""Checks that every shipped translation is complete and current.

Each .ts file is brought up to date with the sources in a scratch copy, as lupdate does for a
translator: a text the sources gained shows up unfinished, one they lost shows up vanished. Every
text must then be translated, keep the source's placeholders and line breaks, and carry an
access key exactly where the source does.

    check_complete.py LUPDATE SOURCE_FOLDER... -- TS_FILE...
"""
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path


def access_keys(text):
    return len(re.findall(r"&[^&\s]", text.replace("&&", "")))


def problems(ts_file):
    root = ET.parse(ts_file).getroot()
    found = []
    count = 0
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            count += 1
            source = message.findtext("source") or ""
            translation = message.find("translation")
            text = translation.text or "" if translation is not None else ""
            where = f"{name}: {source!r}"
            kind = translation.get("type") if translation is not None else "missing"
            if kind:
                found.append(f"{where} is {kind}")
                continue
            if not text.strip():
                found.append(f"{where} has no translation")
            if sorted(re.findall(r"%\d", source)) != sorted(re.findall(r"%\d", text)):
                found.append(f"{where}: placeholders differ in {text!r}")
            if source.count("\n") != text.count("\n"):
                found.append(f"{where}: line breaks differ in {text!r}")
            if access_keys(source) != access_keys(text):
                found.append(f"{where}: access keys differ in {text!r}")
    if count == 0:
        found.append("holds no texts")
    return found, count


def main():
    args = sys.argv[1:]
    split = args.index("--")
    lupdate, sources, ts_files = args[0], args[1:split], args[split + 1:]
    failed = 0
    with tempfile.TemporaryDirectory() as scratch:
        for shipped in ts_files:
            copy = Path(scratch) / Path(shipped).name
            shutil.copy(shipped, copy)
            subprocess.run([lupdate, "-silent", "-locations", "none", *sources, "-ts", str(copy)],
                           check=True, stdout=subprocess.DEVNULL)
            found, count = problems(copy)
            for problem in found:
                print(f"{Path(shipped).name}: {problem}")
            print(f"{Path(shipped).name}: {count} texts, {len(found)} problems")
            failed += bool(found)
    print(f"{len(ts_files) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
