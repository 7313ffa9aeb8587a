#!/usr/bin/env python3
"""Assembles the web page's static site at build time.

    make_site.py --sources DIR --generated DIR --site DIR --icon XPM --licence FILE \
                 --version VERSION
    make_site.py --report SITE     (only the size report)

Copies the page's own files and the markup pelk-web-page wrote, subsets
and renames the fonts to the characters the page shows (WOFF2), draws the
icons from the program's picture, writes the web app manifest and the
service worker with the list of files it caches, and prints a size report.
"""

import argparse
import gzip
import hashlib
import json
import pathlib
import re
import shutil
import struct
import sys
import zlib

# The page's fonts: the Linux window's, renamed as their licences ask of a
# changed font (the IPA Font License forbids the original name; "Liberation"
# is a trademark).
FONTS = {
    "gothic": ("/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf", "Pelk Gothic", "Regular"),
    "pgothic": ("/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf", "Pelk PGothic", "Regular"),
    "serif-bold": ("/usr/share/fonts/truetype/liberation/LiberationSerif-Bold.ttf", "Pelk Serif",
                   "Bold"),
    "serif-italic": ("/usr/share/fonts/truetype/liberation/LiberationSerif-Italic.ttf",
                     "Pelk Serif", "Italic"),
}
LICENCES = {
    "IPA-Font-License.txt": "/usr/share/doc/fonts-ipafont-gothic/copyright",
    "Liberation-License.txt": "/usr/share/doc/fonts-liberation/copyright",
    "GPL-2.txt": "/usr/share/common-licenses/GPL-2",
}
FONTS_README = """The page's fonts are changed copies of free fonts: each holds only the
characters the page shows, without hinting instructions, and has a name of
its own, as the fonts' licences ask of a changed font.

pelk-gothic.woff2 ("Pelk Gothic") is made from IPAGothic (ipag.ttf) and
pelk-pgothic.woff2 ("Pelk PGothic") from IPAPGothic (ipagp.ttf), version
003.03, by the Information-technology Promotion Agency, Japan (IPA), under
the IPA Font License Agreement v1.0 (IPA-Font-License.txt, which also
holds the Debian packaging's copyright notes). The original fonts come
with Debian's package fonts-ipafont-gothic and from the IPA.

pelk-serif-bold.woff2 and pelk-serif-italic.woff2 ("Pelk Serif") are made
from Liberation Serif Bold and Italic, version 1.07.4, by Red Hat, Inc.,
under the GNU General Public License version 2 with the font exception
(Liberation-License.txt, GPL-2.txt). The original fonts come with Debian's
package fonts-liberation. LIBERATION is a trademark of Red Hat, Inc.
"""
# Every display text and every quoted entry is printable ASCII.
ASCII = "".join(chr(c) for c in range(0x20, 0x7F))
ICON_SIZES = (32, 192, 512)
# The icons a phone's launcher cuts to its own shape, on the page's blue.
MASKABLE_SIZES = (192, 512)
MASKABLE_BACKGROUND = (0x3A, 0x6E, 0xA5, 255)


def subset_font(source, family, style, text, target):
    from fontTools import subset  # Debian's fonttools, only for building
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = ["*"]
    # The notices and the licence's address stay; the browsers the page is
    # for do without the fonts' hinting instructions.
    options.name_IDs = ["*"]
    options.hinting = False
    options.notdef_outline = True
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    names = font["name"]
    postscript = family.replace(" ", "") + "-" + style
    renamed = {1: family, 2: style, 3: f"{family} {style} (subset)", 4: f"{family} {style}",
               6: postscript, 16: family, 17: style}
    for record in list(names.names):
        if record.nameID in renamed:
            record.string = renamed[record.nameID]
        elif record.nameID in (18, 20, 21, 22):
            names.removeNames(nameID=record.nameID)
    subset.save_font(font, str(target), options)
    # A character the font lacks would be drawn in some other font.
    covered = set(font.getBestCmap())
    return sorted({c for c in text if ord(c) >= 0x20 and ord(c) not in covered})


def csp_breaches(html):
    """What of the markup the page's content security policy would block:
    inline style attributes and elements, inline scripts, event handler
    attributes."""
    breaches = re.findall(r"<[^>]*\sstyle\s*=|<style\b|<[^>]*\son[a-z]+\s*=", html)
    breaches += [s for s in re.findall(r"<script\b[^>]*>", html) if " src=" not in s]
    return breaches


def read_xpm(path):
    """The XPM picture as rows of (r, g, b, a)."""
    strings = []
    for line in pathlib.Path(path).read_text().splitlines():
        line = line.strip()
        if line.startswith('"'):
            strings.append(line[1:line.index('"', 1)])
    width, height, colours, per_pixel = (int(v) for v in strings[0].split()[:4])
    palette = {}
    for entry in strings[1:1 + colours]:
        key, spec = entry[:per_pixel], entry[per_pixel:].split()
        value = spec[spec.index("c") + 1]
        if value.lower() == "none":
            palette[key] = (0, 0, 0, 0)
        else:
            palette[key] = tuple(int(value[i:i + 2], 16) for i in (1, 3, 5)) + (255,)
    rows = strings[1 + colours:1 + colours + height]
    return [[palette[row[x * per_pixel:(x + 1) * per_pixel]] for x in range(width)]
            for row in rows]


