#!/usr/bin/python3
"""The game's pictures, drawn by code: the child's crayon drawings, Daddy's faces, the stuffed
toys' fur and faces, the memorial photos of the menu and the game's icon.

    make_images.py ASSETS_DIR
"""
import math
import os
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

SS = 2   # supersampling of the vector drawings


def periodic_noise(rng, h, w, scale):
    """Tileable smooth noise in 0..1: white noise low-passed in the frequency domain."""
    f = np.fft.fft2(rng.standard_normal((h, w)))
    fy = np.fft.fftfreq(h)[:, None]
    fx = np.fft.fftfreq(w)[None, :]
    f *= np.exp(-(fx * fx + fy * fy) * (scale * scale))
    x = np.real(np.fft.ifft2(f))
    x -= x.min()
    return x / x.max()


def to_image(a):
    return Image.fromarray(np.clip(a, 0, 255).astype(np.uint8))


def save(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=True)


# --- crayon drawings ---------------------------------------------------------------------

class Crayon:
    """A sheet of paper and wax crayons: strokes leave gaps where the paper's grain stands up."""

    def __init__(self, rng, w=512, h=512):
        self.rng, self.w, self.h = rng, w, h
        grain = periodic_noise(rng, h, w, 2.0) * 0.6 + rng.random((h, w)) * 0.4
        self.grain = grain
        paper = np.ones((h, w, 3)) * np.array([248, 243, 229])
        fibres = periodic_noise(rng, h, w, 25.0)
        paper *= (0.96 + 0.04 * fibres)[..., None]
        paper *= (0.985 + 0.015 * rng.random((h, w)))[..., None]
        self.img = paper

    def _apply(self, mask_img, colour, strength=0.9):
        m = np.asarray(mask_img.resize((self.w, self.h), Image.LANCZOS), dtype=float) / 255
        wax = np.clip((self.grain - (0.62 - 0.5 * strength)) * 4, 0, 1)
        a = (m * (0.25 + 0.75 * wax) * strength)[..., None]
        self.img = self.img * (1 - a) + np.array(colour) * a

    def _mask(self):
        return Image.new("L", (self.w * SS, self.h * SS), 0)

    def wobble(self, pts, amount=2.5, step=6):
        """Densify a polyline and let it shake the way a child's hand does."""
        out = []
        for (x0, y0), (x1, y1) in zip(pts[:-1], pts[1:]):
            d = math.hypot(x1 - x0, y1 - y0)
            k = max(1, int(d / step))
            for i in range(k):
                t = i / k
                out.append((x0 + (x1 - x0) * t, y0 + (y1 - y0) * t))
        out.append(pts[-1])
        drift = np.cumsum(self.rng.normal(0, amount * 0.35, (len(out), 2)), axis=0)
        drift -= np.linspace(0, 1, len(out))[:, None] * drift[-1]   # ends where it should
        drift = np.clip(drift, -amount * 2, amount * 2)
        return [(x + dx, y + dy) for (x, y), (dx, dy) in zip(out, drift)]

    def line(self, pts, colour, width=7, strength=0.9, wobble=2.5):
        m = self._mask()
        d = ImageDraw.Draw(m)
        p = [(x * SS, y * SS) for x, y in self.wobble(pts, wobble)]
        d.line(p, fill=255, width=int(width * SS), joint="curve")
        r = width * SS / 2
        for x, y in (p[0], p[-1]):
            d.ellipse([x - r, y - r, x + r, y + r], fill=255)
        self._apply(m, colour, strength)

    def fill(self, poly, colour, angle=30, spacing=5, strength=0.75, outline=None, width=6):
        """Scribbled hatching inside a polygon, then an optional outline."""
        region = self._mask()
        ImageDraw.Draw(region).polygon([(x * SS, y * SS) for x, y in poly], fill=255)
        hatch = self._mask()
        d = ImageDraw.Draw(hatch)
        a = math.radians(angle)
        c, s = math.cos(a), math.sin(a)
        size = (self.w + self.h) * SS
        for off in np.arange(-size, size, spacing * SS):
            jitter = self.rng.normal(0, 1.2 * SS)
            x0, y0 = off * -s + c * -size, off * c + s * -size
            x1, y1 = off * -s + c * size, off * c + s * size
            d.line([(x0, y0 + jitter), (x1, y1 - jitter)], fill=255, width=int(spacing * SS * 0.8))
        combined = Image.fromarray(np.minimum(np.asarray(region), np.asarray(hatch)))
        combined = combined.filter(ImageFilter.GaussianBlur(SS * 0.6))
        self._apply(combined, colour, strength)
        if outline:
            self.line(list(poly) + [poly[0]], outline, width)

    def ellipse(self, cx, cy, rx, ry, colour, fill=None, width=6, start=0.0, end=360.0):
        k = max(12, int((rx + ry) / 3))
        angles = np.radians(np.linspace(start, end, k))
        pts = [(cx + rx * math.cos(t), cy + ry * math.sin(t)) for t in angles]
        if fill:
            self.fill(pts, fill, angle=self.rng.uniform(10, 60))
        if colour:
            self.line(pts, colour, width)

    def image(self):
        return to_image(self.img)


RED, ORANGE, YELLOW, GREEN = (214, 50, 45), (238, 130, 38), (245, 200, 40), (70, 160, 60)
BLUE, INDIGO, VIOLET, BROWN = (60, 120, 210), (70, 60, 160), (150, 70, 170), (130, 80, 45)
BLACK, PINK, SKY, SKIN = (45, 40, 45), (240, 120, 170), (120, 185, 235), (245, 190, 150)


def sun(c, x, y, r):
    c.ellipse(x, y, r, r, ORANGE, fill=YELLOW, width=6)
    for i in range(10):
        a = i * math.pi / 5 + 0.2
        c.line([(x + (r + 10) * math.cos(a), y + (r + 10) * math.sin(a)),
                (x + (r + 32) * math.cos(a), y + (r + 32) * math.sin(a))], ORANGE, 6)


def grass(c, y):
    c.fill([(0, y), (512, y - 6), (512, 512), (0, 512)], GREEN, angle=80, spacing=6, strength=0.7)
    for x in range(10, 512, 22):
        c.line([(x, y + 6), (x + 6, y - 18)], GREEN, 4)


