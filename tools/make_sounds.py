#!/usr/bin/python3
"""Sound effects and ambiences of the game, synthesised from scratch.

    make_sounds.py OUT_DIR [name ...]     (no names: all of them)

Each sound is one function below, named after the clip field it fills; every one seeds its own
random generator, so a run gives the same samples every time.
"""
import os
import sys
import zlib

import numpy as np

from synth import (RATE, breath, bandpass, butter, curve, env_exp, fade, level, loopable,
                   normalize, place, resonator, save_ogg, silence, smooth_noise, sweep_lowpass,
                   to_loudness, unit, voice)

SOUNDS = {}


def sound(quality=3):
    def register(fn):
        SOUNDS[fn.__name__] = (fn, quality)
        return fn
    return register


# --- voices: Daddy's animal imitations and the laughs -----------------------------------------

def vowel_track(points, n):
    """Formant tracks from (time-fraction, (F1, F2, F3)) points."""
    return [curve([(t, f[i]) for t, f in points], n) for i in range(3)]


# Loudness of each kind, in LUFS, as the clips are made; the game's mix sets them against each
# other (scenes/GameMix.cpp). The attacks are made the loudest.
IMITATION_LUFS = -20.0   # Daddy's five quiz sounds sound equally loud
LAUGH_LUFS = -20.0
ATTACK_LUFS = -14.0
AMBIENCE_LUFS = -30.0    # the ambiences the story starts on the music source
NIGHT_LUFS = -40.0       # the room at night, under everything
CEILING_DB = -2.0        # true peak of any one clip, so that the mix stays under -1 dBTP


def attack_env(n, attack, points):
    """The envelope `points` (time-fraction, value) with a rise of `attack` seconds before it:
    an onset that a listener hears as one."""
    return curve(points, n) * np.minimum(1.0, np.arange(n) / max(1.0, attack * RATE))


def jittered(rng, n, f0, cycle=0.015, flutter=0.012, wander=0.006):
    """A pitch track with the irregularity of a living voice: a small random step every cycle
    (jitter), a quick flutter and a slow wander."""
    steps = rng.standard_normal(int(n / RATE * f0.mean()) + 2) * cycle
    per_cycle = np.repeat(steps, int(np.ceil(n / (len(steps) - 1))))[:n]
    per_cycle = np.convolve(per_cycle, np.ones(64) / 64, mode="same")   # no clicks at the steps
    return f0 * (1 + per_cycle + smooth_noise(rng, n, 25, flutter) + smooth_noise(rng, n, 6, wander))


def even(x, window=0.03):
    """`x` with its loudness made even over time (windows of `window` seconds), so that an
    envelope put on it afterwards is the one heard."""
    k = max(1, int(window * RATE))
    rms = np.sqrt(np.convolve(x * x, np.ones(k) / k, mode="same"))
    return x / np.maximum(rms, rms.max() * 1e-3)


def meow(rng, dur, f0_points, shape):
    n = int(dur * RATE)
    t = np.arange(n) / RATE
    f0 = jittered(rng, n, curve(f0_points, n) * (1 + 0.01 * np.sin(2 * np.pi * 5.5 * t)))
    # m (closed, nasal) -> i/a (open, bright) -> o/w (rounded): the glide that makes it a meow
    fm = vowel_track(shape, n)
    v = even(voice(f0, fm, [110, 160, 260], tilt=1.0, max_freq=9000))
    v *= 1 + smooth_noise(rng, n, 60, 0.12)                                  # shimmer
    b = even(breath(rng, n, fm, [200, 300, 400]))
    hiss = unit(bandpass(rng.standard_normal(n), 4500, 11000, 2))           # air through the teeth
    # The nasal "m" sounds at once (a few ms), then the mouth opens
    amp = attack_env(n, 0.004, [(0, 0.75), (0.08, 0.8), (0.22, 1), (0.65, 0.85), (0.9, 0.35), (1, 0)])
    air = curve([(0, 0.5), (0.2, 1), (0.8, 0.8), (1, 1.4)], n)
    return (v + 0.2 * b * air + 0.05 * hiss * air) * amp