def png(picture, size):
    """The picture enlarged to size x size by nearest neighbour, as PNG."""
    height, width = len(picture), len(picture[0])
    raw = bytearray()
    for y in range(size):
        raw.append(0)
        row = picture[y * height // size]
        for x in range(size):
            raw.extend(row[x * width // size])

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def maskable(picture, size, background):
    """The picture on a size x size square of the background colour, enlarged
    by a whole factor and centred, inside the circle of 80% of the square's
    width that a launcher keeps whatever shape it cuts the icon to."""
    height, width = len(picture), len(picture[0])
    factor = int(0.8 * size / 2 ** 0.5) // max(width, height)
    left, top = (size - width * factor) // 2, (size - height * factor) // 2
    square = [[background] * size for _ in range(size)]
    for y in range(height * factor):
        for x in range(width * factor):
            pixel = picture[y // factor][x // factor]
            if pixel[3] == 255:
                square[top + y][left + x] = pixel
    return square


def manifest(version):
    return json.dumps({
        "name": "Pelk",
        "version": version,
        "short_name": "Pelk",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "background_color": "#f0f0f0",
        "theme_color": "#f0f0f0",
        "icons": [{"src": f"icon-{size}.png", "sizes": f"{size}x{size}", "type": "image/png"}
                  for size in ICON_SIZES if size >= 192] +
                 [{"src": f"icon-maskable-{size}.png", "sizes": f"{size}x{size}",
                   "type": "image/png", "purpose": "maskable"} for size in MASKABLE_SIZES],
    }, indent=1) + "\n"


def size_report(site):
    """Each file's size as served and packed with gzip -9, and the totals of
    the page itself, its fonts and the licence texts."""
    files = sorted(p for p in site.rglob("*") if p.is_file())
    print(f"The web page's site, {site}:")
    print(f"{'file':<34} {'bytes':>9} {'gzip -9':>9}")
    totals = {"page": [0, 0], "fonts": [0, 0], "licence texts": [0, 0]}
    for path in files:
        data = path.read_bytes()
        packed = len(gzip.compress(data, 9))
        if path.suffix == ".woff2":
            kind = "fonts"
        elif path.suffix == ".txt":
            kind = "licence texts"
        else:
            kind = "page"
        totals[kind][0] += len(data)
        totals[kind][1] += packed
        print(f"{str(path.relative_to(site)):<34} {len(data):>9} {packed:>9}")
    for kind, (size, packed) in totals.items():
        print(f"{'total, ' + kind:<34} {size:>9} {packed:>9}")
    everything = [sum(t[i] for t in totals.values()) for i in (0, 1)]
    print(f"{'total, the whole site':<34} {everything[0]:>9} {everything[1]:>9}")


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--report":
        size_report(pathlib.Path(sys.argv[2]))
        return 0
    parser = argparse.ArgumentParser()
    for option in ("sources", "generated", "site", "icon", "licence"):
        parser.add_argument("--" + option, required=True, type=pathlib.Path)
    parser.add_argument("--version", required=True)
    args = parser.parse_args()
    site = args.site
    (site / "fonts").mkdir(parents=True, exist_ok=True)

    for name in ("app.js", "pelk.css", "stop.svg"):
        shutil.copyfile(args.sources / name, site / name)
    for name in ("index.html", "layout.css"):
        shutil.copyfile(args.generated / name, site / name)
    breaches = csp_breaches((site / "index.html").read_text(encoding="utf-8"))
    if breaches:
        print(f"make_site.py: index.html breaks its own policy: {breaches}", file=sys.stderr)
        return 1
    shutil.copyfile(args.licence, site / "LICENSE.txt")

    for key, (source, family, style) in FONTS.items():
        text_file = args.generated / f"text-{key}.txt"
        text = text_file.read_text(encoding="utf-8") if text_file.exists() else ""
        missing = subset_font(source, family, style, ASCII + text,
                              site / "fonts" / f"pelk-{key}.woff2")
        if missing:
            print(f"make_site.py: {source} has no glyph for {''.join(missing)!r}", file=sys.stderr)
            return 1
    for name, source in LICENCES.items():
        shutil.copyfile(source, site / "fonts" / name)
    (site / "fonts" / "README.txt").write_text(FONTS_README, encoding="utf-8")

    picture = read_xpm(args.icon)
    for size in ICON_SIZES:
        (site / f"icon-{size}.png").write_bytes(png(picture, size))
    for size in MASKABLE_SIZES:
        (site / f"icon-maskable-{size}.png").write_bytes(
            png(maskable(picture, size, MASKABLE_BACKGROUND), size))
    (site / "manifest.webmanifest").write_text(manifest(args.version), encoding="utf-8")

    # The service worker caches every file of the site under a name that
    # names the version and changes with any file, so that a new build
    # replaces the old cache.
    cached = sorted(p.relative_to(site).as_posix() for p in site.rglob("*")
                    if p.is_file() and p.name != "sw.js")
    digest = hashlib.sha256()
    for name in cached:
        digest.update(name.encode() + b"\0" + (site / name).read_bytes())
    worker = (args.sources / "sw.js.in").read_text(encoding="utf-8")
    worker = worker.replace("@CACHE_NAME@", f"pelk-{args.version}-{digest.hexdigest()[:16]}")
    worker = worker.replace("@FILES@", json.dumps(["./"] + cached))
    (site / "sw.js").write_text(worker, encoding="utf-8")

    size_report(site)
    return 0


if __name__ == "__main__":
    sys.exit(main())
