#!/usr/bin/env python3
"""Rewrites a zip so that its bytes depend on its files' names, contents and
modes only: every entry gets one fixed time and no extra fields (the zip
writer of cpack records each file's modification, access and change times,
which differ from run to run).

Usage: reproducible_zip.py ZIP EPOCH   (EPOCH: seconds since 1970, UTC)
"""

import os
import sys
import time
import zipfile


def rewrite(path, epoch):
    # A zip cannot hold a time before 1980.
    date_time = time.gmtime(max(epoch, 315532800))[:6]
    with zipfile.ZipFile(path) as source:
        entries = [(info, source.read(info)) for info in source.infolist()]
    temporary = path + ".tmp"
    with zipfile.ZipFile(temporary, "w") as target:
        for info, data in entries:
            fixed = zipfile.ZipInfo(info.filename, date_time)
            fixed.external_attr = info.external_attr
            fixed.create_system = 3
            fixed.compress_type = zipfile.ZIP_DEFLATED if data else zipfile.ZIP_STORED
            target.writestr(fixed, data)
    os.replace(temporary, path)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    rewrite(sys.argv[1], int(sys.argv[2]))