@sound()
def clip_suara_tebak_1(rng):
    """Cat: two meows, the second longer and plaintive."""
    out = silence(2.7)
    m1 = meow(rng, 0.72, [(0, 470), (0.3, 720), (0.6, 690), (1, 430)],
              [(0, (380, 1600, 3000)), (0.22, (1050, 2100, 3600)), (0.6, (900, 1800, 3400)),
               (1, (560, 1100, 2900))])
    m2 = meow(rng, 1.05, [(0, 520), (0.25, 800), (0.55, 760), (0.85, 560), (1, 470)],
              [(0, (360, 1700, 3000)), (0.18, (700, 2400, 3700)), (0.35, (1100, 2000, 3600)),
               (0.7, (850, 1500, 3200)), (1, (520, 1000, 2900))])
    place(out, m1, 0.08)
    place(out, m2, 1.25, 0.95)
    return to_loudness(out, IMITATION_LUFS, CEILING_DB)


def quack(rng, dur, pitch):
    n = int(dur * RATE)
    t = np.arange(n) / RATE
    f0 = jittered(rng, n, curve([(0, pitch * 1.05), (0.3, pitch * 1.12), (1, pitch * 0.85)], n), 0.03, 0.02)
    fm = vowel_track([(0, (700, 1500, 2700)), (0.25, (1150, 1800, 2900)),
                      (0.7, (1000, 1650, 2800)), (1, (750, 1400, 2600))], n)
    fm += [np.full(n, 3900.0), np.full(n, 5200.0)]
    # a flat, buzzy source through nasal bands up to 5 kHz and beyond, with the rasp of a duck's
    # syrinx: noise pulsed at the pitch, bright all the way up
    v = voice(f0, fm, [90, 110, 180, 700, 1200], tilt=0.1, max_freq=11000)
    v *= 1 + 0.45 * np.sin(2 * np.pi * pitch / 2 * t)
    v = even(butter(v, "highpass", 450, 2), 0.02)
    phase = np.cumsum(f0) / RATE
    pulses = 0.5 + 0.5 * np.cos(2 * np.pi * phase)
    rasp = unit(bandpass(rng.standard_normal(n), 3000, 9500, 2)) * pulses ** 3
    amp = attack_env(n, 0.003, [(0, 1), (0.55, 0.9), (1, 0)])
    return (unit(v) + 0.8 * rasp) * amp


@sound()
def clip_suara_tebak_2(rng):
    """Duck: a run of nasal, buzzy quacks."""
    out = silence(2.3)
    for at, dur, pitch, g in [(0.05, 0.26, 250, 1), (0.42, 0.24, 240, 0.95), (0.78, 0.3, 232, 1),
                              (1.45, 0.24, 245, 0.85), (1.8, 0.32, 225, 0.9)]:
        place(out, quack(rng, dur, pitch), at, g)
    return to_loudness(fade(out, 0.0), IMITATION_LUFS, CEILING_DB)


def bark(rng, dur, pitch):
    n = int(dur * RATE)
    t = np.arange(n) / RATE
    f0 = curve([(0, pitch * 1.1), (0.18, pitch * 1.25), (0.6, pitch * 0.9), (1, pitch * 0.6)], n)
    jit = smooth_noise(rng, n, 150, 0.05)
    fm = vowel_track([(0, (450, 1100, 2500)), (0.2, (800, 1450, 2700)), (0.6, (700, 1250, 2600)),
                      (1, (450, 900, 2400))], n)
    v = even(voice(f0, fm, [160, 220, 320], tilt=0.7, jitter=jit), 0.015)
    v *= 1 + 0.5 * np.sin(2 * np.pi * pitch / 2 * t + 0.3)   # rough, growly edge
    b = breath(rng, n, fm, [300, 400, 500])
    amp = attack_env(n, 0.003, [(0, 1), (0.3, 0.85), (1, 0)]) ** 1.3
    burst = np.exp(-t / 0.03)
    return (v + 0.25 * b * burst + 0.08 * b) * amp


@sound()
def clip_suara_tebak_3(rng):
    """Dog: a medium dog's barks, woof woof ... woof-woof."""
    out = silence(2.4)
    for at, dur, pitch, g in [(0.05, 0.24, 330, 1), (0.45, 0.22, 320, 0.9),
                              (1.25, 0.2, 345, 1), (1.55, 0.26, 310, 0.95)]:
        place(out, bark(rng, dur, pitch), at, g)
    return to_loudness(fade(out, 0.0), IMITATION_LUFS, CEILING_DB)


