#!/usr/bin/env python3
"""Writes the few seconds of music that Ovra holds ready at its first start, as a WAV file.

A rising D major ninth on a bell-like electric piano, over a soft bass note, with a little echo.
"""

import array
import math
import sys
import wave

RATE = 44100
SECONDS = 6.0
FADE_SECONDS = 1.0
PEAK = 0.7

# Start in seconds, MIDI note, loudness, position from left (0) to right (1).
NOTES = [
    (0.05, 38, 0.9, 0.50),
    (0.05, 50, 0.6, 0.45),
    (0.30, 57, 0.6, 0.35),
    (0.55, 64, 0.6, 0.60),
    (0.80, 66, 0.6, 0.30),
    (1.05, 69, 0.6, 0.70),
    (1.55, 76, 0.7, 0.40),
    (1.80, 73, 0.5, 0.65),
    (2.30, 50, 0.7, 0.50),
    (2.32, 62, 0.4, 0.35),
    (2.34, 69, 0.4, 0.60),
    (2.36, 74, 0.6, 0.45),
    (2.38, 78, 0.5, 0.55),
]


def add_note(left, right, start, note, loudness, position):
    """One frequency-modulated tone whose brightness dies away faster than its level."""
    step = 2 * math.pi * 440 * 2 ** ((note - 69) / 12) / RATE
    left_gain = loudness * math.cos(position * math.pi / 2)
    right_gain = loudness * math.sin(position * math.pi / 2)
    first = int(start * RATE)
    for frame in range(len(left) - first):
        time = frame / RATE
        phase = frame * step
        level = min(time / 0.006, 1.0) * math.exp(-1.3 * time)
        sample = level * math.sin(phase + 1.1 * math.exp(-4 * time) * math.sin(phase))
        left[first + frame] += sample * left_gain
        right[first + frame] += sample * right_gain


def add_echo(left, right):
    """Each side repeats on the other, one and a half beats later."""
    delay = int(0.375 * RATE)
    for frame in range(delay, len(left)):
        left[frame] += 0.25 * right[frame - delay]
        right[frame] += 0.25 * left[frame - delay]


def main(path):
    frames = int(SECONDS * RATE)
    left, right = [0.0] * frames, [0.0] * frames
    for note in NOTES:
        add_note(left, right, *note)
    add_echo(left, right)

    scale = PEAK * 32767 / max(map(abs, left + right))
    samples = array.array("h")
    for frame in range(frames):
        gain = scale * min((frames - frame) / (FADE_SECONDS * RATE), 1.0)
        samples.extend((round(left[frame] * gain), round(right[frame] * gain)))

    with wave.open(path, "wb") as output:
        output.setparams((2, 2, RATE, frames, "NONE", ""))
        output.writeframes(samples.tobytes())


if __name__ == "__main__":
    main(sys.argv[1])
