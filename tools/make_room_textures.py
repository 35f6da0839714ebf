#!/usr/bin/python3
"""The bedroom's surfaces: wallpaper, the floor's planks, furniture wood, the rug and the curtain
cloth. Each tiles (but the rug), from fixed seeds.

    make_room_textures.py ASSETS_DIR
"""
import os
import sys

import numpy as np
from PIL import Image


def smooth_noise(rng, h, w, cells):
    """Tileable value noise: a coarse random grid, upsampled with wrap-around cosine blends."""
    grid = rng.random((cells, cells))
    ys = np.arange(h) / h * cells
    xs = np.arange(w) / w * cells
    y0, x0 = np.floor(ys).astype(int), np.floor(xs).astype(int)
    fy, fx = (1 - np.cos(np.pi * (ys - y0))) / 2, (1 - np.cos(np.pi * (xs - x0))) / 2
    a = grid[y0 % cells][:, x0 % cells]
    b = grid[y0 % cells][:, (x0 + 1) % cells]
    c = grid[(y0 + 1) % cells][:, x0 % cells]
    d = grid[(y0 + 1) % cells][:, (x0 + 1) % cells]
    top = a + (b - a) * fx[None, :]
    bottom = c + (d - c) * fx[None, :]
    return top + (bottom - top) * fy[:, None]