def laugh(rng, syllables, rate, f0_start, f0_end, vowel, scale=1.0, h_len=0.035, inhale=True,
          length=None):
    """A laugh as a string of /h/+vowel bursts with falling pitch and loudness."""
    period = 1.0 / rate
    total = length or syllables * period + (0.6 if inhale else 0.2)
    out = silence(total)
    fa = [f * scale for f in vowel]
    for i in range(syllables):
        k = i / max(1, syllables - 1)
        dur = period * rng.uniform(0.72, 0.85)
        n = int(dur * RATE)
        f0c = f0_start + (f0_end - f0_start) * k
        f0 = curve([(0, f0c * 1.06), (0.4, f0c * 1.04), (1, f0c * 0.9)], n)
        jit = smooth_noise(rng, n, 30, 0.01)
        fm = [np.full(n, f * rng.uniform(0.97, 1.03)) for f in fa]
        v = voice(f0, fm, [90 * scale, 120 * scale, 200 * scale], tilt=1.0, jitter=jit)
        b = breath(rng, n, fm, [250, 300, 400])
        h = int(h_len * RATE)
        voiced = curve([(0, 0), (h / n, 0.05), (h / n + 0.15, 1), (0.65, 0.7), (1, 0)], n)
        aspir = curve([(0, 0), (0.3 * h / n, 1), (h / n, 0.7), (h / n + 0.2, 0.15), (1, 0)], n)
        syl = v * voiced + 0.45 * b * aspir
        loud = (1 - 0.45 * k) * rng.uniform(0.85, 1.0)
        place(out, syl, i * period * rng.uniform(0.97, 1.03), loud)
    if inhale:
        n = int(0.45 * RATE)
        b = breath(rng, n, [np.full(n, 1500 * scale), np.full(n, 2600 * scale)], [600, 800])
        place(out, b * np.sin(np.linspace(0, np.pi, n)) ** 2, syllables * period + 0.05, 0.18)
    return to_loudness(fade(out), LAUGH_LUFS, CEILING_DB)


HA = (750, 1250, 2600)      # "ha"
HO = (560, 950, 2500)       # "ho"
HE = (560, 1750, 2600)      # "heh"
HI = (380, 2300, 3000)      # "hi"


@sound()
def suara_ketawa_ayah_1(rng):
    """Daddy laughs: a warm ha-ha-ha."""
    return laugh(rng, 5, 4.8, 175, 125, HA)


@sound()
def suara_ketawa_ayah_2(rng):
    """Daddy laughs heartily: a longer ho-ho-ha."""
    return laugh(rng, 7, 4.4, 165, 110, HO)


@sound()
def suara_ketawa_ayah_3(rng):
    """Daddy chuckles: heh-heh-heh."""
    return laugh(rng, 4, 5.5, 150, 120, HE, inhale=False)


@sound()
def suara_ketawa_anak_1(rng):
    """The girl giggles: hi-hi-hi."""
    return laugh(rng, 6, 7.0, 420, 360, HI, scale=1.25, h_len=0.025, inhale=False)


@sound()
def suara_ketawa_anak_2(rng):
    """The girl laughs: ha-ha-ha."""
    return laugh(rng, 5, 6.0, 400, 330, HA, scale=1.3, h_len=0.03)


@sound()
def suara_ketawa_anak_3(rng):
    """The girl laughs long, catching her breath."""
    return laugh(rng, 9, 6.4, 440, 320, HA, scale=1.3, h_len=0.028)


@sound()
def suara_ketawa_anak_4(rng):
    """The girl laughs brightly with her Daddy."""
    return laugh(rng, 7, 6.2, 460, 350, HE, scale=1.3, h_len=0.028)



# --- aircraft and bombs -----------------------------------------------------------------------

def frac_delay(x, delay_samples):
    """x delayed by a per-sample (fractional) number of samples."""
    idx = np.arange(len(x)) - delay_samples
    return np.interp(idx, np.arange(len(x)), x, left=0.0)


