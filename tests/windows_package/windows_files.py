#!/usr/bin/env python3
"""Reads two kinds of Windows file for the package stage, with only the
standard library, from the published layouts of the formats:

resources EXE ICO [NAME=TEXT ...]
    The program's resources: every image of the .ico file must be one of
    its icon resources, byte for byte, and its version information must
    hold each NAME=TEXT pair among its strings. Prints the strings and the
    numeric file version.

version EXE
    The version information's strings, as `NAME=TEXT` lines, and the
    numeric file version as `file_version=...`.

link-time EXE
    The link time in the PE file header (0 when the linker wrote none).

shortcut LNK
    A shell link (.lnk): prints its target, its icon file, icon index,
    working folder and arguments as `target=...`, `icon=...`,
    `icon_index=...`, `working_dir=...`, `arguments=...` lines (empty when
    the link has none).
"""

import struct
import sys

RT_ICON = 3
RT_VERSION = 16


def pe_resources(data):
    """Every resource of a PE file as {(type, name, language): bytes}; ids
    only, as programs built by resource compilers name these."""
    if data[:2] != b"MZ":
        raise ValueError("not an MZ executable")
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise ValueError("no PE header")
    sections_count, = struct.unpack_from("<H", data, pe + 6)
    optional_size, = struct.unpack_from("<H", data, pe + 20)
    optional = pe + 24
    magic, = struct.unpack_from("<H", data, optional)
    directories = optional + {0x10B: 96, 0x20B: 112}[magic]
    resource_rva, _ = struct.unpack_from("<II", data, directories + 2 * 8)
    sections = []
    for i in range(sections_count):
        at = optional + optional_size + 40 * i
        virtual_size, virtual_address, raw_size, raw_pointer = struct.unpack_from(
            "<IIII", data, at + 8)
        sections.append((virtual_address, max(virtual_size, raw_size), raw_pointer))

    def offset(rva):
        for address, size, pointer in sections:
            if address <= rva < address + size:
                return pointer + rva - address
        raise ValueError("address %#x is in no section" % rva)

    root = offset(resource_rva)
    found = {}

    def walk(directory, path):
        named, ids = struct.unpack_from("<HH", data, directory + 12)
        for i in range(named + ids):
            name, target = struct.unpack_from("<II", data, directory + 16 + 8 * i)
            key = path + (name if not name & 0x80000000 else "named",)
            if target & 0x80000000:
                walk(root + (target & 0x7FFFFFFF), key)
            else:
                rva, size = struct.unpack_from("<II", data, root + target)
                found[key] = data[offset(rva):offset(rva) + size]

    walk(root, ())
    return found


def version_strings(block):
    """The strings and the numeric file version of a VS_VERSIONINFO block."""
    strings = {}

    def node(at, path):
        length, value_length, kind = struct.unpack_from("<HHH", block, at)
        end = at + length
        key_end = at + 6
        while block[key_end:key_end + 2] != b"\0\0":
            key_end += 2
        key = block[at + 6:key_end].decode("utf-16-le")
        value_at = (key_end + 2 + 3) & ~3
        if kind == 1:
            value = block[value_at:value_at + 2 * value_length].decode("utf-16-le")
            value_at += 2 * value_length
        else:
            value = block[value_at:value_at + value_length]
            value_at += value_length
        # VS_VERSION_INFO / StringFileInfo / a language's table / a string
        if len(path) == 3 and path[1] == "StringFileInfo":
            strings[key] = value.rstrip("\0")
        child = (value_at + 3) & ~3
        while child < end:
            child = (node(child, path + (key,)) + 3) & ~3
        return end

    fixed_at = (6 + len("VS_VERSION_INFO\0") * 2 + 3) & ~3
    signature, _, ms, ls = struct.unpack_from("<IIII", block, fixed_at)
    if signature != 0xFEEF04BD:
        raise ValueError("no fixed file information")
    node(0, ())
    return strings, "%d.%d.%d.%d" % (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)


def icon_images(ico):
    reserved, kind, count = struct.unpack_from("<HHH", ico, 0)
    if reserved != 0 or kind != 1 or count == 0:
        raise ValueError("not an icon file")
    images = []
    for i in range(count):
        size, at = struct.unpack_from("<II", ico, 6 + 16 * i + 8)
        images.append(ico[at:at + size])
    return images


