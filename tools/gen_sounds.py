#!/usr/bin/env python3
"""Writes the game's sound clips into assets/sounds/ as small WAV files.

Everything is synthesised here (tones, noise, envelopes), seeded, so running it again gives the
same bytes. Effects are 16-bit mono at 22050 Hz; the long ones (music, countdown, applause) are
8-bit at a lower rate to stay small. Run tools/gen_catalog.py afterwards.
"""
import math
import pathlib
import random
import struct
import wave

OUT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "sounds"
TAU = 2 * math.pi


# ---- building blocks ---------------------------------------------------------------------------

def silence(seconds, rate):
    return [0.0] * int(seconds * rate)


def tone(freq, seconds, rate, shape="sine", phase=0.0):
    out = []
    for i in range(int(seconds * rate)):
        p = (phase + freq * i / rate) % 1.0
        if shape == "sine":
            v = math.sin(TAU * p)
        elif shape == "square":
            v = 1.0 if p < 0.5 else -1.0
        elif shape == "saw":
            v = 2.0 * p - 1.0
        else:  # triangle
            v = 4.0 * abs(p - 0.5) - 1.0
        out.append(v)
    return out


def sweep(f0, f1, seconds, rate, shape="sine"):
    out, phase = [], 0.0
    n = int(seconds * rate)
    for i in range(n):
        f = f0 + (f1 - f0) * i / max(1, n - 1)
        phase = (phase + f / rate) % 1.0
        if shape == "square":
            out.append(1.0 if phase < 0.5 else -1.0)
        elif shape == "saw":
            out.append(2.0 * phase - 1.0)
        else:
            out.append(math.sin(TAU * phase))
    return out


def noise(seconds, rate, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(seconds * rate))]


def envelope(samples, rate, attack=0.005, decay=None, release=0.02):
    """Linear attack, optional exponential decay (time constant), linear release at the end."""
    n = len(samples)
    out = []
    for i, v in enumerate(samples):
        t = i / rate
        g = min(1.0, t / attack) if attack > 0 else 1.0
        if decay:
            g *= math.exp(-t / decay)
        left = (n - 1 - i) / rate
        if release > 0 and left < release:
            g *= left / release
        out.append(v * g)
    return out


def lowpass(samples, rate, cutoff):
    a = 1.0 - math.exp(-TAU * cutoff / rate)
    y, out = 0.0, []
    for v in samples:
        y += a * (v - y)
        out.append(y)
    return out


def bandpass_sweep(samples, rate, f0, f1, q=4.0):
    """State-variable band-pass whose centre moves from f0 to f1."""
    low = band = 0.0
    out, n = [], len(samples)
    for i, v in enumerate(samples):
        f = f0 + (f1 - f0) * i / max(1, n - 1)
        k = 2.0 * math.sin(math.pi * min(f, rate / 6) / rate)
        low += k * band
        high = v - low - band / q
        band += k * high
        out.append(band)
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def at(samples, offset_s, rate, total=None):
    pad = [0.0] * int(offset_s * rate)
    out = pad + samples
    if total is not None:
        out = (out + [0.0] * int(total * rate))[: int(total * rate)]
    return out


def gain(samples, g):
    return [v * g for v in samples]


def normalise(samples, peak=0.85):
    m = max(1e-9, max(abs(v) for v in samples))
    return [v * peak / m for v in samples]


def write(name, samples, rate, bits=16):
    OUT.mkdir(parents=True, exist_ok=True)
    path = OUT / f"{name}.wav"
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(bits // 8)
        w.setframerate(rate)
        if bits == 16:
            data = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767)) for v in samples)
        else:
            data = bytes(int((max(-1.0, min(1.0, v)) * 0.5 + 0.5) * 255) for v in samples)
        w.writeframes(data)
    return path


