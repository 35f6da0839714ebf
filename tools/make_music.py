#!/usr/bin/python3
"""The game's music: each piece is written here as notes, saved as a MIDI file and rendered
with fluidsynth through the General MIDI soundfont.

    make_music.py OUT_DIR SOUNDFONT [name ...]
"""
import os
import struct
import subprocess
import sys
import tempfile
import wave

import numpy as np

from synth import encode_ogg, to_loudness, write_wav

# Every piece is made this loud (integrated, LUFS); the game's mix sets the music against the rest.
MUSIC_LUFS = -20.0
CEILING_DB = -2.0

# General MIDI programs we use
CELESTA, MUSIC_BOX, HARP, PIANO = 8, 10, 46, 0
STRINGS, SLOW_STRINGS, TREMOLO, PIZZ, CELLO, VIOLIN = 48, 49, 44, 45, 42, 40
TIMPANI, FRENCH_HORN, TUBA, PAD, CHOIR = 47, 60, 58, 89, 52

NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def n(name):
    """'C4' -> 60, 'F#3' -> 54, 'Bb2' -> 46."""
    i = 1
    pitch = NOTE[name[0]]
    while name[i] in "#b":
        pitch += 1 if name[i] == "#" else -1
        i += 1
    return 12 * (int(name[i:]) + 1) + pitch


CHORDS = {"": [0, 4, 7], "m": [0, 3, 7], "7": [0, 4, 7, 10], "m7": [0, 3, 7, 10],
          "maj7": [0, 4, 7, 11], "sus4": [0, 5, 7], "dim": [0, 3, 6], "add9": [0, 4, 7, 14]}


def chord(symbol, octave=3):
    """'Dm' -> the notes of D minor with its root in `octave`."""
    root = symbol[0] + (symbol[1] if len(symbol) > 1 and symbol[1] in "#b" else "")
    kind = symbol[len(root):]
    base = n(root + str(octave))
    return [base + k for k in CHORDS[kind]]


class Song:
    """Notes on channels, in beats; written out as a type-0 MIDI file."""

    def __init__(self, bpm):
        self.bpm = bpm
        self.events = []          # (beat, order, bytes)
        self.channels = {}

    def instrument(self, channel, program, volume=100, pan=64):
        self.channels[channel] = program
        self.events.append((0, 0, bytes([0xC0 | channel, program])))
        self.events.append((0, 0, bytes([0xB0 | channel, 7, volume])))
        self.events.append((0, 0, bytes([0xB0 | channel, 10, pan])))

    def note(self, channel, pitch, start, length, velocity=80):
        self.events.append((start, 2, bytes([0x90 | channel, pitch, velocity])))
        self.events.append((start + length, 1, bytes([0x80 | channel, pitch, 0])))

    def notes(self, channel, pitches, start, length, velocity=80):
        for p in pitches:
            self.note(channel, p, start, length, velocity)

    def melody(self, channel, text, start, velocity=90, octave_shift=0):
        """'E5:1 D5:0.5 -:0.5 C5:2' (pitch:beats, '-' a rest); returns the beat after it."""
        beat = start
        for item in text.split():
            pitch, length = item.split(":")
            length = float(length)
            if pitch != "-":
                self.note(channel, n(pitch) + 12 * octave_shift, beat, length * 0.95, velocity)
            beat += length
        return beat

    def write(self, path, tpq=480):
        track = bytearray()
        tempo = int(60_000_000 / self.bpm)
        track += b"\x00\xff\x51\x03" + tempo.to_bytes(3, "big")
        last = 0
        for beat, _, data in sorted(self.events, key=lambda e: (e[0], e[1])):
            tick = int(round(beat * tpq))
            track += varlen(tick - last) + data
            last = tick
        track += b"\x00\xff\x2f\x00"
        with open(path, "wb") as f:
            f.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, tpq))
            f.write(b"MTrk" + struct.pack(">I", len(track)) + track)