def heart(c, x, y, s, colour=RED):
    pts = [(x, y + s)]
    for t in np.linspace(0, 2 * math.pi, 30):
        hx = 16 * math.sin(t) ** 3
        hy = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((x + hx * s / 16, y - hy * s / 16))
    c.fill(pts, colour, angle=45, spacing=4, strength=0.85, outline=colour, width=4)


def gambar_1(rng):
    """Drawing: a cat and a dog, with a heart between them."""
    c = Crayon(rng)
    sun(c, 440, 75, 36)
    grass(c, 420)
    # cat, orange
    c.ellipse(150, 330, 70, 60, BROWN, fill=ORANGE)
    c.ellipse(140, 225, 55, 50, BROWN, fill=ORANGE)
    c.fill([(95, 200), (100, 140), (135, 182)], ORANGE, outline=BROWN, width=6)
    c.fill([(150, 180), (185, 140), (190, 205)], ORANGE, outline=BROWN, width=6)
    c.ellipse(120, 220, 7, 9, BLACK, fill=BLACK, width=4)
    c.ellipse(162, 220, 7, 9, BLACK, fill=BLACK, width=4)
    c.fill([(134, 238), (148, 238), (141, 247)], PINK, outline=PINK, width=3)
    c.line([(141, 247), (132, 256), (122, 252)], BLACK, 3)
    c.line([(141, 247), (150, 256), (160, 252)], BLACK, 3)
    for dy in (-6, 4):
        c.line([(112, 244 + dy), (70, 236 + dy * 2)], BLACK, 3)
        c.line([(170, 244 + dy), (212, 236 + dy * 2)], BLACK, 3)
    c.line([(215, 340), (255, 320), (262, 280), (245, 255)], BROWN, 9)
    for x in (115, 175):
        c.line([(x, 380), (x, 420)], BROWN, 8)
    # dog, brown with floppy ears
    c.ellipse(370, 335, 80, 55, BLACK, fill=BROWN)
    c.ellipse(360, 230, 55, 50, BLACK, fill=(175, 120, 70))
    c.fill([(310, 200), (290, 270), (318, 265)], BROWN, outline=BLACK, width=5)
    c.fill([(410, 200), (430, 270), (402, 265)], BROWN, outline=BLACK, width=5)
    c.ellipse(342, 222, 7, 9, BLACK, fill=BLACK, width=4)
    c.ellipse(380, 222, 7, 9, BLACK, fill=BLACK, width=4)
    c.ellipse(361, 246, 11, 8, BLACK, fill=BLACK, width=4)
    c.line([(345, 262), (361, 272), (377, 262)], BLACK, 4)
    c.fill([(356, 270), (368, 270), (366, 290), (358, 290)], PINK, outline=RED, width=3)
    c.line([(448, 320), (480, 285), (492, 292)], BLACK, 8)
    for x in (320, 350, 395, 425):
        c.line([(x, 380), (x, 422)], BLACK, 8)
    heart(c, 258, 150, 30)
    return c.image()


def figure(c, x, top, height, dress, hair, long_hair=False, pigtails=False):
    """A child's drawing of a person: round head, triangle dress, stick arms and legs."""
    r = height * 0.13
    hy = top + r
    if long_hair:
        c.fill([(x - r * 1.2, hy - r * 0.6), (x + r * 1.2, hy - r * 0.6), (x + r * 1.35, hy + r * 2.2),
                (x - r * 1.35, hy + r * 2.2)], hair, angle=85, spacing=5)
    c.ellipse(x, hy, r, r, BROWN, fill=SKIN, width=5)
    c.ellipse(x, hy - r * 0.55, r * 1.05, r * 0.5, None, fill=hair, start=180, end=360)
    if pigtails:
        c.ellipse(x - r * 1.3, hy - r * 0.2, r * 0.4, r * 0.55, hair, fill=hair, width=4)
        c.ellipse(x + r * 1.3, hy - r * 0.2, r * 0.4, r * 0.55, hair, fill=hair, width=4)
    c.ellipse(x - r * 0.38, hy, r * 0.1, r * 0.13, BLACK, fill=BLACK, width=3)
    c.ellipse(x + r * 0.38, hy, r * 0.1, r * 0.13, BLACK, fill=BLACK, width=3)
    c.ellipse(x, hy + r * 0.35, r * 0.45, r * 0.3, RED, width=4, start=20, end=160)
    neck = hy + r
    skirt = top + height * 0.72
    c.fill([(x - r * 0.4, neck), (x + r * 0.4, neck), (x + height * 0.25, skirt),
            (x - height * 0.25, skirt)], dress, angle=20, outline=dress, width=5)
    for side in (-1, 1):
        c.line([(x + side * height * 0.1, skirt), (x + side * height * 0.1, top + height)], BROWN, 6)
        c.line([(x + side * height * 0.1, top + height), (x + side * height * 0.16, top + height)],
               BLACK, 7)
    return neck + height * 0.1


def gambar_2(rng):
    """Drawing: me and my mom, holding hands."""
    c = Crayon(rng)
    sun(c, 80, 80, 34)
    for x in (330, 440):
        c.ellipse(x, 75, 42, 20, SKY, fill=(235, 240, 250), width=5)
    grass(c, 440)
    arm_mom = figure(c, 190, 140, 300, VIOLET, BROWN, long_hair=True)
    arm_me = figure(c, 340, 270, 175, PINK, (90, 55, 30), pigtails=True)
    c.line([(190 + 26, arm_mom), (265, 320), (340 - 18, arm_me)], SKIN, 6)
    c.line([(190 - 26, arm_mom), (120, 300)], SKIN, 6)
    c.line([(340 + 18, arm_me), (390, 350)], SKIN, 6)
    heart(c, 265, 165, 26)
    heart(c, 430, 230, 16, PINK)
    for x, col in ((60, RED), (460, YELLOW), (420, BLUE)):
        c.line([(x, 470), (x, 430)], GREEN, 5)
        c.ellipse(x, 425, 10, 10, col, fill=col, width=4)
    return c.image()