def jet(rng, dur, t_pass, closest=1.0, speed=1.0):
    """A fighter jet flying over: turbine whine and engine tone that drop in pitch as it passes
    (Doppler), a roar whose band drops with them and opens up as it comes near, the low exhaust
    rumble after it has passed, and the flanging of the ground echo."""
    n = int(dur * RATE)
    t = np.arange(n) / RATE - t_pass
    v = 1.6 * speed
    r = np.sqrt(closest ** 2 + (v * t) ** 2)
    near = closest / r                                    # 1 overhead, small far away
    # Speed of the source along the line of sight, as a fraction of the speed of sound.
    dop = 1.0 / (1.0 + 0.42 * (v * t) / r)                # about 1.7 coming, 0.7 going
    behind = 1 / (1 + np.exp(-t * 3))                    # 0 before the pass, 1 after
    roar = unit(sweep_lowpass(rng.standard_normal(n), (500 + 6500 * near ** 1.5) * dop))
    band = unit(sweep_lowpass(bandpass(rng.standard_normal(n), 300, 6000, 2), 900 * dop))
    rumble = unit(bandpass(rng.standard_normal(n), 30, 180, 2))
    phase = 2 * np.pi * np.cumsum(dop) / RATE
    whine = (np.sin(1900 * phase) + 0.6 * np.sin(2850 * phase + 1) + 0.5 * np.sin(950 * phase))
    whine *= (1 - 0.25 * behind) * near ** 1.1 * (1 + smooth_noise(rng, n, 8, 0.15))
    engine = sum(g * np.sin(k * 180 * phase + k) for k, g in ((1, 1.0), (2, 0.6), (3, 0.4), (4, 0.25)))
    engine *= near ** 0.8
    mix = (0.45 * roar * near + 0.25 * band * near + 0.22 * whine + 0.12 * engine
           + 0.35 * rumble * near ** 0.7 * (0.4 + 0.8 * behind))
    echo_delay = 40 + 260 * near                         # samples: the sweep is the jet "swoosh"
    mix = mix + 0.6 * frac_delay(mix, echo_delay)
    return normalize(mix * near ** 0.6, 1.0)


def explosion(rng, size=1.0, distance=0.0, dur=None):
    """One blast: crack, thump, body and rolling rumble. `distance` darkens and softens it."""
    dur = dur or 2.5 + 2.5 * size
    n = int(dur * RATE)
    t = np.arange(n) / RATE
    attack = np.minimum(1, t / 0.004)
    crack = unit(butter(rng.standard_normal(n), "highpass", 1500, 2)) * np.exp(-t / 0.02)
    thump_f = 28 + 40 * np.exp(-t / 0.12)
    thump = np.sin(2 * np.pi * np.cumsum(thump_f) / RATE) * np.exp(-t / (0.35 * size))
    body = unit(bandpass(rng.standard_normal(n), 80, 2000, 2)) * np.exp(-t / (0.25 * size))
    # the punch a near blast has in the chest and the walls: 200-800 Hz, hard and short
    punch = unit(bandpass(rng.standard_normal(n), 200, 800, 3)) * np.exp(-t / (0.09 * size))
    punch += 0.8 * np.sin(2 * np.pi * np.cumsum(140 + 260 * np.exp(-t / 0.05)) / RATE) * np.exp(-t / 0.1)
    boom = unit(bandpass(rng.standard_normal(n), 30, 200, 2)) * np.exp(-t / (0.6 * size))
    roll = unit(bandpass(rng.standard_normal(n), 30, 110, 2))
    roll = roll * np.clip(1 + smooth_noise(rng, n, 3, 0.6), 0.2, None) * np.exp(-t / (1.3 * size))
    roll *= np.minimum(1, t / 0.15)
    debris = np.zeros(n)
    if distance < 1.5:
        hits = rng.uniform(0.15, 1.8 * size, int(40 * size))
        for h in hits:
            i = int(h * RATE)
            if i < n - 400:
                debris[i] += rng.uniform(0.2, 1) * np.exp(-h / 0.8)
        debris = unit(bandpass(debris, 1500, 6000, 2)) * 0.3
    x = (0.5 * crack / (1 + 2 * distance) + 1.0 * thump + 0.6 * body + 1.1 * punch / (1 + distance)
         + 0.9 * boom + 0.5 * roll + 0.25 * debris) * attack
    x = np.tanh(1.8 * x / np.abs(x).max()) / np.tanh(1.8)
    if distance > 0:
        x = butter(x, "lowpass", 5000 / (1 + 1.5 * distance), 2)
    return x / (1 + 0.5 * distance)