def varlen(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


# --- the pieces ---------------------------------------------------------------------------

def suara_lagu_main_menu():
    """Menu song: a gentle lullaby in F major, 3/4 - celesta over harp and soft strings."""
    s = Song(84)
    s.instrument(0, CELESTA, 100, 60)
    s.instrument(1, HARP, 80, 74)
    s.instrument(2, SLOW_STRINGS, 58, 50)
    s.instrument(3, MUSIC_BOX, 70, 80)
    prog = ["F", "Dm", "Bb", "C", "F", "Am", "Bb", "C", "Dm", "Bb", "F", "C", "Bb", "C", "F", "F"]
    tune_a = ("C5:1 A4:1 F4:1 D5:2 C5:1 Bb4:1 D5:1 F5:1 E5:2 C5:1 "
              "A4:1 C5:1 F5:1 E5:1 D5:1 C5:1 D5:2 Bb4:1 C5:3 ")
    tune_b = ("D5:1 F5:1 A5:1 G5:2 F5:1 F5:1 D5:1 C5:1 C5:2 G4:1 "
              "D5:1 C5:1 Bb4:1 E5:1 D5:1 C5:1 F5:3 F5:3")
    beat = 0.0
    for rep in range(3):
        for i, c in enumerate(prog):
            b0 = beat + 3 * i
            notes = chord(c, 3)
            arp = [notes[0], notes[1] + 12, notes[2] + 12]
            for k, p in enumerate(arp):
                s.note(1, p, b0 + k, 2.5, 62)
            s.note(1, notes[0] - 12, b0, 3, 58)
            s.notes(2, [p + 12 for p in notes], b0, 3, 48)
        # the middle verse moves the tune to the music box
        channel = 3 if rep == 1 else 0
        s.melody(channel, tune_a + tune_b, beat, 84 if rep != 1 else 72)
        beat += 3 * len(prog)
    s.notes(2, [n("F3"), n("A3"), n("C4"), n("F4")], beat, 6, 50)
    s.note(1, n("F2"), beat, 6, 60)
    s.note(0, n("F5"), beat, 5, 70)
    return s, beat + 8


def musik_sedih_1():
    """Sad piece 1 (the ending): piano in A minor over slow strings."""
    s = Song(64)
    s.instrument(0, PIANO, 100, 64)
    s.instrument(1, SLOW_STRINGS, 70, 64)
    s.instrument(2, CELLO, 70, 48)
    prog = ["Am", "F", "C", "G", "Am", "Dm", "E", "Am",
            "F", "G", "Em", "Am", "Dm", "Am", "E", "Am"]
    tune = ("E5:1.5 D5:0.5 C5:1 B4:1 A4:2 C5:1 F5:1 E5:1.5 D5:0.5 C5:1 G4:1 D5:2 B4:2 "
            "C5:1.5 B4:0.5 A4:1 E5:1 F5:2 E5:1 D5:1 E5:1 D5:1 B4:1 G#4:1 A4:4 "
            "A4:1 C5:1 F5:1.5 E5:0.5 D5:1 E5:1 G5:2 G4:1 B4:1 E5:1 D5:1 C5:1 B4:1 A4:2 "
            "F4:1 A4:1 D5:1 F5:1 E5:1 C5:1 A4:1 C5:1 B4:1 G#4:1 E4:1 B4:1 A4:4")
    for i, c in enumerate(prog):
        b0 = 4 * i
        notes = chord(c, 3)
        patt = [notes[0] - 12, notes[2], notes[1] + 12, notes[2]]
        for k, p in enumerate(patt * 2):
            s.note(0, p, b0 + k * 0.5, 0.9, 52)
        s.notes(1, [p + 12 for p in notes], b0, 4, 56)
        s.note(2, notes[0] - 12, b0, 4, 62)
    s.melody(0, tune, 0, 82)
    end = 4 * len(prog)
    s.notes(1, chord("Am", 3), end, 6, 50)
    s.notes(0, [n("A2"), n("E3"), n("A3"), n("C4"), n("E4")], end, 6, 55)
    return s, end + 8


def musik_sedih_2():
    """Sad piece 2 (Daddy's last talks): a cello line in D minor with strings and harp."""
    s = Song(58)
    s.instrument(0, CELLO, 105, 56)
    s.instrument(1, STRINGS, 62, 70)
    s.instrument(2, HARP, 66, 80)
    prog = ["Dm", "Bb", "Gm", "A", "Dm", "Gm", "C", "F",
            "Bb", "Gm", "Dm", "A", "Bb", "Gm", "A", "Dm"]
    tune = ("A3:2 D4:1 E4:1 F4:3 E4:1 D4:2 Bb3:2 C#4:2 E4:2 "
            "F4:2 E4:1 D4:1 Bb3:3 D4:1 G4:2 E4:2 F4:4 "
            "D4:2 F4:1 Bb4:1 A4:3 G4:1 F4:2 A3:2 E4:2 C#4:2 "
            "D4:2 F4:1 G4:1 D4:3 Bb3:1 A3:2 C#4:1 E4:1 D4:4")
    for i, c in enumerate(prog):
        b0 = 4 * i
        notes = chord(c, 3)
        s.notes(1, [p + 12 for p in notes], b0, 4, 52)
        for k, p in enumerate([notes[0], notes[1] + 12, notes[2] + 12, notes[0] + 24]):
            s.note(2, p, b0 + k, 3, 50)
    s.melody(0, tune, 0, 92)
    end = 4 * len(prog)
    s.notes(1, [n("D4"), n("F4"), n("A4")], end, 6, 48)
    s.note(0, n("D3"), end, 6, 80)
    return s, end + 8


def musik_tegang_1():
    """Tense music: a throbbing C minor ostinato, timpani, trembling high strings, horn calls."""
    s = Song(96)
    s.instrument(0, STRINGS, 100, 50)
    s.instrument(1, TREMOLO, 64, 80)
    s.instrument(2, TIMPANI, 92, 64)
    s.instrument(3, FRENCH_HORN, 84, 60)
    s.instrument(4, PIZZ, 74, 40)
    bars = 24
    roots = ["C2", "C2", "Db2", "C2", "Ab1", "Ab1", "G1", "G1"]
    for bar in range(bars):
        b0 = 4 * bar
        root = n(roots[bar % 8])
        for k in range(8):
            vel = 82 if k % 2 == 0 else 64
            s.note(0, root + (12 if k in (3, 6) else 0), b0 + k * 0.5, 0.35, vel)
        if bar % 2 == 0:
            s.note(2, n("C2") if root % 12 == 0 else root + 12, b0, 1, 92)
            s.note(2, n("G1"), b0 + 2.5, 0.5, 70)
        if bar >= 4:
            hi = [n("G5"), n("Ab5")] if bar % 8 < 4 else [n("F5"), n("G5")]
            s.notes(1, hi, b0, 4, 46 + min(30, 2 * (bar - 4)))
        if bar >= 8 and bar % 4 == 0:
            s.melody(3, "C4:1.5 Eb4:0.5 D4:1 Db4:1 C4:4", b0, 78)
        if bar >= 12:
            for k in (0.75, 2.75):
                s.note(4, root + 36, b0 + k, 0.3, 60)
    end = 4 * bars
    s.note(2, n("C2"), end, 2, 110)
    s.notes(0, [n("C2"), n("C3")], end, 3, 100)
    s.notes(3, [n("C3"), n("G3")], end, 3, 90)
    return s, end + 5


PIECES = {f.__name__: f for f in (suara_lagu_main_menu, musik_sedih_1, musik_sedih_2, musik_tegang_1)}


def render(song, length_beats, soundfont, out_ogg, quality=2):
    with tempfile.TemporaryDirectory() as tmp:
        mid = os.path.join(tmp, "song.mid")
        raw = os.path.join(tmp, "raw.wav")
        song.write(mid)
        subprocess.run(["fluidsynth", "-ni", "-q", "-g", "0.6", "-r", "44100", "-F", raw,
                        soundfont, mid], check=True, stdout=subprocess.DEVNULL)
        with wave.open(raw) as w:
            x = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").reshape(-1, 2) / 32768.0
        keep = int(length_beats * 60 / song.bpm * 44100)
        x = x[:keep].copy()
        tail = int(3.0 * 44100)
        x[-tail:] *= np.linspace(1, 0, tail)[:, None] ** 2
        x = to_loudness(x, MUSIC_LUFS, CEILING_DB)
        wav = os.path.join(tmp, "song.wav")
        write_wav(wav, x)
        encode_ogg(wav, out_ogg, quality)
    return len(x) / 44100


def main():
    out_dir, soundfont = sys.argv[1], sys.argv[2]
    os.makedirs(out_dir, exist_ok=True)
    for name in sys.argv[3:] or list(PIECES):
        song, beats = PIECES[name]()
        secs = render(song, beats, soundfont, os.path.join(out_dir, name + ".ogg"))
        print(f"{name}: {secs:.1f} s")


if __name__ == "__main__":
    main()