def gambar_3(rng):
    """Drawing: our house with a rainbow over it."""
    c = Crayon(rng)
    colours = [RED, ORANGE, YELLOW, GREEN, BLUE, VIOLET]
    for i, col in enumerate(colours):
        r = 230 - i * 16
        c.ellipse(256, 330, r, r * 0.9, col, width=15, start=182, end=358)
    for x, y in ((70, 120), (430, 90)):
        c.ellipse(x, y, 50, 24, SKY, fill=(236, 240, 250), width=5)
    grass(c, 430)
    c.fill([(170, 290), (350, 290), (350, 440), (170, 440)], (240, 150, 100), angle=15,
           outline=BROWN, width=7)
    c.fill([(150, 295), (260, 200), (370, 295)], RED, angle=70, outline=(150, 30, 30), width=7)
    c.fill([(310, 245), (310, 200), (332, 200), (332, 262)], BROWN, outline=BLACK, width=5)
    c.fill([(235, 360), (285, 360), (285, 440), (235, 440)], BROWN, angle=90, outline=BLACK, width=5)
    c.ellipse(276, 402, 4, 4, YELLOW, fill=YELLOW, width=3)
    for wx in (185, 300):
        c.fill([(wx, 315), (wx + 40, 315), (wx + 40, 350), (wx, 350)], SKY, outline=BLUE, width=5)
        c.line([(wx + 20, 315), (wx + 20, 350)], BLUE, 4)
        c.line([(wx, 332), (wx + 40, 332)], BLUE, 4)
    c.line([(440, 440), (440, 340)], BROWN, 14)
    c.ellipse(440, 320, 45, 40, (40, 120, 45), fill=GREEN, width=6)
    return c.image()


# --- Daddy's faces ------------------------------------------------------------------------

FACE_SKIN = np.array([214, 168, 128])


def face(rng, mouth):
    """Daddy's face, filling the texture: hair line on top, brows, eyes, nose, moustache, and
    one of the four mouths. Eyes sit at 42 % of the height, the mouth at 72 %."""
    s, W = 4, 256
    size = W * s
    yy, xx = np.mgrid[0:W, 0:W] / W
    shade = 1 - 0.18 * ((xx - 0.5) ** 2 * 3 + (yy - 0.55) ** 2 * 1.5)
    base = FACE_SKIN[None, None, :] * shade[..., None]
    base *= (0.97 + 0.03 * periodic_noise(rng, W, W, 6.0))[..., None]
    img = to_image(base).resize((size, size), Image.BICUBIC)
    d = ImageDraw.Draw(img)
    hair = (52, 36, 28)

    def P(x, y):
        return (x * size, y * size)

    d.polygon([P(0, 0), P(1, 0), P(1, 0.2), P(0.8, 0.16), P(0.5, 0.14), P(0.2, 0.16), P(0, 0.2)], fill=hair)
    squint = mouth == "ketawa"
    for side in (-1, 1):
        cx = 0.5 + side * 0.17
        brow_y = 0.31 if not squint else 0.29
        d.line([P(cx - 0.08, brow_y + 0.01), P(cx, brow_y - 0.012), P(cx + 0.08, brow_y + 0.008)],
               fill=hair, width=int(0.028 * size), joint="curve")
        if squint:
            d.arc([P(cx - 0.065, 0.38), P(cx + 0.065, 0.46)], 200, 340, fill=(40, 30, 26),
                  width=int(0.016 * size))
        else:
            d.ellipse([P(cx - 0.065, 0.385), P(cx + 0.065, 0.455)], fill=(245, 242, 236))
            d.ellipse([P(cx - 0.03, 0.39), P(cx + 0.03, 0.45)], fill=(92, 60, 38))
            d.ellipse([P(cx - 0.015, 0.405), P(cx + 0.015, 0.435)], fill=(20, 14, 12))
            d.ellipse([P(cx + 0.004, 0.402), P(cx + 0.016, 0.414)], fill=(255, 255, 255))
            d.arc([P(cx - 0.07, 0.38), P(cx + 0.07, 0.46)], 190, 350, fill=(120, 80, 60),
                  width=int(0.008 * size))
    nose = tuple(int(v * 0.82) for v in FACE_SKIN)
    d.line([P(0.5, 0.45), P(0.48, 0.58), P(0.52, 0.6)], fill=nose, width=int(0.014 * size), joint="curve")
    d.ellipse([P(0.44, 0.585), P(0.47, 0.605)], fill=nose)
    d.ellipse([P(0.53, 0.585), P(0.56, 0.605)], fill=nose)
    lip, dark, teeth = (150, 80, 70), (70, 24, 24), (240, 236, 226)
    w = int(0.016 * size)
    if mouth == "nyala":
        d.line([P(0.41, 0.715), P(0.5, 0.725), P(0.59, 0.715)], fill=lip, width=w, joint="curve")
    elif mouth == "buka":
        d.ellipse([P(0.44, 0.68), P(0.56, 0.79)], fill=dark, outline=lip, width=w)
        d.chord([P(0.455, 0.685), P(0.545, 0.72)], 180, 360, fill=teeth)
    elif mouth == "senyum":
        d.arc([P(0.38, 0.62), P(0.62, 0.75)], 20, 160, fill=lip, width=w)
    else:  # ketawa: a wide open laugh
        d.chord([P(0.37, 0.64), P(0.63, 0.82)], 0, 180, fill=dark, outline=lip, width=w)
        d.rectangle([P(0.39, 0.73), P(0.61, 0.755)], fill=teeth)
        d.chord([P(0.44, 0.77), P(0.56, 0.81)], 180, 360, fill=(200, 90, 90))
    d.polygon([P(0.38, 0.655), P(0.45, 0.63), P(0.5, 0.645), P(0.55, 0.63), P(0.62, 0.655),
               P(0.5, 0.672)], fill=(70, 48, 36))
    if mouth in ("senyum", "ketawa"):
        for side in (-1, 1):
            cx = 0.5 + side * 0.2
            d.arc([P(cx - 0.05, 0.6), P(cx + 0.05, 0.72)], 60 if side > 0 else 100,
                  120 if side > 0 else 160, fill=nose, width=int(0.01 * size))
    return img.resize((W, W), Image.LANCZOS)


