"""PNG files as the tests read them: the size from the header, and the
rows of an 8-bit RGB picture with every filter undone, with the filter each
row was written with (the program's own writer uses none).

Standard library only.
"""
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


class NotPng(Exception):
    pass


def png_size(path):
    """(width, height) from the header."""
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != SIGNATURE:
        raise NotPng("%s is no PNG" % path)
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def read_rgb(path):
    """(width, height, rows, filters): rows of bytes red, green, blue."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != SIGNATURE:
        raise NotPng("%s is no PNG" % path)
    at, idat, width, height = 8, b"", 0, 0
    while at < len(data):
        length = int.from_bytes(data[at:at + 4], "big")
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height = int.from_bytes(body[0:4], "big"), int.from_bytes(body[4:8], "big")
            if body[8:10] != b"\x08\x02":
                raise NotPng("%s is not 8-bit RGB" % path)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw, stride, rows, filters, prev = zlib.decompress(idat), width * 3, [], [], bytearray(width * 3)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 3] if i >= 3 else 0
            b, c = prev[i], prev[i - 3] if i >= 3 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        filters.append(kind)
        prev = line
    return width, height, rows, filters