def whistle(rng, dur, f_hi=1700.0, f_lo=450.0):
    """The falling whistle of a bomb coming down, louder as it nears the ground."""
    n = int(dur * RATE)
    k = np.linspace(0, 1, n)
    f = f_hi * (f_lo / f_hi) ** (k ** 1.4)
    f = f * (1 + 0.006 * np.sin(2 * np.pi * 7 * k * dur))
    tone = np.sin(2 * np.pi * np.cumsum(f) / RATE)
    air = resonator(rng.standard_normal(n), 1200, 2) * 0.08
    return (tone + air) * (0.25 + 0.75 * k ** 1.6) * np.minimum(1, np.arange(n) / (0.004 * RATE))


@sound()
def suara_pesawat(rng):
    """A fighter aircraft roaring low over the house."""
    x = jet(rng, 6.2, 2.6, closest=1.0)
    return to_loudness(fade(x, 0.004, 0.6), IMITATION_LUFS, CEILING_DB)


@sound()
def suara_bom(rng):
    """A bomb: the falling whistle, then the blast near by and its rumble."""
    out = silence(6.5)
    place(out, whistle(rng, 1.5), 0.0, 0.16)
    place(out, explosion(rng, 1.1, 0.3), 1.5)
    return to_loudness(fade(out, 0.0, 0.8), IMITATION_LUFS, CEILING_DB)


def attack(rng, dur, jets, blasts, whistles):
    out = silence(dur)
    for at, closest, gain in jets:
        j = jet(rng, 9.0, 4.5, closest)
        place(out, j, at - 4.5, gain)
    for at, size, dist, gain in blasts:
        place(out, explosion(rng, size, dist), at, gain)
    for end, length, gain in whistles:
        place(out, whistle(rng, length), end - length, gain)
    return to_loudness(fade(out, 0.2, 1.5), ATTACK_LUFS, CEILING_DB)


@sound()
def suara_serangan_1(rng):
    """First attack: jets pass, bombs fall in the distance, one lands close at 12.25 s."""
    return attack(rng, 18.0,
                  jets=[(2.4, 1.2, 0.3), (4.2, 1.8, 0.22), (13.6, 1.4, 0.25)],
                  blasts=[(5.2, 0.9, 3.0, 0.45), (6.9, 1.0, 2.4, 0.55), (8.6, 1.1, 1.6, 0.65),
                          (12.25, 1.5, 0.2, 1.0), (15.0, 1.0, 2.0, 0.6)],
                  whistles=[(12.25, 1.7, 0.12)])


@sound()
def suara_serangan_2(rng):
    """Second attack, closer and heavier; the last bomb at 17.25 s ends in the white flash."""
    return attack(rng, 20.0,
                  jets=[(1.6, 1.1, 0.3), (3.4, 1.5, 0.25), (6.2, 1.0, 0.3), (12.6, 1.2, 0.28)],
                  blasts=[(4.1, 1.0, 2.6, 0.5), (5.6, 1.1, 1.8, 0.6), (7.6, 1.0, 2.2, 0.55),
                          (9.1, 1.2, 1.2, 0.7), (11.0, 1.2, 0.9, 0.75), (13.8, 1.1, 1.4, 0.65),
                          (17.25, 1.8, 0.0, 1.0)],
                  whistles=[(11.0, 1.2, 0.08), (17.25, 1.9, 0.14)])


# --- the room: switch, click, steps, door, the "stop" hit ------------------------------------

def tick(rng, dur, bands, decay):
    n = int(dur * RATE)
    imp = np.zeros(n)
    imp[0] = 1.0
    imp[:40] += 0.3 * rng.standard_normal(40) * np.linspace(1, 0, 40)
    out = sum(g * resonator(imp, f, q) for f, q, g in bands)
    return out * env_exp(n, decay)


