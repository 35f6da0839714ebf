"""Small sound-synthesis kit shared by the asset generators.

Everything is mono float64 at RATE unless a function says otherwise. Randomness always comes
from a numpy Generator passed in by the caller, so every asset is reproducible from its seed.
"""
import os
import subprocess
import tempfile
import wave

import numpy as np
from scipy import signal

RATE = 44100


def silence(dur):
    return np.zeros(int(round(dur * RATE)))


def place(track, clip, at, gain=1.0):
    """Mix `clip` into `track` starting at `at` seconds; whatever falls outside the track is cut."""
    start = int(round(at * RATE))
    if start < 0:
        clip, start = clip[-start:], 0
    if start >= len(track):
        return track
    end = min(len(track), start + len(clip))
    track[start:end] += gain * clip[: end - start]
    return track


def env_exp(n, decay):
    """Exponential decay with time constant `decay` seconds."""
    return np.exp(-np.arange(n) / (decay * RATE))


def curve(points, n):
    """Piecewise-linear curve through (time-fraction, value) points, sampled at n points."""
    xs = np.array([p[0] for p in points], dtype=float)
    ys = np.array([p[1] for p in points], dtype=float)
    return np.interp(np.linspace(0, 1, n), xs, ys)


def smooth_noise(rng, n, rate_hz, amount):
    """Slowly wandering random curve around 0 (for jitter, wind gusts, drift)."""
    k = max(4, int(n / RATE * rate_hz) + 4)
    pts = rng.standard_normal(k)
    x = np.linspace(0, k - 3, n)
    # cubic-ish by interpolating a lightly smoothed control sequence
    pts = np.convolve(pts, [0.25, 0.5, 0.25], mode="same")
    return amount * np.interp(x, np.arange(k), pts)


def butter(x, kind, freq, order=2):
    sos = signal.butter(order, freq, btype=kind, fs=RATE, output="sos")
    return signal.sosfilt(sos, x)


def bandpass(x, lo, hi, order=2):
    return butter(x, "bandpass", [lo, hi], order)


def resonator(x, freq, q):
    """A single peaking band (constant-skirt band-pass) at `freq` with quality `q`."""
    b, a = signal.iirpeak(freq, q, fs=RATE)
    return signal.lfilter(b, a, x)


