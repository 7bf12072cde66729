#!/usr/bin/env python3
"""Writes resources/zelmarquintos.ico: one 32x32 image in 16 colours (4 bits per pixel).

The picture is a padlock whose body shows the hiragana "あ" beside two asterisks, drawn as
pixel rows below. Run from anywhere; the icon lands next to the resource script.
"""
import pathlib
import struct

# The standard 16-colour palette (index: B, G, R).
PALETTE = [
    (0x00, 0x00, 0x00), (0x00, 0x00, 0x80), (0x00, 0x80, 0x00), (0x00, 0x80, 0x80),
    (0x80, 0x00, 0x00), (0x80, 0x00, 0x80), (0x80, 0x80, 0x00), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0x00, 0x00, 0xFF), (0x00, 0xFF, 0x00), (0x00, 0xFF, 0xFF),
    (0xFF, 0x00, 0x00), (0xFF, 0x00, 0xFF), (0xFF, 0xFF, 0x00), (0xFF, 0xFF, 0xFF),
]

# One character per pixel: '.' transparent, otherwise a palette index in hex.
# 0 black outline and keyhole, 8/7 grey shackle, 6/E dark/bright teal body, F white glyph,
# 9 red asterisks.
ROWS = [
    "................................",
    "...........00000000.............",
    ".........008777777800...........",
    "........08777777777780..........",
    ".......0877800000087780.........",
    ".......087800....008780.........",
    "......08780........08780........",
    "......08780........08780........",
    "......08780........08780........",
    "......08780........08780........",
    "......08780........08780........",
    "......08780........08780........",
    "...00000000000000000000000000...",
    "...0EEEEEEEEEEEEEEEEEEEEEEEE0...",
    "...0E666666666666666666666660...",
    "...0E6666F6666666666666666660...",
    "...0E66FFFFFF6669696969696960...",
    "...0E6666F6666666999666999660...",
    "...0E6666F6FF6669999969999960...",
    "...0E666FFF66F666999666999660...",
    "...0E66F6F6666F69696969696960...",
    "...0E66F6F6666F66666666666660...",
    "...0E66F6F666F666666600666660...",
    "...0E666F666F6666666000066660...",
    "...0E666666666666666000066660...",
    "...0E666666666666666600666660...",
    "...0E666666666666666600666660...",
    "...0E666666666666666666666660...",
    "...06666666666666666666666660...",
    "...00000000000000000000000000...",
    "................................",
    "................................",
]

def icon_bytes() -> bytes:
    size = 32
    rows = [row.ljust(size, ".")[:size] for row in ROWS]
    assert len(rows) == size
    xor = bytearray()
    mask = bytearray()
    for row in reversed(rows):  # bitmaps are stored bottom-up
        indices = [0 if c == "." else int(c, 16) for c in row]
        for x in range(0, size, 2):
            xor.append((indices[x] << 4) | indices[x + 1])
        bits = 0
        for c in row:
            bits = (bits << 1) | (1 if c == "." else 0)
        mask += bits.to_bytes(4, "big")
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for b, g, r in PALETTE)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, len(xor) + len(mask),
                         0, 0, 16, 0)
    image = header + palette + bytes(xor) + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image

def main() -> None:
    target = pathlib.Path(__file__).resolve().parent.parent / "resources" / "zelmarquintos.ico"
    target.write_bytes(icon_bytes())
    print(target.name, target.stat().st_size, "bytes")

if __name__ == "__main__":
    main()
