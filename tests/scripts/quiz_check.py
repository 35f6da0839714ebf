#!/usr/bin/python3
"""Listens to Daddy's five quiz sounds as committed and says what is wrong with them.

    quiz_check.py SOUNDS_DIR        prints one line per fault, exits 1 if there is any

What a listener hears, measured:
  - every call (each meow, quack, bark) and the jet and the bomb start within 10 ms;
  - the meows breathe (noise above 5 kHz, not a bare tone) and their pitch wavers from
    cycle to cycle, not only as a smooth vibrato;
  - the quacks keep their band above 3.4 kHz;
  - the jet's pitch drops as it passes (Doppler);
  - the bomb's blast punches between 200 and 800 Hz, not only in the low rumble.
"""
import os
import subprocess
import sys

import numpy as np

RATE = 44100
ONSET_MAX = 0.010


def read(path):
    raw = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-f", "f32le", "-ac", "1", "-ar", str(RATE), "-"],
                         check=True, capture_output=True).stdout
    return np.frombuffer(raw, dtype="<f4").astype(float)


def envelope(x, hop=0.0005, win=0.002):
    """RMS over `win` every `hop` seconds."""
    h, w = int(hop * RATE), int(win * RATE)
    n = max(0, (len(x) - w) // h)
    sq = np.concatenate([[0.0], np.cumsum(x * x)])
    starts = np.arange(n) * h
    return np.sqrt((sq[starts + w] - sq[starts]) / w), hop


def calls(x, gap=0.04, floor_db=-30.0):
    """(start, end) seconds of each call: stretches of the envelope above floor_db (re the
    clip's loudest point) with at least `gap` seconds below it between them."""
    env, hop = envelope(x)
    on = env > env.max() * 10 ** (floor_db / 20)
    out, start, quiet = [], None, 0
    for i, v in enumerate(on):
        if v:
            if start is None:
                start = i
            quiet = 0
        elif start is not None:
            quiet += 1
            if quiet * hop >= gap:
                out.append((start * hop, (i - quiet + 1) * hop))
                start = None
    if start is not None:
        out.append((start * hop, len(on) * hop))
    return [c for c in out if c[1] - c[0] > 0.03]


def onset(x, start):
    """Seconds from the call's start until its envelope is within 6 dB of the loudest it gets
    in its first 200 ms."""
    env, hop = envelope(x)
    a = int(start / hop)
    head = env[a:a + int(0.2 / hop)]
    reach = np.nonzero(head >= head.max() * 0.5)[0][0]
    return reach * hop


def band_db(x, lo, hi):
    power = np.abs(np.fft.rfft(x * np.hanning(len(x)))) ** 2
    f = np.fft.rfftfreq(len(x), 1 / RATE)
    return 10 * np.log10(power[(f >= lo) & (f < hi)].sum() + 1e-20)


def pitch_track(x, lo=250.0, hi=1400.0, frame=0.012, hop=0.002):
    """f0 by autocorrelation, frame by frame, with parabolic interpolation of the peak."""
    n, h = int(frame * RATE), int(hop * RATE)
    out = []
    for i in range(0, len(x) - n, h):
        seg = x[i:i + n] * np.hanning(n)
        ac = np.fft.irfft(np.abs(np.fft.rfft(seg, 2 * n)) ** 2)[:n]
        a, b = int(RATE / hi), int(RATE / lo)
        k = a + int(np.argmax(ac[a:b]))
        if ac[k] < 0.4 * ac[0] or k <= a or k >= b - 1:
            out.append(np.nan)
            continue
        y0, y1, y2 = ac[k - 1], ac[k], ac[k + 1]
        k = k + 0.5 * (y0 - y2) / (y0 - 2 * y1 + y2)
        out.append(RATE / k)
    return np.array(out)


def check(sounds):
    problems = []
    clips = {name: read(os.path.join(sounds, name + ".ogg"))
             for name in ("clip_suara_tebak_1", "clip_suara_tebak_2", "clip_suara_tebak_3", "suara_pesawat",
                          "suara_bom")}

    # Onsets: every call of the animals, the first sound of the jet and the bomb.
    for name, x in clips.items():
        found = calls(x)
        if not found:
            problems.append(f"{name}: no sound in it")
            continue
        for k, (a, _) in enumerate(found if name.startswith("clip_") else found[:1]):
            t = onset(x, a)
            if t > ONSET_MAX:
                problems.append(f"{name}: call {k + 1} at {a:.2f} s takes {t * 1000:.0f} ms to start")

    # The cat: breath and jitter in each meow.
    cat = clips["clip_suara_tebak_1"]
    meows = [c for c in calls(cat) if c[1] - c[0] > 0.3]
    if len(meows) < 2:
        problems.append(f"clip_suara_tebak_1: {len(meows)} meows, not two")
    for k, (a, b) in enumerate(meows):
        mid = cat[int((a + 0.2 * (b - a)) * RATE):int((b - 0.2 * (b - a)) * RATE)]
        air = band_db(mid, 5000, 11000) - band_db(mid, 200, 5000)
        if air < -32:
            problems.append(f"clip_suara_tebak_1: meow {k + 1} has no breath ({air:.0f} dB above 5 kHz)")
        f0 = pitch_track(mid)
        f0 = f0[~np.isnan(f0)]
        if len(f0) < 20:
            problems.append(f"clip_suara_tebak_1: meow {k + 1} has no steady pitch to follow")
            continue
        # What is left of the pitch once its slow contour (vibrato, glide; 30 ms and slower) is
        # taken away.
        cents = 1200 * np.log2(f0)
        smooth = np.convolve(cents, np.ones(15) / 15, mode="valid")
        rough = np.std(cents[7:-7] - smooth)
        if rough < 6:
            problems.append(f"clip_suara_tebak_1: meow {k + 1} holds its pitch like a machine ({rough:.1f} cents of jitter)")

    # The duck: its band above 3.4 kHz.
    duck = clips["clip_suara_tebak_2"]
    for k, (a, b) in enumerate(calls(duck)):
        q = duck[int(a * RATE):int(b * RATE)]
        top = band_db(q, 3400, 9000) - band_db(q, 300, 3400)
        if top < -12:
            problems.append(f"clip_suara_tebak_2: quack {k + 1} is cut above 3.4 kHz ({top:.0f} dB)")

    # The jet: the spectrum's centre coming and going, around its loudest moment.
    jet = clips["suara_pesawat"]
    env, hop = envelope(jet, 0.01, 0.05)
    t_pass = np.argmax(np.convolve(env, np.ones(50) / 50, mode="same")) * hop

    def centre(a, b):
        seg = jet[int(a * RATE):int(b * RATE)]
        power = np.abs(np.fft.rfft(seg * np.hanning(len(seg)))) ** 2
        f = np.fft.rfftfreq(len(seg), 1 / RATE)
        keep = (f > 400) & (f < 6000)
        peak = f[keep][np.argmax(power[keep])]
        return peak

    coming, going = centre(t_pass - 1.0, t_pass - 0.3), centre(t_pass + 0.3, t_pass + 1.0)
    if coming / going < 1.25:
        problems.append(f"suara_pesawat: no Doppler drop ({coming:.0f} Hz coming, {going:.0f} Hz going)")

    # The bomb: the blast's first 250 ms, 200-800 Hz against the low end.
    bomb = clips["suara_bom"]
    env, hop = envelope(bomb)
    jumps = np.diff(20 * np.log10(env + 1e-9))
    blast = (int(np.argmax(env)) if env.max() > 0 else 0) * hop
    # The blast starts where the envelope jumps most in the 100 ms before its loudest point.
    a = max(0, int((blast - 0.1) / hop))
    start = (a + int(np.argmax(jumps[a:int(blast / hop) + 1]))) * hop
    body = bomb[int(start * RATE):int((start + 0.25) * RATE)]
    punch = band_db(body, 200, 800) - band_db(body, 30, 200)
    if punch < -6:
        problems.append(f"suara_bom: the blast has no punch between 200 and 800 Hz ({punch:.0f} dB against the lows)")
    return problems


def main():
    problems = check(sys.argv[1])
    for p in problems:
        print(p)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