def note(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


# ---- the clips ---------------------------------------------------------------------------------

R = 22050


def coins():
    a = envelope(tone(988, 0.08, R, "square"), R, release=0.005)
    b = envelope(tone(1319, 0.3, R, "square"), R, decay=0.1)
    return normalise(gain(a + b, 0.5), 0.6)


def chest_open(rng):
    click = envelope(lowpass(noise(0.04, R, rng), R, 3000), R, decay=0.01)
    chime = mix(envelope(tone(1047, 0.4, R), R, decay=0.15), at(envelope(tone(1568, 0.35, R), R, decay=0.12), 0.06, R))
    return normalise(mix(click, chime))


def crash_metal(rng):
    burst = envelope(noise(0.7, R, rng), R, decay=0.08)
    ring = mix(*[envelope(tone(f, 0.7, R), R, decay=0.25) for f in (523, 1371, 2217, 3119)])
    return normalise(mix(burst, gain(ring, 0.4)))


def paper_stack(rng):
    thump = lowpass(envelope(noise(0.3, R, rng), R, attack=0.01, decay=0.06), R, 900)
    return normalise(thump, 0.7)


def speed():
    return normalise(envelope(sweep(300, 1400, 0.5, R, "saw"), R, decay=0.3), 0.5)


def boost(rng):
    body = envelope(noise(0.8, R, rng), R, attack=0.15, release=0.3)
    return normalise(bandpass_sweep(body, R, 300, 3000), 0.8)


def countdown():
    r = 16000
    beeps = [envelope(tone(660, 0.18, r, "triangle"), r, release=0.03) for _ in range(3)]
    final = envelope(tone(1320, 0.45, r, "triangle"), r, release=0.1)
    track = mix(*(at(b, i * 1.0, r) for i, b in enumerate(beeps)), at(final, 3.0, r))
    return normalise(track, 0.7), r


def applause(rng):
    r = 11025
    seconds = 2.2
    bed = lowpass(noise(seconds, r, rng), r, 2500)
    claps = [0.0] * int(seconds * r)
    for _ in range(140):
        start = int(rng.uniform(0, seconds - 0.05) * r)
        for j, v in enumerate(envelope(noise(0.03, r, rng), r, attack=0.001, decay=0.006)):
            claps[start + j] += v
    swell = [min(1.0, i / (0.3 * r)) * min(1.0, (len(claps) - i) / (0.8 * r)) for i in range(len(claps))]
    return normalise([(0.3 * a + b) * s for a, b, s in zip(bed, claps, swell)], 0.8), r


def cash_register(rng):
    click = envelope(lowpass(noise(0.05, R, rng), R, 4000), R, decay=0.01)
    bell = mix(*[envelope(tone(f, 0.8, R), R, decay=d) for f, d in ((2093, 0.3), (2637, 0.25), (4186, 0.15))])
    return normalise(mix(click, at(bell, 0.05, R)))


def open_gold_box():
    parts = [at(envelope(tone(note(m), 0.5, R, "triangle"), R, decay=0.2), i * 0.1, R)
             for i, m in enumerate((72, 76, 79, 84))]
    sparkle = at(envelope(tone(note(96), 0.4, R), R, decay=0.1), 0.45, R)
    return normalise(mix(*parts, gain(sparkle, 0.3)))


def lose():
    parts = [at(envelope(sweep(note(m), note(m) * 0.97, 0.35, R, "saw"), R, release=0.05), i * 0.3, R)
             for i, m in enumerate((67, 66, 65))]
    last = at(envelope(sweep(note(64), note(62), 0.6, R, "saw"), R, release=0.2), 0.9, R)
    return normalise(lowpass(mix(*parts, last), R, 1800), 0.7)


def popup():
    return normalise(envelope(sweep(600, 1200, 0.12, R), R, release=0.03), 0.6)


def engine_loop():
    # Whole cycles of every partial in exactly one second, so the loop has no seam.
    seconds = 1.0
    body = mix(gain(tone(55, seconds, R, "saw"), 0.6), gain(tone(110, seconds, R, "square"), 0.2),
               gain(tone(165, seconds, R, "saw"), 0.2))
    wobble = [1.0 + 0.15 * math.sin(TAU * 8 * i / R) for i in range(len(body))]
    return normalise(lowpass([a * b for a, b in zip(body, wobble)], R, 900), 0.6)


def engine_rev(f0, f1, seconds):
    return normalise(lowpass(envelope(sweep(f0, f1, seconds, R, "saw"), R, attack=0.02, release=0.1), R, 1200), 0.6)


def music_loop():
    """Four bars of I-vi-IV-V at 120 bpm: bass, arpeggio and a light hi-hat; loops seamlessly."""
    r = 11025
    beat = 0.5
    bar = 4 * beat
    chords = [(48, 64, 67, 72), (45, 64, 69, 72), (41, 65, 69, 72), (43, 62, 67, 71)]
    rng = random.Random(7)
    total = int(4 * bar * r)
    track = [0.0] * total

    def add(samples, start_s, g):
        s = int(start_s * r)
        for j, v in enumerate(samples):
            if s + j < total:
                track[s + j] += v * g

    for b, (bass, *upper) in enumerate(chords):
        t0 = b * bar
        for k in range(4):
            add(envelope(tone(note(bass), beat * 0.9, r, "triangle"), r, release=0.05), t0 + k * beat, 0.5)
        for k in range(8):
            m = upper[k % 3] + (12 if k >= 6 else 0)
            add(envelope(tone(note(m), beat * 0.45, r, "square"), r, decay=0.12, release=0.02), t0 + k * beat / 2, 0.12)
        for k in range(8):
            add(envelope(noise(0.04, r, rng), r, attack=0.001, decay=0.01), t0 + k * beat / 2 + beat / 4, 0.15)
    return normalise(lowpass(track, r, 3500), 0.7), r


def main():
    rng = random.Random(2024)
    clips = {
        "CoinsSFX": (coins(), R),
        "ChestOpen": (chest_open(rng), R),
        "crash-metal": (crash_metal(rng), R),
        "magazine-stack-set-down-carpet-SBA": (paper_stack(rng), R),
        "speed": (speed(), R),
        "boost-SBA": (boost(rng), R),
        "Cash Register": (cash_register(rng), R),
        "openGoldBox": (open_gold_box(), R),
        "lose": (lose(), R),
        "popup": (popup(), R),
        "moto_engine_loop": (engine_loop(), R),
        "moto_pull_away": (engine_rev(40, 110, 0.8), R),
        "moto_stopping": (engine_rev(110, 35, 0.8), R),
    }
    written = [write(name, s, r) for name, (s, r) in clips.items()]
    for name, (s, r) in {"game-start-countdown-SBA": countdown(), "applause-group-SBA": applause(rng),
                         "bgm_main": music_loop()}.items():
        written.append(write(name, s, r, bits=8))
    total = 0
    for p in written:
        size = p.stat().st_size
        total += size
        if size >= 100 * 1024:
            raise SystemExit(f"{p.name} is {size} bytes; keep each clip under 100 KB")
    if total >= 2 * 1024 * 1024:
        raise SystemExit(f"the clips total {total} bytes; keep them under 2 MB")
    print(f"{len(written)} clips, {total // 1024} KB in {OUT}")


if __name__ == "__main__":
    main()
