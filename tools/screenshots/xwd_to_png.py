#!/usr/bin/env python3
"""Turns an X window dump (`xwd -root`, 24/32-bit TrueColor, ZPixmap) into a PNG, with nothing but
Python's standard library, so that window screenshots under Xvfb need no image package.

    xwd -root -display :83 -silent | tools/screenshots/xwd_to_png.py - shot.png
"""
import struct
import sys
import zlib


def read_xwd(data):
    # The header is 25 big-endian 32-bit fields, then the window name, then the colour map.
    fields = struct.unpack(">25I", data[:100])
    (header_size, version, pixmap_format, depth, width, height, _xoffset, byte_order,
     _unit, _bit_order, _pad, bits_per_pixel, bytes_per_line, visual_class, red_mask,
     green_mask, blue_mask, _bits_per_rgb, _colormap_entries, ncolors) = fields[:20]
    if version != 7 or pixmap_format != 2:
        raise ValueError("only version 7 ZPixmap dumps are read")
    if visual_class not in (4, 5) or bits_per_pixel not in (24, 32):
        raise ValueError(f"only 24/32-bit TrueColor dumps are read (depth {depth}, "
                         f"{bits_per_pixel} bits per pixel, visual class {visual_class})")
    start = header_size + ncolors * 12
    pixels = data[start:start + bytes_per_line * height]
    if len(pixels) < bytes_per_line * height:
        raise ValueError("the dump is cut short")
    step = bits_per_pixel // 8
    order = "<" if byte_order == 0 else ">"
    shifts = [(mask, (mask & -mask).bit_length() - 1) for mask in (red_mask, green_mask, blue_mask)]
    rows = []
    for y in range(height):
        line = pixels[y * bytes_per_line:y * bytes_per_line + width * step]
        if step == 4:
            values = struct.unpack(f"{order}{width}I", line)
        else:
            values = [int.from_bytes(line[i:i + 3], "little" if order == "<" else "big")
                      for i in range(0, len(line), 3)]
        row = bytearray(b"\0")  # PNG filter type: none (zlib does well on flat UI colours)
        for v in values:
            row += bytes(((v & mask) >> shift) & 0xFF for mask, shift in shifts)
        rows.append(bytes(row))
    return width, height, b"".join(rows)


def png_bytes(width, height, raw):
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)  # 8-bit RGB
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main(argv):
    if len(argv) != 3:
        sys.stderr.write("usage: xwd_to_png.py DUMP.xwd|- OUT.png\n")
        return 2
    try:
        data = sys.stdin.buffer.read() if argv[1] == "-" else open(argv[1], "rb").read()
        width, height, raw = read_xwd(data)
    except (OSError, ValueError, struct.error) as error:
        sys.stderr.write(f"xwd_to_png.py: {argv[1]}: {error}\n")
        return 1
    with open(argv[2], "wb") as out:
        out.write(png_bytes(width, height, raw))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