@sound()
def suara_lampu(rng):
    """The lamp's switch: a firm two-part click."""
    out = silence(0.45)
    place(out, tick(rng, 0.12, [(2400, 6, 1), (3900, 8, 0.7), (650, 4, 0.8)], 0.012), 0.02)
    place(out, tick(rng, 0.2, [(1800, 5, 1), (3200, 7, 0.8), (420, 3, 1.2)], 0.02), 0.035)
    return normalize(fade(out, 0.0, 0.1))


@sound()
def suara_klik(rng):
    """A soft click for the buttons and the next control."""
    out = silence(0.12)
    place(out, tick(rng, 0.1, [(2900, 5, 1), (1300, 4, 0.6)], 0.008), 0.003)
    return normalize(fade(out, 0.0, 0.03), 0.7)


@sound()
def suara_langkah(rng):
    """Footsteps on a wooden floor, four steps, looping seamlessly (0.5 s apart)."""
    out = silence(2.0)
    for i in range(4):
        n = int(0.25 * RATE)
        t = np.arange(n) / RATE
        heel = butter(rng.standard_normal(n), "lowpass", 700, 2) * np.exp(-t / 0.025)
        heel += 0.6 * np.sin(2 * np.pi * 95 * t) * np.exp(-t / 0.04)
        toe = bandpass(rng.standard_normal(n), 900, 4000, 2) * np.exp(-t / 0.035)
        step = heel + 0.25 * np.roll(toe, int(0.07 * RATE)) * (t > 0.07)
        step += 0.15 * resonator(heel, 310 + 40 * i, 12)     # the board rings a little
        place(out, step * rng.uniform(0.8, 1.0), 0.04 + 0.5 * i + rng.uniform(-0.015, 0.015))
    return normalize(out, 0.8)


@sound()
def suara_pintu(rng):
    """The bedroom door: the latch, then a slow wooden creak as it swings open."""
    out = silence(2.6)
    place(out, tick(rng, 0.15, [(1500, 6, 1), (2600, 8, 0.6), (350, 3, 0.8)], 0.02), 0.03, 0.8)
    place(out, tick(rng, 0.15, [(1200, 6, 1), (2900, 8, 0.5)], 0.015), 0.12, 0.6)
    n = int(1.9 * RATE)
    k = np.linspace(0, 1, n)
    rate = 28 + 45 * np.sin(np.pi * k) ** 1.5 + smooth_noise(rng, n, 6, 8)
    phase = np.cumsum(rate) / RATE
    pulses = np.diff(np.floor(phase), prepend=0.0)
    pulses *= rng.uniform(0.6, 1.0, n)
    creak = sum(g * resonator(pulses, f, q) for f, q, g in
                [(620, 9, 1.0), (1150, 10, 0.8), (1900, 12, 0.5), (3100, 14, 0.25)])
    creak *= np.sin(np.pi * k) ** 0.6
    air = butter(rng.standard_normal(n), "lowpass", 300, 2) * np.sin(np.pi * k) * 0.05
    place(out, creak + air, 0.35, 0.9)
    return normalize(fade(out, 0.0, 0.2))


@sound()
def suara_stop(rng):
    """The hit under Daddy's "STOP !": a low impact and a dark, dissonant stab."""
    dur = 2.4
    n = int(dur * RATE)
    t = np.arange(n) / RATE
    f = 32 + 50 * np.exp(-t / 0.08)
    thump = np.sin(2 * np.pi * np.cumsum(f) / RATE) * np.exp(-t / 0.45)
    hit = butter(rng.standard_normal(n), "lowpass", 2500, 2) * np.exp(-t / 0.05)
    stab = np.zeros(n)
    for hz, g in [(73.4, 1), (77.8, 0.7), (110, 0.8), (155.6, 0.6), (146.8, 0.7), (220, 0.4)]:
        ph = 2 * np.pi * hz * t * (1 + 0.002 * rng.standard_normal())
        saw = 2 * ((ph / (2 * np.pi)) % 1) - 1
        stab += g * saw
    stab = sweep_lowpass(stab, 300 + 3500 * np.exp(-t / 0.25)) * np.exp(-t / 0.7)
    x = 1.6 * thump + 0.5 * hit + 0.45 * stab
    return level(fade(np.tanh(1.3 * x), 0.0, 0.4), -15.0)