def sweep_lowpass(x, cutoffs, block=256):
    """Low-pass whose cutoff follows `cutoffs` (one value per sample), filtered block by block."""
    out = np.zeros_like(x)
    zi = np.zeros((1, 2))
    for i in range(0, len(x), block):
        fc = float(np.clip(cutoffs[min(i + block // 2, len(x) - 1)], 30, RATE * 0.45))
        sos = signal.butter(2, fc, btype="lowpass", fs=RATE, output="sos")
        out[i:i + block], zi = signal.sosfilt(sos, x[i:i + block], zi=zi)
    return out


def formant_gain(freqs, formants, bandwidths):
    """Magnitude of a cascade of second-order resonances at `freqs` (arrays broadcast)."""
    g = np.ones_like(freqs)
    for f, b in zip(formants, bandwidths):
        g = g * (f * f) / np.sqrt((f * f - freqs * freqs) ** 2 + (b * freqs) ** 2)
    return g


def voice(f0, formants, bandwidths, tilt=1.0, max_freq=7000.0, jitter=None):
    """Voiced sound by additive synthesis: harmonics of the pitch track `f0` (Hz per sample),
    each weighted by the formant filter evaluated at its own frequency. `formants` and
    `bandwidths` are lists of per-sample arrays (or scalars). `tilt` is the source roll-off
    (1 = sawtooth-like -6 dB/octave, lower is buzzier). The result is normalised to peak 1."""
    n = len(f0)
    f0 = np.asarray(f0, dtype=float)
    if jitter is not None:
        f0 = f0 * (1 + jitter)
    phase = 2 * np.pi * np.cumsum(f0) / RATE
    fm = [np.broadcast_to(np.asarray(f, dtype=float), (n,)) for f in formants]
    bw = [np.broadcast_to(np.asarray(b, dtype=float), (n,)) for b in bandwidths]
    out = np.zeros(n)
    kmax = int(max_freq / max(20.0, f0.min()))
    for k in range(1, kmax + 1):
        fk = k * f0
        alive = fk < max_freq
        if not alive.any():
            break
        amp = formant_gain(fk, fm, bw) / k ** tilt
        amp = np.where(alive, amp, 0.0)
        out += amp * np.sin(k * phase)
    peak = np.abs(out).max()
    return out / peak if peak > 0 else out


def breath(rng, n, formants, bandwidths, block=512):
    """Aspiration noise shaped by (slowly changing) formants, for /h/ onsets and breathiness."""
    src = rng.standard_normal(n)
    out = np.zeros(n)
    fm = [np.broadcast_to(np.asarray(f, dtype=float), (n,)) for f in formants]
    for i in range(0, n, block):
        seg = src[i:i + block]
        acc = np.zeros(len(seg))
        for f, b in zip(fm, bandwidths):
            fc = float(f[min(i + block // 2, n - 1)])
            acc += resonator(seg, fc, fc / b)
        out[i:i + block] = acc
    peak = np.abs(out).max()
    return out / peak if peak > 0 else out


def normalize(x, peak=0.89):
    m = np.abs(x).max()
    return x * (peak / m) if m > 0 else x


def level(x, rms_db, peak=0.9):
    """Scaled to a loudness (RMS in dB below full scale), but never past `peak`: keeps clips
    of one kind (the animals, the laughs) equally loud."""
    r = np.sqrt(np.mean(x * x))
    if r == 0:
        return x
    y = x * (10 ** (rms_db / 20) / r)
    m = np.abs(y).max()
    return y * (peak / m) if m > peak else y


def unit(x):
    """Scaled to an RMS of 1, so parts of a mix can be weighed against each other."""
    r = np.sqrt(np.mean(x * x))
    return x / r if r > 0 else x


def fade(x, fin=0.005, fout=0.02):
    x = x.copy()
    a = min(len(x), int(fin * RATE))
    b = min(len(x), int(fout * RATE))
    if a:
        x[:a] *= np.linspace(0, 1, a)
    if b:
        x[-b:] *= np.linspace(1, 0, b)
    return x


def loopable(x, overlap):
    """Make a clip loop seamlessly: its last `overlap` seconds are cross-faded into its start."""
    k = int(overlap * RATE)
    head = x[:k].copy()
    body = x[k:].copy()
    t = np.linspace(0, 1, k)
    body[-k:] = body[-k:] * np.cos(t * np.pi / 2) + head * np.sin(t * np.pi / 2)
    return body


def write_wav(path, x, rate=RATE):
    """16-bit WAV; `x` is (n,) for mono or (n, 2) for stereo."""
    data = np.clip(x, -1, 1)
    channels = 1 if data.ndim == 1 else data.shape[1]
    pcm = (data * 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


def encode_ogg(wav_path, ogg_path, quality):
    """Ogg Vorbis with a fixed stream serial, so the same input gives the same file."""
    subprocess.run(["oggenc", "-Q", "-q", str(quality), "--serial", "20200214",
                    "-o", ogg_path, wav_path], check=True)


def save_ogg(path, x, quality=3):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "clip.wav")
        write_wav(wav, x)
        encode_ogg(wav, path, quality)


# --- loudness (ITU-R BS.1770: K-weighting, 400 ms blocks, gated) -----------------------------

def _biquad_k(rate):
    """The two K-weighting stages (a high shelf of +4 dB, a high pass at 38 Hz) at `rate`."""
    out = []
    for kind, gain_db, q, fc in (("shelf", 4.0, 1 / np.sqrt(2), 1500.0), ("highpass", 0.0, 0.5, 38.0)):
        a_ = 10 ** (gain_db / 40)
        w0 = 2 * np.pi * fc / rate
        alpha = np.sin(w0) / (2 * q)
        c = np.cos(w0)
        if kind == "shelf":
            s = 2 * np.sqrt(a_) * alpha
            b = [a_ * ((a_ + 1) + (a_ - 1) * c + s), -2 * a_ * ((a_ - 1) + (a_ + 1) * c), a_ * ((a_ + 1) + (a_ - 1) * c - s)]
            a = [(a_ + 1) - (a_ - 1) * c + s, 2 * ((a_ - 1) - (a_ + 1) * c), (a_ + 1) - (a_ - 1) * c - s]
        else:
            b = [(1 + c) / 2, -(1 + c), (1 + c) / 2]
            a = [1 + alpha, -2 * c, 1 - alpha]
        out.append((np.array(b) / a[0], np.array(a) / a[0]))
    return out


def loudness(x, rate=RATE):
    """Integrated loudness in LUFS of a mono (n,) or stereo (n, 2) signal; a mono sound counts as
    it plays through the game's mono sources, centred in the stereo mix."""
    chans = [x] if x.ndim == 1 else [x[:, c] for c in range(x.shape[1])]
    z = []
    for ch in chans:
        y = ch
        for b, a in _biquad_k(rate):
            y = signal.lfilter(b, a, y)
        z.append(y * y)
    block, step = int(0.4 * rate), int(0.1 * rate)
    if len(z[0]) < block:
        z = [np.pad(v, (0, block - len(v))) for v in z]
    starts = range(0, len(z[0]) - block + 1, step)
    power = np.array([sum(v[s:s + block].mean() for v in z) for s in starts])
    lufs = -0.691 + 10 * np.log10(power + 1e-30)
    keep = power[lufs > -70]
    if not len(keep):
        return -np.inf
    rel = -0.691 + 10 * np.log10(keep.mean()) - 10
    keep = power[(lufs > -70) & (lufs > rel)]
    return float(-0.691 + 10 * np.log10(keep.mean()))


def true_peak_db(x):
    """The peak of the signal between its samples too (four times over-sampled), in dBTP."""
    y = signal.resample_poly(x, 4, 1, axis=0)
    return float(20 * np.log10(np.abs(y).max() + 1e-30))


def to_loudness(x, lufs, ceiling_db=-1.5):
    """Scaled to `lufs` integrated; if its true peak would then pass `ceiling_db`, the peaks are
    rounded off by a soft clipper first, a little at a time, until it fits."""
    y = x * 10 ** ((lufs - loudness(x)) / 20)
    ceiling = 10 ** (ceiling_db / 20)
    for _ in range(12):
        if true_peak_db(y) <= ceiling_db:
            return y
        drive = ceiling * 0.97
        y = drive * np.tanh(y / drive)
        y = y * 10 ** ((lufs - loudness(y)) / 20)
    return y * 10 ** ((ceiling_db - true_peak_db(y)) / 20)