# --- stuffed toys -------------------------------------------------------------------------

def fur(rng, colour, size=256, contrast=0.22):
    """Tileable plush: fine strands along one direction over soft blotches."""
    strands = periodic_noise(rng, size, size, 0.8)
    streak = np.real(np.fft.ifft2(np.fft.fft2(strands) *
                                  np.exp(-(np.fft.fftfreq(size)[:, None] * 12) ** 2)))
    streak = (streak - streak.min()) / (streak.max() - streak.min())
    blotch = periodic_noise(rng, size, size, 18.0)
    fine = rng.random((size, size))
    v = 1 - contrast + contrast * (0.45 * streak + 0.35 * blotch + 0.2 * fine) * 2
    return np.array(colour)[None, None, :] * v[..., None]


def toy_face(rng, colour, muzzle, nose, whiskers=False):
    size = 256
    img = to_image(fur(rng, colour, size))
    s = 4
    big = img.resize((size * s, size * s), Image.BICUBIC)
    d = ImageDraw.Draw(big)

    def B(x0, y0, x1, y1):
        return [x0 * size * s, y0 * size * s, x1 * size * s, y1 * size * s]

    d.ellipse(B(0.3, 0.5, 0.7, 0.82), fill=muzzle)
    for cx in (0.35, 0.65):
        d.ellipse(B(cx - 0.055, 0.36, cx + 0.055, 0.47), fill=(22, 16, 14))
        d.ellipse(B(cx - 0.005, 0.375, cx + 0.03, 0.41), fill=(250, 250, 250))
    d.polygon([(0.44 * size * s, 0.57 * size * s), (0.56 * size * s, 0.57 * size * s),
               (0.5 * size * s, 0.65 * size * s)], fill=nose)
    d.line([(0.5 * size * s, 0.65 * size * s), (0.5 * size * s, 0.7 * size * s)], fill=(40, 25, 20),
           width=3 * s)
    d.arc(B(0.42, 0.62, 0.5, 0.74), 20, 160, fill=(40, 25, 20), width=3 * s)
    d.arc(B(0.5, 0.62, 0.58, 0.74), 20, 160, fill=(40, 25, 20), width=3 * s)
    if whiskers:
        for side in (-1, 1):
            for dy in (-0.02, 0.015):
                d.line([((0.5 + side * 0.12) * size * s, (0.63 + dy) * size * s),
                        ((0.5 + side * 0.3) * size * s, (0.61 + dy * 2) * size * s)],
                       fill=(120, 110, 110), width=2 * s)
    # stitched seam down the middle of the head
    for y in np.arange(0.04, 0.33, 0.04):
        d.line([(0.5 * size * s, y * size * s), (0.5 * size * s, (y + 0.02) * size * s)],
               fill=tuple(int(c * 0.7) for c in muzzle), width=2 * s)
    return big.resize((size, size), Image.LANCZOS)


# --- the bedside lamp ------------------------------------------------------------------------

def lampshade(rng, lit, size=256):
    """Linen lampshade: a fine weave; lit, it glows warm and brightest in the middle."""
    yy, xx = np.mgrid[0:size, 0:size]
    weave = 0.5 + 0.25 * np.sin(xx * np.pi / 2) * np.sin(yy * np.pi / 2 + 1)
    slub = periodic_noise(rng, size, size, 10.0)
    cloth = 0.88 + 0.06 * weave + 0.06 * slub
    if lit:
        glow = 1.0 - 0.12 * ((yy / size - 0.5) * 2) ** 2
        colour = np.array([255, 232, 180]) * glow[..., None]
    else:
        colour = np.array([214, 196, 170]) * np.ones((size, size, 1))
    return to_image(colour * cloth[..., None])


# --- memorial photos ----------------------------------------------------------------------

