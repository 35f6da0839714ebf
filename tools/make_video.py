#!/usr/bin/python3
"""The ending video: a night city seen through the child's window, lit by a passing jet and the
bombs, with English captions, and a sound track mixed from the game's own sounds.

    make_video.py SOUNDS_DIR FONT OUT.webm
"""
import os
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image, ImageDraw, ImageFont

from synth import RATE, butter, normalize, place, write_wav

W, H, FPS, DURATION = 640, 360, 24, 24.0

# (start, end, text): the English lines of the talk heard under the video
CAPTIONS = [
    (2.5, 4.75, "Is that the sound of a jet or a bomb?"),
    (4.75, 5.75, "That's a bomb."),
    (5.75, 6.75, "A bomb?"),
    (6.75, 8.75, "Yes, when the bomb comes, we will laugh."),
    (8.75, 9.75, "[Explosion]"),
    (9.75, 15.6, "[Laughing]"),
    (15.6, 17.05, "Does that make you laugh?"),
    (17.05, 20.05, "Yes, because it's funny."),
]

# flashes of light: (time, x, y, strength, radius, decay seconds)
FLASHES = [
    (4.75, 0.22, 0.66, 0.55, 0.25, 0.6),
    (8.75, 0.62, 0.7, 1.6, 0.45, 1.4),
    (16.2, 0.85, 0.68, 0.35, 0.2, 0.7),
    (19.4, 0.12, 0.7, 0.3, 0.2, 0.7),
]
JET = (0.6, 4.2)            # the jet's light crosses the sky in this time span
# searchlights sweeping the sky: (base x, base y, centre angle, swing, period seconds)
SEARCHLIGHTS = [(0.3, 0.8, -0.35, 0.35, 9.0), (0.78, 0.82, 0.3, 0.4, 11.0)]
FIRE = (8.9, 0.62, 0.76)     # after the big blast the place keeps burning
SMOKE_FROM = 8.85            # smoke rises where the big bomb fell


def read_sound(path):
    raw = subprocess.run(["sox", path, "-t", "raw", "-r", str(RATE), "-e", "float", "-b", "32",
                          "-c", "1", "-"], check=True, capture_output=True).stdout
    return np.frombuffer(raw, dtype=np.float32).astype(float)


def soundtrack(sounds):
    def s(name):
        return read_sound(os.path.join(sounds, name + ".ogg"))

    out = np.zeros(int(DURATION * RATE))
    bed = s("suara_suasana_tegang_1")
    place(out, bed[: len(out)], 0.0, 0.8)
    place(out, s("suara_pesawat"), -0.4, 0.7)
    bomb = s("suara_bom")
    blast_only = butter(bomb[int(1.5 * RATE):], "lowpass", 900, 2)
    place(out, blast_only, 4.75, 0.45)
    place(out, bomb, 8.75 - 1.5, 1.0)                 # the clip's blast lands 1.5 s in
    for name, at, gain in (("suara_ketawa_ayah_1", 9.9, 0.8), ("suara_ketawa_anak_2", 10.5, 0.75),
                           ("suara_ketawa_ayah_2", 11.9, 0.8), ("suara_ketawa_anak_3", 12.5, 0.75),
                           ("suara_ketawa_anak_4", 14.0, 0.7), ("suara_ketawa_ayah_3", 14.5, 0.6)):
        place(out, s(name), at, gain)
    far = butter(bomb[int(1.5 * RATE):], "lowpass", 400, 2)
    place(out, far, 16.2, 0.3)
    place(out, far, 19.4, 0.25)
    t = np.arange(len(out)) / RATE
    out *= np.clip((DURATION - t) / 2.5, 0, 1) * np.clip(t / 0.5, 0, 1)
    return normalize(out, 0.9)


