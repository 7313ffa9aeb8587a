#!/usr/bin/env python3
"""Reads NEWS.md, the one list of each version's changes, and writes it in
the forms the packages need.

    news.py NEWS.md version              the top entry's version
    news.py NEWS.md date                 the top entry's date (YYYY-MM-DD)
    news.py NEWS.md check VERSION        fails, in one line, unless the top
                                         entry names VERSION
    news.py NEWS.md metainfo             AppStream <release> elements
    news.py NEWS.md debian MAINTAINER    a Debian changelog

An entry is a line "## VERSION (YYYY-MM-DD)" and its items, each a line
starting with "- " and its continuation lines indented by two spaces.
"""

import datetime
import re
import sys
import textwrap
from xml.sax.saxutils import escape

HEADING = re.compile(r"^## (\d+(?:\.\d+)*) \((\d{4}-\d{2}-\d{2})\)$")


def entries(path):
    """[(version, date, [item text])], in the file's order; raises
    ValueError naming what is malformed."""
    result = []
    with open(path, encoding="utf-8") as news:
        for number, line in enumerate(news, 1):
            line = line.rstrip("\n")
            heading = HEADING.match(line)
            if heading:
                datetime.date.fromisoformat(heading.group(2))
                result.append((heading.group(1), heading.group(2), []))
            elif line.startswith("## "):
                raise ValueError(f"{path}:{number}: not a heading \"## VERSION (YYYY-MM-DD)\"")
            elif result and line.startswith("- "):
                result[-1][2].append(line[2:].strip())
            elif result and line.startswith("  ") and result[-1][2]:
                result[-1][2][-1] += " " + line.strip()
            elif result and line.strip():
                raise ValueError(f"{path}:{number}: neither an item \"- \" nor its continuation")
    if not result:
        raise ValueError(f"{path} has no entry \"## VERSION (YYYY-MM-DD)\"")
    for (newer, newer_date, items), (older, older_date, _) in zip(result, result[1:]):
        if version_key(newer) <= version_key(older) or newer_date < older_date:
            raise ValueError(f"{path}: {newer} is not newer than the {older} below it")
    for version, _, items in result:
        if not items:
            raise ValueError(f"{path}: the entry {version} has no items")
    return result


def version_key(version):
    return [int(part) for part in version.split(".")]


def metainfo(news):
    lines = []
    for version, date, items in news:
        lines += [f'    <release version="{version}" date="{date}">',
                  "      <description>", "        <ul>"]
        lines += [f"          <li>{escape(item)}</li>" for item in items]
        lines += ["        </ul>", "      </description>", "    </release>"]
    return "\n".join(lines) + "\n"


def debian(news, maintainer):
    out = []
    for version, date, items in news:
        out.append(f"pelk ({version}) unstable; urgency=medium\n")
        for item in items:
            out.append(textwrap.fill(item, 76, initial_indent="  * ", subsequent_indent="    "))
        # Noon UTC of the entry's day: the changelog holds no build time.
        day = datetime.datetime.fromisoformat(date + "T12:00:00+00:00")
        out.append(f"\n -- {maintainer}  {day.strftime('%a, %d %b %Y %H:%M:%S %z')}\n")
    return "\n".join(out)


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    path, action, rest = argv[1], argv[2], argv[3:]
    try:
        news = entries(path)
    except (OSError, ValueError) as error:
        print(f"news.py: {error}", file=sys.stderr)
        return 1
    if action == "version":
        print(news[0][0])
    elif action == "date":
        print(news[0][1])
    elif action == "check" and len(rest) == 1:
        if news[0][0] != rest[0]:
            print(f"the version is {rest[0]} but the top entry of {path} is {news[0][0]}",
                  file=sys.stderr)
            return 1
    elif action == "metainfo":
        sys.stdout.write(metainfo(news))
    elif action == "debian" and len(rest) == 1:
        sys.stdout.write(debian(news, rest[0]))
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