class Photo:
    """An old sepia print: a sky gradient, silhouettes in black, grain, vignette, a white edge."""

    def __init__(self, rng, horizon=0.7, sun=None, w=512, h=384):
        self.rng, self.w, self.h, self.horizon = rng, w, h, horizon
        self.mask = Image.new("L", (w * SS, h * SS), 0)
        self.glow = Image.new("L", (w * SS, h * SS), 0)
        self.d = ImageDraw.Draw(self.mask)
        self.g = ImageDraw.Draw(self.glow)
        self.sun = sun

    def P(self, x, y):
        return (x * self.w * SS, y * self.h * SS)

    def poly(self, pts, glow=False):
        pts = [self.P(x, y) for x, y in pts]
        # later shapes cover earlier ones: a dark shape hides the light behind it
        if glow:
            self.g.polygon(pts, fill=255)
        else:
            self.d.polygon(pts, fill=255)
            self.g.polygon(pts, fill=0)

    def rect(self, x0, y0, x1, y1, glow=False):
        self.poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], glow)

    def disc(self, x, y, r, glow=False):
        rx, ry = r * self.w * SS, r * self.w * SS
        cx, cy = self.P(x, y)
        box = [cx - rx, cy - ry, cx + rx, cy + ry]
        if glow:
            self.g.ellipse(box, fill=255)
        else:
            self.d.ellipse(box, fill=255)
            self.g.ellipse(box, fill=0)

    def limb(self, pts, width):
        line = [self.P(x, y) for x, y in pts]
        self.d.line(line, fill=255, width=int(width * self.w * SS), joint="curve")
        self.g.line(line, fill=0, width=int(width * self.w * SS), joint="curve")
        for x, y in (pts[0], pts[-1]):
            self.disc(x, y, width / 2)

    def ground(self, y=None, hill=0.0):
        y = self.horizon if y is None else y
        xs = np.linspace(0, 1, 60)
        top = y - hill * np.sin(xs * math.pi) + 0.006 * np.sin(xs * 37)
        self.poly([(x, t) for x, t in zip(xs, top)] + [(1, 1), (0, 1)])

    def person(self, x, feet, height, kind="man", arm=None, facing=0):
        """kind: man, woman (dress), girl (dress, pigtails), boy, child."""
        h = height
        head = h * 0.13
        self.disc(x, feet - h + head * 0.5, head * 0.42 * self.h / self.w)
        shoulder = feet - h + head * 1.05
        hip = feet - h * 0.47
        bw = h * 0.14
        if kind in ("woman", "girl"):
            self.poly([(x - bw * 0.45, shoulder), (x + bw * 0.45, shoulder), (x + bw * 0.85, feet - h * 0.3),
                       (x - bw * 0.85, feet - h * 0.3)])
            if kind == "woman":
                self.poly([(x - head * 0.3, feet - h + head * 0.2), (x + head * 0.3, feet - h + head * 0.2),
                           (x + head * 0.35, shoulder + h * 0.08), (x - head * 0.35, shoulder + h * 0.08)])
            else:
                for side in (-1, 1):
                    self.disc(x + side * head * 0.38 * self.h / self.w, feet - h + head * 0.45,
                              head * 0.16 * self.h / self.w)
        else:
            self.poly([(x - bw * 0.5, shoulder), (x + bw * 0.5, shoulder), (x + bw * 0.38, hip),
                       (x - bw * 0.38, hip)])
        lw = h * 0.05 * self.h / self.w
        self.limb([(x - bw * 0.2, hip), (x - bw * 0.28, feet)], lw)
        self.limb([(x + bw * 0.2, hip), (x + bw * 0.28, feet)], lw)
        arms = arm or {}
        for side in (-1, 1):
            end = arms.get(side, (x + side * bw * 0.75, feet - h * 0.45))
            self.limb([(x + side * bw * 0.42, shoulder + h * 0.03), end], lw * 0.85)

    def house(self, x, base, w, h, roof=0.5, windows=True, chimney=True):
        self.rect(x, base - h, x + w, base)
        self.poly([(x - w * 0.08, base - h), (x + w / 2, base - h - h * roof), (x + w * 1.08, base - h)])
        if chimney:
            self.rect(x + w * 0.7, base - h - h * roof * 0.9, x + w * 0.82, base - h - h * roof * 0.3)
        if windows:
            for wx in (0.18, 0.62):
                self.rect(x + w * wx, base - h * 0.7, x + w * (wx + 0.2), base - h * 0.42, glow=True)

    def tree(self, x, base, h):
        self.poly([(x - h * 0.03, base), (x + h * 0.03, base), (x + h * 0.015, base - h * 0.6),
                   (x - h * 0.015, base - h * 0.6)])
        for dx, dy, r in ((0, 0.75, 0.22), (-0.13, 0.6, 0.16), (0.13, 0.62, 0.17), (0.05, 0.9, 0.14)):
            self.disc(x + dx * h * self.h / self.w, base - dy * h, r * h * self.h / self.w)

    def city(self, base, seed_heights, domes=True):
        rng = self.rng
        x = 0.0
        while x < 1:
            bw = rng.uniform(0.03, 0.08)
            bh = rng.uniform(*seed_heights)
            self.rect(x, base - bh, x + bw, base)
            for wy in np.arange(base - bh + 0.02, base - 0.02, 0.03):
                for wx in np.arange(x + 0.008, x + bw - 0.01, 0.015):
                    if rng.random() < 0.25:
                        self.rect(wx, wy, wx + 0.006, wy + 0.012, glow=True)
            if domes and rng.random() < 0.18:
                self.disc(x + bw / 2, base - bh, bw * 0.45)
                self.rect(x + bw / 2 - 0.002, base - bh - bw * 0.9, x + bw / 2 + 0.002, base - bh)
            x += bw + rng.uniform(0, 0.01)

    def render(self, tone=(112, 74, 40)):
        w, h = self.w, self.h
        yy, xx = np.mgrid[0:h, 0:w]
        y = yy / h
        sky = 0.55 + 0.4 * np.clip((y - 0.05) / (self.horizon + 0.05), 0, 1) ** 1.3
        if self.sun:
            sx, sy, sr = self.sun
            dist = np.hypot(xx / w - sx, (yy / h - sy) * h / w)
            sky = sky + 0.35 * np.exp(-(dist / (sr * 2.5)) ** 2)
            sky = np.where(dist < sr, 1.1, sky)
        light = np.array([250, 232, 196]) / 255
        dark = np.array(tone) / 255
        mask = np.asarray(self.mask.resize((w, h), Image.LANCZOS), dtype=float)[..., None] / 255
        glow = np.asarray(self.glow.resize((w, h), Image.LANCZOS), dtype=float)[..., None] / 255
        img = light[None, None, :] * np.clip(sky, 0, 1.1)[..., None]
        img = img * (1 - mask) + (dark * 0.35)[None, None, :] * mask
        img = img * (1 - glow) + (light * 0.92)[None, None, :] * glow
        vignette = 1 - 0.45 * (((xx / w - 0.5) * 1.4) ** 2 + ((yy / h - 0.5) * 1.6) ** 2)
        img *= vignette[..., None]
        lum = img.mean(axis=2) + self.rng.normal(0, 0.015, (h, w))
        # one tone curve: the print is stored as an index into a sepia palette
        border = 14
        index = np.full((h + 2 * border, w + 2 * border), 255, dtype=np.uint8)
        index[border:-border, border:-border] = np.clip(lum * 254, 0, 254).astype(np.uint8)
        ramp = np.linspace(0, 1, 255)[:, None]
        palette = np.clip((ramp * np.array([1.07, 0.93, 0.72]) + 0.03) * 255, 0, 255)
        palette = np.vstack([palette, [[240, 232, 215]]]).astype(np.uint8)
        out = Image.fromarray(index, "P")
        out.putpalette(palette.flatten().tolist())
        return out


