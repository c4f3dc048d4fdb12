"""Writes small files of the formats for which there is no encoder at hand.

    handmade.py FOLDER

Each module is called "Tune", and holds one looped period of a sine for 64 rows of 0.12 s: 8363 / 32 = 261 Hz.
"""
import math
import pathlib
import sys
from struct import pack

SINE = [round(100 * math.sin(i * math.pi / 16)) for i in range(32)]
SIGNED = pack("32b", *SINE)


def it():
    head = pack("<4s28s8H6B10x64s64s", b"IMPM", b"Tune", 2, 0, 1, 1, 0x214, 0x214, 1, 0, 128, 48, 6, 125, 128, 0,
                b"\x20" * 64, b"\x40" * 64) + pack("<2B2I", 0, 255, 202, 314)
    sample = pack("<4s13x3B26x2B4I8xI4x", b"IMPS", 64, 0x11, 64, 1, 0, 32, 0, 32, 8363, 282)
    rows = b"\x81\3\x3C\1" + bytes(64)
    return head + sample + SIGNED + pack("<2H4x", len(rows), 64) + rows


def s3m():
    head = pack("<28s2B2x6H4s4B12x32s2B2H", b"Tune", 0x1A, 16, 2, 1, 1, 0, 0x1320, 1, b"SCRM", 64, 6, 125, 48,
                b"\0" + b"\xFF" * 31, 0, 255, 7, 14)
    sample = pack("<B13xH3IB2xBI40x4s", 1, 12, 32, 0, 32, 64, 1, 8363, b"SCRS")
    rows = b"\x20\x40\1" + bytes(64)
    return head.ljust(112, b"\0") + sample + SIGNED + pack("<H", len(rows) + 2) + rows


def xm():
    head = pack("<17s20sB20xHI8H256x", b"Extended Module: ", b"Tune", 0x1A, 0x104, 276, 1, 0, 2, 1, 1, 1, 6, 125)
    rows = b"\x83\x31\1" + b"\x80" * 127
    instrument = pack("<I23xHI230x3I4B24x", 263, 1, 40, 32, 0, 32, 64, 0, 1, 128)
    deltas = bytes(b - a & 255 for a, b in zip([0] + SINE, SINE))
    return head + pack("<IB2H", 9, 0, 64, len(rows)) + rows + instrument + deltas


def umx():
    """A package with one name, one class and one object, which holds the IT module."""
    def index(number):
        return bytes([0x40 | number & 63, number >> 6])

    music = bytes(2) + index(len(it())) + it()
    tables = b"Music" + bytes(5 + 7) + b"\x81" + bytes(10) + index(len(music)) + index(68)
    return pack("<I2H7I", 0x9E2A83C1, 61, 0, 0, 1, 36, 1, 53, 1, 46) + tables + music


def mo3():
    """The song is packed as nothing but literal bytes, eight to each control byte."""
    song = b"Tune\0\0" + pack("<B6H2BI3B64s64s272x", 1, 1, 0, 1, 1, 0, 1, 6, 125, 0x100, 128, 128, 0, b"\x40", b"\x80")
    song += pack("<B2HI6B", 0, 0, 64, 6, 0x12, 1, 60, 2, 0, 0)
    song += pack("<xIxBH3IH4xB14x", 8363, 64, 0xFFFF, 32, 0, 32, 0x10, 64)
    literals = b"".join(b"\0" + song[at : at + 8] for at in range(1, len(song), 8))
    return pack("<3sxI", b"MO3", len(song)) + song[:1] + literals + SIGNED


def mp1():
    """375 frames of 384 samples at 48 kHz, with eight-bit samples of 261 Hz in the lowest sub-band."""
    def frame(number):
        band = [127 + round(100 * math.sin(2 * math.pi * 261 * 32 * (12 * number + i) / 48000)) for i in range(12)]
        bits = "0111" + "0000" * 31 + f"{6:06b}" + "".join(f"{value:08b}" for value in band) + "00"
        return (b"\xFF\xFF\x44\xC0" + int(bits, 2).to_bytes(len(bits) // 8, "big")).ljust(128, b"\0")

    return b"".join(map(frame, range(375)))


def ape():
    """Three frames of a second, each flagged as silent: sound would need a real encoder."""
    frame = pack("<2I8x", 1 << 31, 3)
    head = pack("<4sH2x7I16x2H3I2HI", b"MAC ", 3990, 52, 24, 12, 0, 48, 0, 0, 1000, 0, 44100, 44100, 3, 16, 2, 44100)
    return head + pack("<3I", 88, 104, 120) + 3 * frame


for make in it, s3m, xm, umx, mo3, mp1, ape:
    pathlib.Path(sys.argv[1], "tune." + make.__name__).write_bytes(make())