# --- ambience -----------------------------------------------------------------------------

def wind(rng, n, lo, hi, gust_rate, depth):
    w = bandpass(rng.standard_normal(n), lo, hi, 2)
    g = 1 + smooth_noise(rng, n, gust_rate, depth)
    return w * np.clip(g, 0.1, None)


@sound(quality=2)
def suara_suasana_tegang_1(rng):
    """Tense night outside: wind, a low uneasy drone, far-off bombs. Loops (40 s)."""
    dur, overlap = 40.0, 3.0
    n = int((dur + overlap) * RATE)
    t = np.arange(n) / RATE
    x = 0.35 * wind(rng, n, 180, 900, 0.3, 0.6)
    drone = (np.sin(2 * np.pi * 55 * t) + np.sin(2 * np.pi * 55.35 * t + 1)
             + 0.5 * np.sin(2 * np.pi * 82.7 * t) + 0.3 * np.sin(2 * np.pi * 116.5 * t + 2))
    x += 0.12 * drone * (0.7 + 0.3 * np.sin(2 * np.pi * t / (dur + overlap) * 3))
    at = 2.0
    while at < dur - 2:
        place(x, explosion(rng, rng.uniform(0.8, 1.2), rng.uniform(3, 5)), at,
              rng.uniform(1.2, 2.0))
        at += rng.uniform(5.0, 9.0)
    place(x, jet(rng, 9.0, 4.5, 5.0), 17.0, 0.12)
    return to_loudness(loopable(x, overlap), AMBIENCE_LUFS, CEILING_DB)


def cricket(rng, n, pitch, every, pulses):
    out = np.zeros(n)
    t = np.arange(int(0.03 * RATE)) / RATE
    pulse = np.sin(2 * np.pi * pitch * t) * np.sin(np.pi * t / t[-1]) ** 2
    at = rng.uniform(0, every)
    while at < n / RATE - 1:
        for p in range(pulses):
            place(out, pulse, at + p * 0.045, rng.uniform(0.7, 1))
        at += every * rng.uniform(0.9, 1.1)
    return out


@sound(quality=2)
def suara_suasana_tenang_1(rng):
    """Calm night: a soft breeze and crickets. Loops (40 s)."""
    dur, overlap = 40.0, 3.0
    n = int((dur + overlap) * RATE)
    x = 0.25 * wind(rng, n, 150, 600, 0.15, 0.5)
    x += 0.05 * cricket(rng, n, 4700, 0.72, 3)
    x += 0.035 * cricket(rng, n, 4300, 0.95, 4)
    x += 0.02 * cricket(rng, n, 5100, 1.3, 2)
    return to_loudness(loopable(x, overlap), AMBIENCE_LUFS, CEILING_DB)


@sound(quality=2)
def suara_suasana_malam(rng):
    """The room at night, from the start: still air, a clock-like cricket far off, a soft gust at
    the window now and then and, once, the war far away. Loops (60 s)."""
    dur, overlap = 60.0, 4.0
    n = int((dur + overlap) * RATE)
    x = 0.5 * butter(rng.standard_normal(n), "lowpass", 220, 2)          # the room's own air
    x += 0.12 * wind(rng, n, 250, 1200, 0.08, 0.9)                       # gusts at the window
    x += 0.04 * cricket(rng, n, 4400, 1.1, 3)
    x += 0.02 * cricket(rng, n, 3900, 1.7, 2)
    place(x, butter(explosion(rng, 1.0, 5.0), "lowpass", 250, 2), 34.0, 0.5)
    return to_loudness(loopable(x, overlap), NIGHT_LUFS, CEILING_DB)


def main():
    out_dir = sys.argv[1]
    names = sys.argv[2:] or list(SOUNDS)
    for name in names:
        fn, quality = SOUNDS[name]
        x = fn(np.random.default_rng(zlib.crc32(name.encode())))
        save_ogg(os.path.join(out_dir, name + ".ogg"), x, quality)
        print(f"{name}: {len(x) / RATE:.2f} s")


if __name__ == "__main__":
    main()