def photo_scenes():
    """Fifteen remembered moments: (what it shows, how to draw it, sun (x, y, r) or None, horizon)."""

    def family_house(p):
        h = p.horizon
        p.house(0.6, h, 0.28, 0.2)
        p.tree(0.93, h, 0.32)
        p.ground()
        p.person(0.14, h + 0.01, 0.44, "boy", {1: (0.2, h - 0.2)})
        p.person(0.25, h + 0.01, 0.6, "man", {-1: (0.2, h - 0.2), 1: (0.31, h - 0.28)})
        p.person(0.37, h + 0.01, 0.55, "woman", {-1: (0.31, h - 0.28), 1: (0.43, h - 0.17)})
        p.person(0.47, h + 0.01, 0.34, "girl", {-1: (0.43, h - 0.17)})

    def hand_in_hand(p):
        h = p.horizon
        p.city(h, (0.02, 0.07))
        p.ground()
        p.person(0.42, h + 0.02, 0.64, "man", {1: (0.49, h - 0.25)})
        p.person(0.55, h + 0.02, 0.38, "girl", {-1: (0.49, h - 0.25)})

    def mother_child(p):
        p.rect(0, 0, 1, 1)
        p.rect(0.55, 0.12, 0.9, 0.62, glow=True)
        p.rect(0.72, 0.12, 0.73, 0.62)
        p.rect(0.55, 0.36, 0.9, 0.37)
        p.rect(0.0, 0.66, 1.0, 0.72, glow=True)
        p.person(0.62, 0.98, 0.78, "woman", {1: (0.69, 0.5), -1: (0.56, 0.5)})
        p.disc(0.625, 0.46, 0.045)
        p.disc(0.66, 0.43, 0.03)

    def street(p):
        x, h = 0.0, p.horizon
        for i in range(6):
            w = p.rng.uniform(0.13, 0.18)
            p.house(x, h, w, p.rng.uniform(0.14, 0.22), chimney=i % 2 == 0)
            x += w + 0.02
        p.ground()

    def skyline(p):
        p.city(p.horizon, (0.1, 0.42))
        p.ground()

    def ball_game(p):
        h = p.horizon
        p.tree(0.82, h, 0.45)
        p.ground(h, 0.02)
        p.person(0.25, h + 0.01, 0.36, "boy", {1: (0.33, h - 0.36), -1: (0.17, h - 0.3)})
        p.person(0.56, h + 0.01, 0.33, "girl", {-1: (0.48, h - 0.32), 1: (0.63, h - 0.3)})
        p.disc(0.41, h - 0.5, 0.025)

    def bench(p):
        h = p.horizon
        p.tree(0.18, h, 0.6)
        p.ground()
        p.rect(0.42, h - 0.13, 0.78, h - 0.1)
        p.rect(0.44, h - 0.1, 0.46, h + 0.01)
        p.rect(0.74, h - 0.1, 0.76, h + 0.01)
        p.person(0.53, h - 0.1, 0.3, "man", {1: (0.58, h - 0.2)})
        p.person(0.65, h - 0.1, 0.27, "woman", {-1: (0.59, h - 0.2)})

    def road(p):
        h = p.horizon
        p.city(h, (0.04, 0.14))
        p.ground()
        p.poly([(0.47, h), (0.53, h), (0.75, 1), (0.25, 1)], glow=True)
        p.person(0.42, 0.98, 0.5, "man", {1: (0.47, 0.76)})
        p.person(0.52, 0.98, 0.46, "woman", {-1: (0.47, 0.76), 1: (0.57, 0.8)})
        p.person(0.6, 0.98, 0.28, "girl", {-1: (0.57, 0.8)})

    def kite(p):
        h = p.horizon
        p.ground(h + 0.06, 0.12)
        p.person(0.42, h - 0.055, 0.3, "girl", {1: (0.48, h - 0.33)})
        p.poly([(0.75, 0.16), (0.8, 0.23), (0.75, 0.32), (0.7, 0.23)])
        p.d.line([p.P(0.48, h - 0.33), p.P(0.75, 0.32)], fill=255, width=2)
        p.d.line([p.P(0.75, 0.32), p.P(0.72, 0.4), p.P(0.76, 0.47), p.P(0.73, 0.52)], fill=255, width=3)

    def hill_house(p):
        h = p.horizon
        p.ground(h + 0.06, 0.15)
        p.house(0.4, h - 0.08, 0.2, 0.15)
        p.tree(0.72, h - 0.07, 0.42)
        p.limb([(0.7, h - 0.29), (0.7, h - 0.16)], 0.004)
        p.limb([(0.76, h - 0.29), (0.76, h - 0.16)], 0.004)
        p.rect(0.69, h - 0.16, 0.77, h - 0.15)

    def birds(p):
        p.city(p.horizon, (0.05, 0.25))
        p.ground()
        for i in range(9):
            x, y = p.rng.uniform(0.1, 0.9), p.rng.uniform(0.1, 0.4)
            p.d.line([p.P(x - 0.02, y - 0.01), p.P(x, y), p.P(x + 0.02, y - 0.01)], fill=255, width=4)

    def steps(p):
        p.rect(0.08, 0.1, 0.92, 0.75)
        p.rect(0.4, 0.25, 0.6, 0.75, glow=True)
        p.rect(0.16, 0.28, 0.3, 0.46, glow=True)
        p.rect(0.7, 0.28, 0.84, 0.46, glow=True)
        p.rect(0.34, 0.75, 0.66, 0.8)
        p.rect(0.28, 0.8, 0.72, 0.86)
        p.ground(0.86)
        p.person(0.46, 0.75, 0.44, "woman", {1: (0.52, 0.54)})
        p.person(0.54, 0.75, 0.26, "girl", {-1: (0.52, 0.54)})

    def flats(p):
        h = p.horizon
        for x0, w, top in ((0.05, 0.22, 0.5), (0.32, 0.3, 0.62), (0.67, 0.25, 0.45)):
            p.rect(x0, h - top, x0 + w, h)
            for wy in np.arange(h - top + 0.04, h - 0.05, 0.07):
                for wx in np.arange(x0 + 0.02, x0 + w - 0.03, 0.05):
                    if p.rng.random() < 0.6:
                        p.rect(wx, wy, wx + 0.025, wy + 0.035, glow=True)
        p.ground()

    def portrait(p):
        h = p.horizon
        p.ground()
        for x, ht, k in ((0.2, 0.62, "man"), (0.34, 0.57, "woman"), (0.48, 0.38, "boy"),
                         (0.6, 0.32, "girl"), (0.76, 0.54, "woman")):
            p.person(x, h + 0.01, ht, k)

    def window_view(p):
        h = p.horizon
        p.city(h, (0.02, 0.06))
        p.ground()
        p.rect(0, 0, 1, 0.06)
        p.rect(0, 0, 0.06, 1)
        p.rect(0.94, 0, 1, 1)
        p.rect(0.49, 0, 0.51, 0.8)
        p.rect(0, 0.84, 1, 1)
        p.person(0.28, 1.1, 0.8, "man", {1: (0.38, 0.7)})
        p.person(0.42, 1.1, 0.56, "girl", {-1: (0.38, 0.7)})

    return [
        ("a family of four holding hands in front of their house", family_house, (0.82, 0.42, 0.06), 0.86),
        ("a father and his daughter hand in hand before the city", hand_in_hand,
         (0.25, 0.55, 0.05), 0.88),
        ("a mother holding her baby by a bright window", mother_child, None, 0.9),
        ("a street of houses at sunset", street, (0.7, 0.3, 0.05), 0.82),
        ("the city's skyline at dusk", skyline, (0.5, 0.6, 0.08), 0.75),
        ("two children playing ball under a tree", ball_game, (0.2, 0.4, 0.05), 0.86),
        ("an old couple on a bench under a tree", bench, (0.85, 0.45, 0.06), 0.86),
        ("a family walking home along a road to the city", road, (0.5, 0.5, 0.06), 0.62),
        ("a girl flying a kite on a hill", kite, (0.2, 0.3, 0.05), 0.8),
        ("a house with a swing on a hill", hill_house, (0.25, 0.5, 0.07), 0.8),
        ("birds over the roofs of the city", birds, (0.6, 0.55, 0.07), 0.78),
        ("a mother and daughter at the door of their home", steps, None, 0.9),
        ("blocks of flats with lit windows", flats, (0.85, 0.3, 0.04), 0.78),
        ("a family portrait of five", portrait, (0.5, 0.35, 0.1), 0.88),
        ("a father and daughter looking out of their window at the city", window_view,
         (0.7, 0.5, 0.05), 0.8),
    ]


