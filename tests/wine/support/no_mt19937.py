"""no_mt19937.py <shipped exe> <test build exe>: the shipped program holds no MT19937.

The twist matrix 0x9908B0DF and the seeding multiplier 0x6C078965 appear in any code that
regenerates or seeds an MT19937, as immediates or in a constant pool. The test build of the
program, which has one, must show them, so that the check cannot go blind unnoticed.
"""
import struct
import sys

CONSTANTS = {"twist matrix": 0x9908B0DF, "seeding multiplier": 0x6C078965}


def found(path):
    with open(path, "rb") as f:
        data = f.read()
    return {name for name, value in CONSTANTS.items() if struct.pack("<I", value) in data}


shipped, test_build = sys.argv[1], sys.argv[2]
ok = True
if found(shipped):
    print("%s holds the MT19937 %s" % (shipped, ", ".join(sorted(found(shipped)))))
    ok = False
if found(test_build) != set(CONSTANTS):
    print("%s should hold every MT19937 constant; the check no longer sees them" % test_build)
    ok = False
sys.exit(0 if ok else 1)
