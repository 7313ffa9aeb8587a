#!/usr/bin/env python3
"""Packs the web page's site folder into a zip whose bytes depend on the
files' names and contents only: every file under one top folder, in name
order, with one fixed time and the same mode.

Usage: site_zip.py SITE ZIP TOP_FOLDER EPOCH   (EPOCH: seconds since 1970, UTC)
"""

import pathlib
import sys
import time
import zipfile


def pack(site, target, top, epoch):
    # A zip cannot hold a time before 1980.
    date_time = time.gmtime(max(epoch, 315532800))[:6]
    files = sorted(p for p in site.rglob("*") if p.is_file())
    with zipfile.ZipFile(target, "w") as archive:
        for path in files:
            entry = zipfile.ZipInfo(f"{top}/{path.relative_to(site).as_posix()}", date_time)
            entry.external_attr = 0o100644 << 16
            entry.create_system = 3
            entry.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(entry, path.read_bytes(), compresslevel=9)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    pack(pathlib.Path(sys.argv[1]), sys.argv[2], sys.argv[3], int(sys.argv[4]))