def check_resources(exe_path, ico_path, expected):
    resources = pe_resources(open(exe_path, "rb").read())
    failures = 0
    icons = [data for (kind, *_), data in resources.items() if kind == RT_ICON]
    for number, image in enumerate(icon_images(open(ico_path, "rb").read())):
        if image in icons:
            print("ok: icon image %d (%d bytes) is a resource" % (number, len(image)))
        else:
            print("FAIL: icon image %d is not among the %d icon resources" % (number, len(icons)))
            failures += 1
    versions = [data for (kind, *_), data in resources.items() if kind == RT_VERSION]
    if len(versions) != 1:
        print("FAIL: %d version resources, not one" % len(versions))
        return 1
    strings, file_version = version_strings(versions[0])
    print("file version %s; %s" % (file_version, strings))
    for pair in expected:
        name, text = pair.split("=", 1)
        if strings.get(name) == text:
            print("ok: %s = %r" % (name, text))
        else:
            print("FAIL: %s is %r, not %r" % (name, strings.get(name), text))
            failures += 1
    return failures


def shortcut(path):
    data = open(path, "rb").read()
    header_size, = struct.unpack_from("<I", data, 0)
    if header_size != 0x4C:
        raise ValueError("not a shell link")
    flags, = struct.unpack_from("<I", data, 0x14)
    icon_index, = struct.unpack_from("<i", data, 0x38)
    at = header_size
    if flags & 0x01:  # a target ID list
        at += 2 + struct.unpack_from("<H", data, at)[0]
    target = ""
    if flags & 0x02:  # link information, with the target's local path
        info_size, info_header, info_flags, _, base_path = struct.unpack_from("<IIIII", data, at)
        if not info_flags & 0x01:  # no local path: a network one
            pass
        elif info_header >= 0x24:
            start, = struct.unpack_from("<I", data, at + 0x1C)
            end = at + start
            while data[end:end + 2] != b"\0\0":
                end += 2
            target = data[at + start:end].decode("utf-16-le")
        else:
            end = data.index(b"\0", at + base_path)
            target = data[at + base_path:end].decode("latin-1")
        at += info_size
    texts = {}
    wide = bool(flags & 0x80)
    for bit, name in [(0x04, "name"), (0x08, "relative_path"), (0x10, "working_dir"),
                      (0x20, "arguments"), (0x40, "icon")]:
        if flags & bit:
            count, = struct.unpack_from("<H", data, at)
            size = 2 * count if wide else count
            raw = data[at + 2:at + 2 + size]
            # Some writers count the closing NUL too.
            texts[name] = raw.decode("utf-16-le" if wide else "latin-1").rstrip("\0")
            at += 2 + size
    print("target=" + target)
    print("icon=" + texts.get("icon", ""))
    print("icon_index=%d" % icon_index)
    print("working_dir=" + texts.get("working_dir", ""))
    print("arguments=" + texts.get("arguments", ""))
    return 0


def main():
    if len(sys.argv) >= 4 and sys.argv[1] == "resources":
        return 1 if check_resources(sys.argv[2], sys.argv[3], sys.argv[4:]) else 0
    if len(sys.argv) == 3 and sys.argv[1] == "link-time":
        data = open(sys.argv[2], "rb").read()
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            print("not a PE file", file=sys.stderr)
            return 1
        print(struct.unpack_from("<I", data, pe + 8)[0])
        return 0
    if len(sys.argv) == 3 and sys.argv[1] == "version":
        versions = [data for (kind, *_), data in pe_resources(open(sys.argv[2], "rb").read()).items()
                    if kind == RT_VERSION]
        if len(versions) != 1:
            print("%d version resources, not one" % len(versions), file=sys.stderr)
            return 1
        strings, file_version = version_strings(versions[0])
        for name, text in sorted(strings.items()):
            print("%s=%s" % (name, text))
        print("file_version=%s" % file_version)
        return 0
    if len(sys.argv) == 3 and sys.argv[1] == "shortcut":
        return shortcut(sys.argv[2])
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main())
