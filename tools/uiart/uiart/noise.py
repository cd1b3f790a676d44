"""Deterministic value noise for raster maps (no random module state is used)."""

import math


def _hash(ix, iy, seed):
    h = (ix * 374761393 + iy * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


class ValueNoise:
    """Smooth noise in 0..1 on a lattice of `cell` pixels; lattice values are cached."""

    def __init__(self, seed, cell, wrap_x=0, wrap_y=0):
        self.seed, self.cell = seed, float(cell)
        self.wrap_x, self.wrap_y = wrap_x, wrap_y
        self._cache = {}

    def _lattice(self, ix, iy):
        if self.wrap_x:
            ix %= self.wrap_x
        if self.wrap_y:
            iy %= self.wrap_y
        key = (ix, iy)
        v = self._cache.get(key)
        if v is None:
            v = self._cache[key] = _hash(ix, iy, self.seed)
        return v

    def at(self, x, y):
        fx, fy = x / self.cell, y / self.cell
        ix, iy = math.floor(fx), math.floor(fy)
        tx, ty = fx - ix, fy - iy
        tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
        a = self._lattice(ix, iy)
        b = self._lattice(ix + 1, iy)
        c = self._lattice(ix, iy + 1)
        d = self._lattice(ix + 1, iy + 1)
        top = a + (b - a) * tx
        return top + (c + (d - c) * tx - top) * ty


class FractalNoise:
    """A sum of octaves of value noise, normalised to 0..1."""

    def __init__(self, seed, cell, octaves=3):
        self.layers = [ValueNoise(seed + i * 7919, cell / (2 ** i)) for i in range(octaves)]
        self.weights = [0.5 ** i for i in range(octaves)]
        self.total = sum(self.weights)

    def at(self, x, y):
        return sum(w * n.at(x, y) for w, n in zip(self.weights, self.layers)) / self.total
