#!/usr/bin/env python3
"""Synthesises the game's five sounds as 16-bit mono WAV files (python3 standard library only).

    python3 tools/soundgen/soundgen.py [output folder]   # default: assets/Resources/Audio

The output is deterministic: the same script writes the same bytes.
"""

import array
import math
import os
import sys
import wave

RATE = 22050
TABLE_SIZE = 4096
SINE = [math.sin(2 * math.pi * i / TABLE_SIZE) for i in range(TABLE_SIZE)]


def midi_hz(note):
    return 440.0 * 2 ** ((note - 69) / 12)


class Noise:
    """A small linear congruential generator, so the noise is the same on every run."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x3FFFFFFF - 1.0


# --- voices: each adds into `buf` starting at `start` (wrapping round when `wrap`) -------------

def add_tone(buf, start, seconds, hz, partials, amp, attack, decay, release=0.05, wrap=False):
    """Sum of sine partials [(multiple, weight)] with an attack, exponential decay and a release."""
    n = int(seconds * RATE)
    tail = int(release * RATE)
    size = len(buf)
    steps = [hz * m * TABLE_SIZE / RATE for m, _ in partials]
    weights = [w for _, w in partials]
    phases = [0.0] * len(partials)
    attack_n = max(1, int(attack * RATE))
    for i in range(n + tail):
        env = min(1.0, i / attack_n) * math.exp(-i / (decay * RATE))
        if i >= n:
            env *= 1.0 - (i - n) / tail
        s = 0.0
        for k in range(len(steps)):
            s += weights[k] * SINE[int(phases[k]) % TABLE_SIZE]
            phases[k] += steps[k]
        j = start + i
        if wrap:
            j %= size
        elif j >= size:
            break
        buf[j] += amp * env * s


def add_kick(buf, start, amp):
    phase = 0.0
    for i in range(int(0.18 * RATE)):
        t = i / RATE
        hz = 45 + 75 * math.exp(-t / 0.03)
        phase += hz * TABLE_SIZE / RATE
        buf[(start + i) % len(buf)] += amp * math.exp(-t / 0.06) * SINE[int(phase) % TABLE_SIZE]


def add_noise_hit(buf, start, amp, decay, noise, tone_hz=0.0, bright=True):
    previous = 0.0
    phase = 0.0
    for i in range(int(decay * 5 * RATE)):
        raw = noise.next()
        s = raw - previous if bright else (raw + previous) * 0.5  # crude high / low pass
        previous = raw
        if tone_hz:
            phase += tone_hz * TABLE_SIZE / RATE
            s = 0.6 * s + 0.5 * SINE[int(phase) % TABLE_SIZE]
        buf[(start + i) % len(buf)] += amp * math.exp(-i / (decay * RATE)) * s


# --- background music: 16 bars at 120 beats a minute, a seamless loop -------------------------

BEAT = 0.5
CHORDS = {  # root (bass octave) and triad (pad octave)
    "C": (36, [60, 64, 67]), "G": (43, [59, 62, 67]), "Am": (45, [57, 60, 64]), "F": (41, [57, 60, 65]),
    "Em": (40, [59, 64, 67]), "Dm": (38, [57, 62, 65]),
}
PROGRESSION = ["C", "G", "Am", "F", "C", "G", "F", "G", "Am", "Em", "F", "C", "Dm", "G", "C", "G"]
MELODY = [  # one bar per line: (midi note or None for a rest, beats)
    [(76, 1), (79, 1), (84, 1.5), (83, 0.5)],
    [(79, 1), (74, 1), (71, 1), (74, 1)],
    [(72, 1), (76, 1), (81, 1.5), (79, 0.5)],
    [(77, 1), (76, 1), (74, 2)],
    [(76, 0.5), (77, 0.5), (79, 1), (84, 1), (79, 1)],
    [(83, 1), (81, 0.5), (79, 0.5), (74, 2)],
    [(77, 1), (81, 1), (79, 1), (77, 1)],
    [(76, 1), (74, 1), (71, 1), (74, 1)],
    [(81, 1.5), (79, 0.5), (76, 1), (72, 1)],
    [(79, 1), (76, 1), (71, 2)],
    [(72, 1), (77, 1), (81, 1), (77, 1)],
    [(79, 3), (76, 1)],
    [(74, 1), (77, 1), (81, 1), (77, 1)],
    [(79, 1.5), (77, 0.5), (74, 1), (71, 1)],
    [(72, 1), (76, 1), (79, 1), (84, 1)],
    [(83, 1), (79, 1), (74, 1), (None, 1)],
]
BELL = [(1, 1.0), (2, 0.35), (3, 0.12), (4.01, 0.05)]
PAD = [(1, 1.0), (1.003, 0.8), (2, 0.15)]
BASS = [(1, 1.0), (2, 0.25), (3, 0.12)]


def background_music():
    bars = len(PROGRESSION)
    buf = [0.0] * int(bars * 4 * BEAT * RATE)
    noise = Noise(20240611)
    for bar, name in enumerate(PROGRESSION):
        bar_start = bar * 4 * BEAT
        root, triad = CHORDS[name]
        for note in triad:
            add_tone(buf, int(bar_start * RATE), 4 * BEAT, midi_hz(note), PAD, 0.045, 0.25, 3.0, 0.35, wrap=True)
        for half in range(2):
            add_tone(buf, int((bar_start + half * 2 * BEAT) * RATE), 2 * BEAT - 0.05, midi_hz(root), BASS, 0.22,
                     0.01, 0.6, 0.08, wrap=True)
        arpeggio = [triad[0] + 12, triad[1] + 12, triad[2] + 12, triad[1] + 12] * 2
        for step, note in enumerate(arpeggio):
            add_tone(buf, int((bar_start + step * BEAT / 2) * RATE), BEAT / 2, midi_hz(note), BELL, 0.035, 0.004,
                     0.12, 0.05, wrap=True)
        beat_time = bar_start
        for note, beats in MELODY[bar]:
            if note is not None:
                add_tone(buf, int(beat_time * RATE), beats * BEAT, midi_hz(note), BELL, 0.2, 0.006, 0.45, 0.12,
                         wrap=True)
            beat_time += beats * BEAT
        for beat in range(4):
            at = int((bar_start + beat * BEAT) * RATE)
            if beat % 2 == 0:
                add_kick(buf, at, 0.45)
            else:
                add_noise_hit(buf, at, 0.1, 0.05, noise, tone_hz=185.0, bright=False)
            add_noise_hit(buf, at + int(BEAT / 2 * RATE), 0.05, 0.012, noise)
    return buf


# --- effects --------------------------------------------------------------------------------

def ui_click():
    buf = [0.0] * int(0.07 * RATE)
    add_tone(buf, 0, 0.05, 1500.0, [(1, 1.0), (2.7, 0.3)], 0.6, 0.0005, 0.012, 0.01)
    add_noise_hit(buf, 0, 0.25, 0.002, Noise(7))
    return buf


def jump():
    seconds = 0.3
    buf = [0.0] * int(seconds * RATE)
    phase = 0.0
    for i in range(len(buf)):
        t = i / RATE
        hz = 280.0 * (760.0 / 280.0) ** (t / seconds)
        phase += hz * TABLE_SIZE / RATE
        p = int(phase)
        s = SINE[p % TABLE_SIZE] + SINE[(3 * p) % TABLE_SIZE] / 3 + SINE[(5 * p) % TABLE_SIZE] / 8
        env = min(1.0, t / 0.005) * (1.0 - t / seconds) ** 1.5
        buf[i] = 0.45 * env * s
    return buf


def pick_up():
    buf = [0.0] * int(0.5 * RATE)
    add_tone(buf, 0, 0.08, midi_hz(83), BELL, 0.35, 0.002, 0.2, 0.02)
    add_tone(buf, int(0.08 * RATE), 0.35, midi_hz(88), BELL, 0.4, 0.002, 0.16, 0.05)
    return buf


def death():
    notes = [(67, 0.28), (66, 0.28), (65, 0.28), (64, 0.9)]
    buf = [0.0] * int((sum(d for _, d in notes) + 0.15) * RATE)
    start = 0
    for index, (note, seconds) in enumerate(notes):
        hz = midi_hz(note)
        phase = 0.0
        n = int(seconds * RATE)
        for i in range(n + int(0.08 * RATE)):
            t = i / RATE
            vibrato = 1.0 + (0.012 * math.sin(2 * math.pi * 5.5 * t) if index == len(notes) - 1 else 0.0)
            phase += hz * vibrato * TABLE_SIZE / RATE
            p = int(phase)
            s = sum(SINE[(k * p) % TABLE_SIZE] / (k * k ** 0.5) for k in range(1, 7))
            env = min(1.0, t / 0.02) * (math.exp(-t / 0.6) if i < n else math.exp(-t / 0.6) * (1 - (i - n) / (0.08 * RATE)))
            if start + i < len(buf):
                buf[start + i] += 0.35 * env * s
        start += n
    return buf


# --- output ---------------------------------------------------------------------------------

def write_wav(path, samples, peak=0.89):
    top = max(1e-9, max(abs(s) for s in samples))
    scale = peak / top * 32767
    pcm = array.array("h", (int(round(s * scale)) for s in samples))
    if sys.byteorder == "big":
        pcm.byteswap()
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(pcm.tobytes())
    print(f"{path}: {len(samples) / RATE:.2f} s, {os.path.getsize(path)} bytes")


SOUNDS = {  # file name -> (generator, peak level)
    "BGM.wav": (background_music, 0.8),
    "Death.wav": (death, 0.85),
    "UIClick.wav": (ui_click, 0.7),
    "Jump.wav": (jump, 0.75),
    "PickUp.wav": (pick_up, 0.8),
}


def main():
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "Resources", "Audio")
    os.makedirs(folder, exist_ok=True)
    for name, (make, peak) in SOUNDS.items():
        write_wav(os.path.join(folder, name), make(), peak)


if __name__ == "__main__":
    main()
