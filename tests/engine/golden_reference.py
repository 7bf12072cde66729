#!/usr/bin/env python3
"""Derives the expected values of golden_test.cpp without the engine's code.

The random source is CPython's own Mersenne Twister, loaded with the state of the reference
single-integer seeding; the random method and the rearrange method are written out from their
description. Run it to print the values the test pins.
"""

import random

DIGITS = "1234567890"
SMALL = "abcdefghijklmnopqrstuvwxyz"
BIG = SMALL.upper()
HAL_SIG = "!$%&'()=~|{`+*}_?><-^"
HAL_KANA = "".join(chr(c) for c in range(0xFF71, 0xFF9D)) + "\uFF66\uFF9D"


def generator(seed):
    state = [seed & 0xFFFFFFFF]
    for i in range(1, 624):
        previous = state[-1]
        state.append((1812433253 * (previous ^ (previous >> 30)) + i) & 0xFFFFFFFF)
    source = random.Random()
    source.setstate((3, tuple(state) + (624,), None))
    return lambda: source.getrandbits(32)


def random_password(draw, classes, bounds, pattern=None):
    """classes: (characters, frequency) of the checked classes in class order."""
    total = sum(f for _, f in classes) & 0xFFFFFFFF
    if pattern is not None:  # the form correction, then the clamp
        bounds = (len(pattern), len(pattern))
    bounds = [min(max(b, 1), 99) for b in bounds]
    lo, hi = min(bounds), max(bounds)
    length = lo + draw() % (hi - lo + 1)
    buffer = [None] * 1000  # None: a zero unit
    for p in range(length):
        for index, (characters, frequency) in enumerate(classes):
            if index > 0 and total != 0:
                if ((frequency - 1) & 0xFFFFFFFF) < draw() % total:
                    continue
            if characters:
                buffer[p] = characters[draw() % len(characters)]
    if pattern is not None:
        for i, c in enumerate(pattern):
            if c != "*":
                buffer[i] = c
    end = buffer.index(None)
    return buffer[:end] if isinstance(classes[0][0], list) else "".join(buffer[:end])


def rearranged(draw, pool):
    pool = list(pool)
    out = []
    while pool:
        out.append(pool.pop(draw() % len(pool)))
    return "".join(out)


def units(text):
    return " ".join("%04X" % ord(c) for c in text)


def main():
    draw = generator(5489)
    print("G1", random_password(draw, [(DIGITS, 3)], (8, 8)))

    draw = generator(1234)
    classes = [(SMALL, 3), (BIG, 3), (DIGITS, 3)]
    print("G2", random_password(draw, classes, (12, 4)), random_password(draw, classes, (12, 4)))

    draw = generator(42)
    fixed = [
        "".join(chr(c) for c in range(0xFF41, 0xFF5B)),
        "".join(chr(c) for c in range(0xFF21, 0xFF3B)),
        "".join(chr(c) for c in range(0xFF11, 0xFF1A)) + "\uFF10",
    ]
    classes = [(fixed[0], 1), (fixed[1], 5), (fixed[2], 2), (SMALL, 4), (HAL_KANA, 3), ("xy", 1)]
    print("G3", units(random_password(draw, classes, (10, 10), "Ab*\uFF0A**")))

    draw = generator(7)
    print("G4", rearranged(draw, DIGITS + "xy"), rearranged(draw, DIGITS + "xy"))

    draw = generator(99)
    kana_bytes = bytes(range(0xB1, 0xDD)) + b"\xA6\xDD"
    pool = [(HAL_SIG.encode(), 2), (kana_bytes, 3), (b"\x82\xA0", 4)]
    text = random_password(draw, [(list(c), f) for c, f in pool], (6, 6), None)
    print("G5", "".join("\\x%02X" % b for b in text))

    draw = generator(2025)
    classes = [("\u3042\u3044", 3), (DIGITS, 3)]
    lines = [random_password(draw, classes, (5, 5)) for _ in range(3)]
    print("G6", repr(b"".join(line.encode("cp932") + b"\r\n" for line in lines)))


if __name__ == "__main__":
    main()
