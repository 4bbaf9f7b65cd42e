#!/usr/bin/env python3
"""Writes the packet scramble table: 65,536 16-bit entries, little-endian, 131,072 bytes.

The entries come from SplitMix64 with a fixed seed, so the same file is made every time.
Both ends of a connection must hold the same table; the client and the test peers load it.
Usage: scripts/make_scramble_table.py [output]   (default: data/scramble.tbl)
"""
import os
import struct
import sys

SEED = 0x4B51_5343_5241_4D42
MASK = (1 << 64) - 1


def splitmix64(state):
    state = (state + 0x9E3779B97F4A7C15) & MASK
    z = state
    z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
    z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
    return state, z ^ (z >> 31)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "scramble.tbl")
    state = SEED
    entries = []
    for _ in range(65536):
        state, value = splitmix64(state)
        entries.append(value >> 48)
    with open(output, "wb") as f:
        f.write(struct.pack("<65536H", *entries))


if __name__ == "__main__":
    main()