# --- the icon -----------------------------------------------------------------------------

ICON_SHAPES = {
    "bg": ((96, 60, 42), (42, 26, 20)),
    "window": (0.26, 0.22, 0.74, 0.72),
    "frame": (70, 45, 30),
    "light": (22, 32, 74),
    "moon": (0.62, 0.34, 0.085),
}


# The hicolor sizes a desktop looks for; the scalable one is icon_svg().
ICON_SIZES = (48, 64, 128, 256, 512)


def icon(size):
    s = size * 4
    img = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    top, bottom = ICON_SHAPES["bg"]
    grad = Image.new("RGBA", (s, s))
    gd = ImageDraw.Draw(grad)
    for y in range(s):
        t = y / s
        gd.line([(0, y), (s, y)], fill=tuple(int(a + (b - a) * t) for a, b in zip(top, bottom)) + (255,))
    mask = Image.new("L", (s, s), 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, s - 1, s - 1], radius=int(s * 0.18), fill=255)
    img.paste(grad, (0, 0), mask)
    x0, y0, x1, y1 = [v * s for v in ICON_SHAPES["window"]]
    d.rectangle([x0, y0, x1, y1], fill=ICON_SHAPES["light"])
    mx, my, mr = ICON_SHAPES["moon"]
    d.ellipse([(mx - mr) * s, (my - mr) * s, (mx + mr) * s, (my + mr) * s], fill=(255, 248, 220))
    d.ellipse([(mx - mr + 0.04) * s, (my - mr - 0.02) * s, (mx + mr + 0.04) * s, (my + mr - 0.02) * s],
              fill=ICON_SHAPES["light"])
    fw = int(s * 0.025)
    d.rectangle([x0, y0, x1, y1], outline=ICON_SHAPES["frame"], width=fw)
    d.rectangle([(x0 + x1) / 2 - fw / 2, y0, (x0 + x1) / 2 + fw / 2, y1], fill=ICON_SHAPES["frame"])
    d.rectangle([x0, (y0 + y1) / 2 - fw / 2, x1, (y0 + y1) / 2 + fw / 2], fill=ICON_SHAPES["frame"])
    # curtains
    d.polygon([(x0 - 0.04 * s, y0 - 0.03 * s), (x0 + 0.08 * s, y0 - 0.03 * s), (x0 + 0.02 * s, y1 + 0.02 * s),
               (x0 - 0.06 * s, y1 + 0.04 * s)], fill=(170, 60, 70))
    d.polygon([(x1 + 0.04 * s, y0 - 0.03 * s), (x1 - 0.08 * s, y0 - 0.03 * s), (x1 - 0.02 * s, y1 + 0.02 * s),
               (x1 + 0.06 * s, y1 + 0.04 * s)], fill=(170, 60, 70))
    d.rectangle([x0 - 0.08 * s, y0 - 0.05 * s, x1 + 0.08 * s, y0 - 0.025 * s], fill=(90, 55, 35))
    d.rectangle([x0 - 0.06 * s, y1 + 0.01 * s, x1 + 0.06 * s, y1 + 0.05 * s], fill=(90, 55, 35))
    # a small teddy bear on the sill
    bx, by = 0.38 * s, y1 + 0.01 * s
    for cx, cy, r in ((0, -0.07, 0.055), (0, -0.17, 0.04), (-0.035, -0.205, 0.018), (0.035, -0.205, 0.018)):
        d.ellipse([bx + (cx - r) * s, by + (cy - r) * s, bx + (cx + r) * s, by + (cy + r) * s],
                  fill=(176, 116, 64))
    for sx, sy in ((0.33, 0.3), (0.45, 0.4), (0.53, 0.63), (0.68, 0.58), (0.58, 0.27)):
        r = 0.008 * s
        d.ellipse([sx * s - r, sy * s - r, sx * s + r, sy * s + r], fill=(230, 230, 255))
    return img.resize((size, size), Image.LANCZOS)