def save(rgb, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    Image.fromarray(np.clip(rgb * 255 + 0.5, 0, 255).astype(np.uint8), "RGB").save(path, optimize=True)


def wallpaper(rng, size=256):
    """Lilac paper: soft stripes and a sprig in a half-drop repeat, each a five-petalled flower
    with rounded petals and a warm heart over two leaves on a curved stem, and small dots
    between the sprigs."""
    base = np.array([0.42, 0.36, 0.52])
    yy, xx = np.mgrid[0:size, 0:size] / size
    stripe = 0.96 + 0.04 * np.cos(2 * np.pi * xx * 4)
    img = base[None, None, :] * stripe[..., None]

    def paint(mask, colour, amount):
        nonlocal img
        m = np.clip(mask, 0, 1)[..., None] * amount
        img = img * (1 - m) + np.array(colour) * m

    def wrapped(cx, cy):
        """The offsets of every pixel from (cx, cy), the nearest of its tiled copies."""
        dx = (xx - cx + 0.5) % 1.0 - 0.5
        dy = (yy - cy + 0.5) % 1.0 - 0.5
        return dx, dy

    def leaf(dx, dy, angle, length, width):
        c, s_ = np.cos(angle), np.sin(angle)
        u, v = dx * c + dy * s_, -dx * s_ + dy * c
        # Pointed at both ends: the width narrows towards the tips.
        t = np.clip(u / length, -1, 1)
        edge = width * (1 - t * t)
        return np.clip((edge - np.abs(v)) * 500, 0, 1) * (np.abs(u) < length)

    for cx, cy, turn in ((0.25, 0.25, 0.2), (0.75, 0.75, -0.35)):
        dx, dy = wrapped(cx, cy)
        # The stem curving down from the flower, and a leaf on either side of it.
        stem_x = 0.015 * np.sin((dy - 0.026) * 31)
        stem = np.clip((0.005 - np.abs(dx - stem_x)) * 600, 0, 1) * (dy > 0.026) * (dy < 0.11)
        paint(stem, (0.36, 0.44, 0.36), 0.6)
        paint(leaf(dx - 0.029, dy - 0.078, 0.6 + turn, 0.034, 0.012), (0.40, 0.50, 0.40), 0.65)
        paint(leaf(dx + 0.026, dy - 0.097, -0.7 + turn, 0.029, 0.011), (0.40, 0.50, 0.40), 0.65)
        r = np.hypot(dx, dy)
        ang = np.arctan2(dy, dx) + turn
        lobes = 0.62 + 0.38 * np.abs(np.cos(2.5 * ang))
        flower = (0.056 * lobes - r) * 320
        paint(flower, (0.80, 0.66, 0.72), 0.6)
        # A darker line between the petals, and the heart.
        vein = np.clip(1 - np.abs(np.cos(2.5 * ang)) * 6, 0, 1) * np.clip(flower, 0, 1) * (r > 0.013)
        paint(vein, (0.55, 0.42, 0.52), 0.35)
        paint((0.014 - r) * 500, (0.86, 0.70, 0.40), 0.9)
    for cx, cy in ((0.75, 0.25), (0.25, 0.75)):
        dx, dy = wrapped(cx, cy)
        paint((0.008 - np.hypot(dx, dy)) * 500, (0.60, 0.52, 0.66), 0.5)
    img *= (0.97 + 0.03 * smooth_noise(rng, size, size, 32))[..., None]
    return img


def wood(rng, size, base, planks=1, stagger=True, gap=0.0):
    """Wood grain running along y; `planks` boards across, their ends staggered."""
    yy, xx = np.mgrid[0:size, 0:size] / size
    board = np.floor(xx * planks).astype(int)
    shade = np.ones((size, size))
    img = np.zeros((size, size, 3))
    n1 = smooth_noise(rng, size, size, 8)
    n2 = smooth_noise(rng, size, size, 64)
    for b in range(planks):
        tone = 0.86 + 0.22 * rng.random()
        offset = rng.random()
        rings = np.sin((xx * planks * 9 + n1 * 3 + offset * 7) * np.pi) * 0.5 + 0.5
        grain = 0.82 + 0.12 * rings ** 3 + 0.08 * n2
        mask = board == b
        shade[mask] = (tone * grain)[mask]
        if stagger:
            end = (offset + 0.5 * (b % 2)) % 1.0
            seam = np.abs(((yy - end) % 1.0) - 0.0) < 0.006
            shade[mask & seam] *= 0.55
    if gap:
        edge = (xx * planks) % 1.0
        shade[(edge < gap) | (edge > 1 - gap)] *= 0.55
    img = base[None, None, :] * shade[..., None]
    return img


def rug(rng, w=256, h=192):
    """A woven rug: a red field, a mustard border with a zig-zag, a diamond in the middle."""
    yy, xx = np.mgrid[0:h, 0:w]
    u, v = xx / (w - 1), yy / (h - 1)
    field = np.array([0.55, 0.16, 0.14])
    border = np.array([0.78, 0.6, 0.24])
    dark = np.array([0.22, 0.12, 0.1])
    cream = np.array([0.88, 0.82, 0.66])
    img = np.broadcast_to(field, (h, w, 3)).copy()
    edge = np.minimum(np.minimum(u, 1 - u) * w / h, np.minimum(v, 1 - v))
    img[edge < 0.16] = border
    zig = np.abs(((u * 24 + v * 0) % 1.0) - 0.5) * 0.05 + 0.06
    img[(edge > zig) & (edge < zig + 0.025)] = dark
    img[edge < 0.03] = dark
    d = np.abs(u - 0.5) * w / h + np.abs(v - 0.5)
    img[(d < 0.3) & (d > 0.26)] = cream
    img[d < 0.12] = border
    img[(d < 0.06)] = dark
    weave = 0.9 + 0.1 * ((xx + yy) % 2) + 0.05 * (smooth_noise(rng, h, w, 16) - 0.5)
    return img * weave[..., None]


def cloth(rng, size, base):
    """Plain woven cloth: a fine crossing of threads and slow shading."""
    yy, xx = np.mgrid[0:size, 0:size]
    weave = 0.93 + 0.04 * np.cos(np.pi * xx / 2) * np.cos(np.pi * yy / 2) + 0.03 * np.cos(np.pi * (xx + yy) / 4)
    slow = 0.96 + 0.06 * smooth_noise(rng, size, size, 8)
    return base[None, None, :] * (weave * slow)[..., None]


def main():
    out = os.path.join(sys.argv[1], "textures")
    save(wallpaper(np.random.default_rng(401)), os.path.join(out, "tapet.png"))
    save(wood(np.random.default_rng(402), 256, np.array([0.5, 0.33, 0.21]), planks=4, gap=0.012),
         os.path.join(out, "lantai_kayu.png"))
    save(wood(np.random.default_rng(403), 128, np.array([0.6, 0.42, 0.27]), planks=1, stagger=False),
         os.path.join(out, "kayu.png"))
    save(rug(np.random.default_rng(404)), os.path.join(out, "karpet.png"))
    save(cloth(np.random.default_rng(405), 64, np.array([0.34, 0.44, 0.7])), os.path.join(out, "kain_tirai.png"))
    save(cloth(np.random.default_rng(406), 64, np.array([0.8, 0.44, 0.5])), os.path.join(out, "kain_selimut.png"))


if __name__ == "__main__":
    main()