class Scene:
    def __init__(self, rng):
        self.rng = rng
        yy, xx = np.mgrid[0:H, 0:W]
        self.x, self.y = xx / W, yy / H
        top, bottom = np.array([4, 6, 16]), np.array([22, 26, 48])
        self.sky = top + (bottom - top) * (self.y[..., None] ** 1.2)
        stars = (rng.random((H, W)) > 0.9985) & (self.y < 0.5)
        self.sky[stars] = [120, 125, 150]
        self.far, self.near, self.windows = self._city()
        self.frame = self._window_frame()
        self.smoke_noise = rng.random((H // 20, W // 20))
        # windows the blast leaves dark: chosen per window from its own brightness value
        self.lights_out = np.modf(self.windows * 997)[0] < 0.45

    def _city(self):
        rng = self.rng
        far = np.zeros((H, W), bool)
        near = np.zeros((H, W), bool)
        windows = np.zeros((H, W))
        for layer, (lo, hi, base) in enumerate(((0.08, 0.22, 0.78), (0.04, 0.16, 0.84))):
            x = 0
            while x < W:
                bw = int(rng.uniform(18, 48))
                top = int(H * (base - rng.uniform(lo, hi)))
                target = far if layer == 0 else near
                target[top:, x:x + bw] = True
                if rng.random() < 0.15:
                    cx, r = x + bw // 2, bw // 3
                    cy = top
                    yy, xx = np.ogrid[:H, :W]
                    target |= ((xx - cx) ** 2 + (yy - cy) ** 2 < r * r)
                for wy in range(top + 6, int(H * base) - 4, 9):
                    for wx in range(x + 4, x + bw - 5, 8):
                        if rng.random() < (0.18 if layer == 0 else 0.1):
                            windows[wy:wy + 4, wx:wx + 3] = rng.uniform(0.5, 1.0) * (1 + layer)
                x += bw + int(rng.uniform(0, 6))
        near[int(H * 0.84):] = True
        return far, near, windows

    def _window_frame(self):
        m = np.zeros((H, W))
        m[:22], m[-40:], m[:, :34], m[:, -34:] = 1, 1, 1, 1
        m[:, W // 2 - 6:W // 2 + 6] = 1
        m[int(H * 0.42) - 5:int(H * 0.42) + 5] = 1
        # curtains hanging at both sides
        c = np.zeros((H, W))
        wave = 10 * np.sin(self.y * 30)
        c[(self.x * W < 70 + wave * 0.5 + self.y * 25)] = 1
        c[(self.x * W > W - 70 - wave * 0.5 - self.y * 25)] = 1
        self.curtain = c
        return m

    def flash_at(self, t):
        """The light of every flash at time t, as a (H, W) field and its overall strength."""
        field = np.zeros((H, W))
        total = 0.0
        for at, fx, fy, strength, radius, decay in FLASHES:
            if t < at:
                continue
            k = strength * np.exp(-(t - at) / decay) * (1 + 0.15 * np.sin(40 * (t - at)))
            if k < 0.003:
                continue
            d2 = ((self.x - fx) * W / H) ** 2 + (self.y - fy) ** 2
            field += k * np.exp(-d2 / (radius * radius))
            total += k
        return field, total

    def frame_at(self, t):
        field, total = self.flash_at(t)
        fire = np.array([1.0, 0.55, 0.22])
        img = self.sky + 255 * field[..., None] * fire * 0.9 + 255 * total * 0.06 * fire
        for bx, by, centre, swing, period in SEARCHLIGHTS:
            dx, dy = (self.x - bx) * W / H, self.y - by
            angle = np.arctan2(dx, -dy)
            aim = centre + swing * np.sin(2 * np.pi * t / period)
            beam = np.exp(-((angle - aim) / 0.03) ** 2) * np.exp(-np.hypot(dx, dy) / 0.7) * (dy < 0)
            img = img + beam[..., None] * np.array([70, 78, 95]) * min(1.0, t / 1.5)
        if t > FIRE[0]:
            k = min(1.0, (t - FIRE[0]) / 0.5) * (0.22 + 0.05 * np.sin(17 * t) + 0.03 * np.sin(41 * t))
            d2 = ((self.x - FIRE[1]) * W / H) ** 2 + ((self.y - FIRE[2]) * 2.5) ** 2
            img = img + (255 * k * np.exp(-d2 / 0.012))[..., None] * fire
        # the jet: a fast light with a short glowing trail across the upper sky
        if JET[0] < t < JET[1]:
            k = (t - JET[0]) / (JET[1] - JET[0])
            jx, jy = -0.05 + 1.1 * k, 0.3 - 0.12 * k
            for i in range(12):
                px, py = int((jx - i * 0.006) * W), int((jy + i * 0.0013) * H)
                if 0 <= px < W - 2 and 0 <= py < H - 2:
                    img[py:py + 2, px:px + 3] += (255 - 18 * i) * np.array([1.0, 0.8, 0.6]) * 0.8
        if t > SMOKE_FROM:
            age = t - SMOKE_FROM
            noise = np.asarray(Image.fromarray((self.smoke_noise * 255).astype(np.uint8)).resize(
                (W, H), Image.BICUBIC), dtype=float) / 255
            shift = int(age * 6)
            noise = np.roll(noise, -shift, axis=0)
            column = np.exp(-(((self.x - 0.62 - 0.01 * age) * W / H) / (0.05 + 0.02 * age)) ** 2)
            height = np.where(self.y > 0.72, 1, np.exp(-((0.72 - self.y) / (0.05 + 0.07 * age))))
            smoke = np.clip(column * height * (0.3 + 0.9 * noise) * min(1, age / 1.5), 0, 1) * 0.85
            lit = np.array([46, 40, 44]) + 255 * field[..., None] * fire * 0.7
            img = img * (1 - smoke[..., None]) + lit * smoke[..., None]
        far_col = np.array([14, 16, 28]) + 255 * total * 0.05 * fire
        near_col = np.array([6, 7, 12]) + 255 * total * 0.02 * fire
        img = np.where(self.far[..., None], far_col, img)
        img = np.where(self.near[..., None], near_col, img)
        lights = self.windows if t < 8.8 else np.where(self.lights_out, 0.0, self.windows)
        img += lights[..., None] * np.array([150, 120, 60])
        room = np.array([18, 12, 10]) + 255 * total * 0.12 * fire
        curtain = np.array([52, 16, 20]) * (0.6 + 0.4 * np.sin(self.x * 90)[..., None] ** 2) \
            + 255 * total * 0.18 * fire
        img = np.where(self.frame[..., None] > 0, room, img)
        img = np.where(self.curtain[..., None] > 0, curtain, img)
        fade = min(1.0, t / 0.8, max(0.0, (DURATION - t) / 2.0))
        return np.clip(img * fade, 0, 255).astype(np.uint8)


def caption_layer(font, text):
    layer = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    box = d.textbbox((0, 0), text, font=font)
    tw, th = box[2] - box[0], box[3] - box[1]
    x, y = (W - tw) // 2, H - 24 - th
    d.rounded_rectangle([x - 10, y - 6, x + tw + 10, y + th + 10], radius=6, fill=(0, 0, 0, 150))
    d.text((x - box[0], y - box[1]), text, font=font, fill=(255, 255, 255, 255))
    return layer


def main():
    sounds, font_path, out = sys.argv[1:4]
    font = ImageFont.truetype(font_path, 20)
    layers = {text: caption_layer(font, text) for _, _, text in CAPTIONS}
    scene = Scene(np.random.default_rng(2020))
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "track.wav")
        write_wav(wav, soundtrack(sounds))
        cmd = ["ffmpeg", "-y", "-loglevel", "error", "-f", "rawvideo", "-pix_fmt", "rgb24",
               "-s", f"{W}x{H}", "-r", str(FPS), "-i", "-", "-i", wav,
               "-c:v", "libvpx-vp9", "-b:v", "0", "-crf", "36", "-deadline", "good",
               "-cpu-used", "2", "-threads", "1", "-pix_fmt", "yuv420p", "-g", "96",
               "-c:a", "libopus", "-b:a", "64k", "-ac", "2", "-shortest",
               "-fflags", "+bitexact", "-flags:v", "+bitexact", "-flags:a", "+bitexact", out]
        enc = subprocess.Popen(cmd, stdin=subprocess.PIPE)
        for i in range(int(DURATION * FPS)):
            t = i / FPS
            frame = Image.fromarray(scene.frame_at(t))
            for start, end, text in CAPTIONS:
                if start <= t < end:
                    frame.paste(layers[text], (0, 0), layers[text])
            enc.stdin.write(frame.tobytes())
        enc.stdin.close()
        if enc.wait() != 0:
            sys.exit("ffmpeg failed")


if __name__ == "__main__":
    main()