# The touch controls: white pictures the game tints, drawn four times larger and scaled down so
# that their edges are smooth at any size on screen.
def touch_picture(kind, size=256):
    big = size * 4
    img = Image.new("RGBA", (big, big), (255, 255, 255, 0))
    d = ImageDraw.Draw(img)
    c, r = big / 2, big * 0.48
    if kind == "ring":
        # a faint inside and a clear rim: where the thumb may go
        d.ellipse([c - r, c - r, c + r, c + r], fill=(255, 255, 255, 90))
        w = big * 0.035
        d.ellipse([c - r, c - r, c + r, c + r], outline=(255, 255, 255, 255), width=int(w))
    elif kind == "knob":
        # a disc lit from above: brighter at the top, a darker rim
        a = np.zeros((big, big, 4), np.uint8)
        y, x = np.mgrid[0:big, 0:big]
        dist = np.hypot(x - c, y - c) / r
        shade = np.clip(1.0 - 0.25 * (y - (c - r)) / (2 * r), 0.7, 1.0)
        rim = np.where(dist > 0.9, 0.8, 1.0)
        v = (255 * shade * rim).astype(np.uint8)
        a[..., 0] = a[..., 1] = a[..., 2] = v
        a[..., 3] = np.where(dist <= 1.0, 255, 0).astype(np.uint8)
        img = Image.fromarray(a, "RGBA")
    else:  # a plain disc, a round button's face
        d.ellipse([c - r, c - r, c + r, c + r], fill=(255, 255, 255, 255))
    return img.resize((size, size), Image.LANCZOS)


def icon_svg():
    x0, y0, x1, y1 = [v * 512 for v in ICON_SHAPES["window"]]
    mx, my, mr = [v * 512 for v in ICON_SHAPES["moon"]]
    w = 0.025 * 512
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    return f"""<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512" width="512" height="512">
  <rect width="512" height="512" rx="92" fill="#4a2e22"/>
  <rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" fill="#16204a"/>
  <circle cx="{mx}" cy="{my}" r="{mr}" fill="#fff8dc"/>
  <circle cx="{mx + 20.5}" cy="{my - 10.2}" r="{mr}" fill="#16204a"/>
  <g fill="none" stroke="#462d1e" stroke-width="{w}">
    <rect x="{x0 + w / 2}" y="{y0 + w / 2}" width="{x1 - x0 - w}" height="{y1 - y0 - w}"/>
    <line x1="{cx}" y1="{y0}" x2="{cx}" y2="{y1}"/><line x1="{x0}" y1="{cy}" x2="{x1}" y2="{cy}"/></g>
  <polygon fill="#aa3c46" points="{x0 - 20},{y0 - 15} {x0 + 41},{y0 - 15} {x0 + 10},{y1 + 10} {x0 - 31},{y1 + 20}"/>
  <polygon fill="#aa3c46" points="{x1 + 20},{y0 - 15} {x1 - 41},{y0 - 15} {x1 - 10},{y1 + 10} {x1 + 31},{y1 + 20}"/>
  <rect x="{x0 - 41}" y="{y0 - 26}" width="{x1 - x0 + 82}" height="13" fill="#5a3723"/>
  <rect x="{x0 - 31}" y="{y1 + 5}" width="{x1 - x0 + 62}" height="20" fill="#5a3723"/>
  <g fill="#b07440"><circle cx="194.6" cy="{y1 + 5 - 35.8}" r="28.2"/><circle cx="194.6" cy="{y1 + 5 - 87}" r="20.5"/>
    <circle cx="176.7" cy="{y1 + 5 - 105}" r="9.2"/><circle cx="212.5" cy="{y1 + 5 - 105}" r="9.2"/></g>
  <g fill="#e6e6ff"><circle cx="169" cy="154" r="4"/><circle cx="230" cy="205" r="4"/><circle cx="271" cy="323" r="4"/>
    <circle cx="348" cy="297" r="4"/><circle cx="297" cy="138" r="4"/></g>
</svg>
"""


def main():
    out = sys.argv[1]
    img_dir = os.path.join(out, "textures")
    for i, fn in enumerate((gambar_1, gambar_2, gambar_3), 1):
        save(fn(np.random.default_rng(100 + i)), os.path.join(img_dir, f"gambar_{i}.png"))
    for i, (field, mouth) in enumerate((("mat_ayah_nyala", "nyala"), ("mat_ayah_mulut_buka", "buka"),
                                         ("mat_mulut_senyum", "senyum"), ("mat_mulut_ketawa", "ketawa"))):
        save(face(np.random.default_rng(7), mouth), os.path.join(img_dir, field + ".png"))
    bear, bunny = (150, 98, 56), (236, 226, 222)
    save(to_image(fur(np.random.default_rng(21), bear)), os.path.join(img_dir, "boneka_beruang.png"))
    save(toy_face(np.random.default_rng(21), bear, (214, 176, 130), (50, 30, 25)),
         os.path.join(img_dir, "boneka_beruang_wajah.png"))
    save(to_image(fur(np.random.default_rng(22), bunny, contrast=0.12)),
         os.path.join(img_dir, "boneka_kelinci.png"))
    save(toy_face(np.random.default_rng(22), bunny, (250, 244, 242), (232, 130, 150), whiskers=True),
         os.path.join(img_dir, "boneka_kelinci_wajah.png"))
    save(lampshade(np.random.default_rng(31), True), os.path.join(img_dir, "mat_lampu_nyala.png"))
    save(lampshade(np.random.default_rng(31), False), os.path.join(img_dir, "mesh_lampu.png"))
    for i, (_, draw, sun, horizon) in enumerate(photo_scenes()):
        p = Photo(np.random.default_rng(300 + i), horizon=horizon, sun=sun)
        draw(p)
        save(p.render(), os.path.join(img_dir, f"mat_foto_{i:02d}.png"))
    for kind, name in (("ring", "ui_stick_ring"), ("knob", "ui_stick_knob"), ("disc", "ui_disc")):
        save(touch_picture(kind), os.path.join(img_dir, name + ".png"))
    icon_dir = os.path.join(out, "icon")
    for size in ICON_SIZES:
        save(icon(size), os.path.join(icon_dir, f"kamar_{size}.png"))
    with open(os.path.join(icon_dir, "kamar.svg"), "w") as f:
        f.write(icon_svg())


if __name__ == "__main__":
    main()
