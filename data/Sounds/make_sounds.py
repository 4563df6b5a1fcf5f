#!/usr/bin/env python3
# Writes prchange.wav, the test sound of the configuration dialog: a
# two-tone chime, 16-bit mono PCM at 22050 Hz, 0.5 s. Deterministic, so a
# rerun leaves the file byte for byte as it was.
import math
import os
import struct
import wave

RATE = 22050


def tone(freq, seconds, volume=0.45):
    count = int(RATE * seconds)
    out = []
    for i in range(count):
        t = i / RATE
        envelope = min(1.0, i / 200) * math.exp(-4.0 * t)
        out.append(int(32767 * volume * envelope * math.sin(2 * math.pi * freq * t)))
    return out


samples = tone(880.0, 0.22) + tone(660.0, 0.28)
path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "prchange.wav")
with wave.open(path, "wb") as out:
    out.setnchannels(1)
    out.setsampwidth(2)
    out.setframerate(RATE)
    out.writeframes(b"".join(struct.pack("<h", s) for s in samples))
