"""Small PNG reader/writer on the standard library, for raster maps computed in Python and for checks.

Written files carry no time or text chunks, so they are byte-identical from run to run."""

import struct
import zlib

_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _filter_rows(raw, width, height, bpp):
    """Filters every row with Up or Sub, whichever leaves the smaller sum of magnitudes."""
    stride = width * bpp
    out = bytearray()
    prev = bytes(stride)
    for y in range(height):
        row = raw[y * stride:(y + 1) * stride]
        up = bytes((a - b) & 0xFF for a, b in zip(row, prev))
        sub = bytes(row[:bpp]) + bytes((row[i] - row[i - bpp]) & 0xFF for i in range(bpp, stride))
        cost_up = sum(v if v < 128 else 256 - v for v in up)
        cost_sub = sum(v if v < 128 else 256 - v for v in sub)
        if cost_up <= cost_sub:
            out += b"\x02" + up
        else:
            out += b"\x01" + sub
        prev = row
    return bytes(out)


def write(path, width, height, pixels, channels):
    """Writes 8-bit pixels (bytes, row-major) with 1 (grey), 2 (grey+alpha), 3 (RGB) or 4 (RGBA) channels."""
    colour_type = {1: 0, 2: 4, 3: 2, 4: 6}[channels]
    if len(pixels) != width * height * channels:
        raise ValueError(f"{path}: {len(pixels)} bytes for {width}x{height}x{channels}")
    ihdr = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    data = zlib.compress(_filter_rows(pixels, width, height, channels), 9)
    with open(path, "wb") as f:
        f.write(_SIGNATURE + _chunk(b"IHDR", ihdr) + _chunk(b"IDAT", data) + _chunk(b"IEND", b""))


def size(path):
    """(width, height) from a PNG's header; raises ValueError for anything that is not a PNG."""
    with open(path, "rb") as f:
        head = f.read(33)
    if len(head) < 33 or head[:8] != _SIGNATURE or head[12:16] != b"IHDR":
        raise ValueError(f"{path}: not a PNG")
    return struct.unpack(">II", head[16:24])


def read_grey(path):
    """(width, height, bytes) of an 8-bit grey PNG as written by `write` (filters None, Sub or Up)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != _SIGNATURE:
        raise ValueError(f"{path}: not a PNG")
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour != 0:
                raise ValueError(f"{path}: not 8-bit grey")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    out = bytearray()
    prev = bytearray(width)
    for y in range(height):
        ftype = raw[y * (width + 1)]
        row = bytearray(raw[y * (width + 1) + 1:(y + 1) * (width + 1)])
        if ftype == 1:
            for i in range(1, width):
                row[i] = (row[i] + row[i - 1]) & 0xFF
        elif ftype == 2:
            for i in range(width):
                row[i] = (row[i] + prev[i]) & 0xFF
        elif ftype != 0:
            raise ValueError(f"{path}: filter {ftype} not supported")
        out += row
        prev = row
    return width, height, bytes(out)
