#!/usr/bin/python3
"""Draw a waveform over a spectrogram of a sound file into a PNG, to check a sound by eye.

    plot_sound.py IN.ogg OUT.png [max_hz]
"""
import subprocess
import sys

import numpy as np
from PIL import Image, ImageDraw


def read(path):
    raw = subprocess.run(["sox", path, "-t", "raw", "-r", "44100", "-e", "float", "-b", "32",
                          "-c", "1", "-"], check=True, capture_output=True).stdout
    return np.frombuffer(raw, dtype=np.float32).astype(float)


def main():
    x = read(sys.argv[1])
    max_hz = float(sys.argv[3]) if len(sys.argv) > 3 else 6000
    width, wave_h, spectro_h = 1200, 160, 400
    nfft, hop = 2048, max(64, len(x) // width)
    frames = []
    win = np.hanning(nfft)
    for i in range(0, max(1, len(x) - nfft), hop):
        frames.append(np.abs(np.fft.rfft(x[i:i + nfft] * win)))
    s = np.array(frames).T if frames else np.zeros((nfft // 2 + 1, 1))
    bins = int(max_hz / (44100 / nfft))
    s = 20 * np.log10(s[:bins] + 1e-6)
    s = np.clip((s - (s.max() - 70)) / 70, 0, 1)
    spectro = Image.fromarray((255 * s[::-1]).astype(np.uint8)).resize((width, spectro_h))
    img = Image.new("RGB", (width, wave_h + spectro_h + 20), (16, 16, 24))
    img.paste(Image.merge("RGB", (spectro, spectro.point(lambda v: v * 0.8), spectro.point(lambda v: 255 - v if v else 0))), (0, wave_h))
    d = ImageDraw.Draw(img)
    cols = np.array_split(x, width)
    for i, c in enumerate(cols):
        if len(c):
            lo, hi = c.min(), c.max()
            d.line([(i, wave_h / 2 - hi * wave_h / 2), (i, wave_h / 2 - lo * wave_h / 2)], fill=(120, 220, 120))
    dur = len(x) / 44100
    for t in np.arange(0, dur, 0.5 if dur < 8 else 2):
        px = int(t / dur * width)
        d.line([(px, wave_h + spectro_h), (px, wave_h + spectro_h + 6)], fill=(255, 255, 255))
        d.text((px + 2, wave_h + spectro_h + 6), f"{t:g}", fill=(255, 255, 255))
    for hz in range(1000, int(max_hz), 1000):
        py = wave_h + spectro_h - int(hz / max_hz * spectro_h)
        d.text((2, py - 6), f"{hz // 1000}k", fill=(255, 255, 0))
    d.text((width - 200, 4), f"{sys.argv[1].split('/')[-1]} {dur:.2f}s", fill=(255, 255, 255))
    img.save(sys.argv[2])


if __name__ == "__main__":
    main()
