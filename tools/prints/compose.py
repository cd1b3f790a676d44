"""Builds one print's picture as SVG from its scene tags and a per-print seed."""

import random

import decor
import features as X
import palette as P
import plans
import scenery
import sizes
import woodblock
from svg import Svg, lerp

# Drawing order: the sky, things in the sky, the far distance, the ground plan, then nearer layers.
SKY_LAYER = ("stars", "moon", "sun", "fireworks", "rainbow", "kite", "clouds")
FAR_LAYER = ("bay", "mountains", "fuji", "lightning", "hills", "hill", "forest", "mist")
MID_LAYER = ("fields", "slope", "island", "reflection", "sandbank", "stream", "waterfall", "road", "town", "roofs",
             "village", "castle",
             "temple", "pagoda", "wall", "sluice", "lumber", "barrel", "gourds", "bridge", "trees", "rock", "cliff",
             "shore", "torii", "shrine", "hut", "teahouse", "inn", "shops", "well", "gate", "banner", "post", "fence",
             "signboard", "pine", "tree", "plum", "cherry", "maple", "willow", "bamboo", "reeds", "tanabata", "lanterns")
NEAR_LAYER = ("ford", "ferry", "raft", "boats", "travellers", "people", "workers", "pilgrims", "pickers", "picnic",
              "bathers", "fishermen", "fisherman", "crowd", "procession", "porters", "riders", "horse", "oxcart",
              "foxfires", "fire", "cranes", "heron", "eagle", "geese", "birds", "smoke", "wind", "papers")


class Scene:
    def __init__(self, series, title, tags, seed):
        self.W, self.H = sizes.canvas_size(series.orientation)
        self.L = max(self.W, self.H)
        self.svg = Svg(self.W, self.H)
        self.rng = random.Random(seed)
        self.st = P.STYLES[series.style]
        self.svg.colour = woodblock.period_colour
        self.svg.key = self.st.key
        self.svg.rng = random.Random(seed ^ 0x5EED)  # its own source: the composition stays as it was
        self.svg.filter = woodblock.print_filter(seed, self.W / sizes.large_size(series.orientation)[0])
        self.series = series
        self.title = title
        self.tags = tags
        self.plan = tags.get("plan", ["land"])[0]
        self.snow = "snow" in tags
        self.sky = tags.get("sky", [None])[0] or self._default_sky()
        self.night = self.sky in scenery.NIGHT_SKIES
        self.dark = self.sky in scenery.DARK_SKIES
        self.margin = min(self.W, self.H) * 0.025
        self.fig = 0.085 * self.L  # height of a standing figure in the foreground
        self.hz = self._horizon()
        self.water = None
        self.water_x = None
        self.ground = None
        self.ground_x = None
        self.far_bank = None
        self.road = None

    def _default_sky(self):
        if self.snow:
            return "snow"
        if "rain" in self.tags:
            return "rain"
        return self.rng.choice(("day", "clear", "deep", "dawn", "gold", "rose", "day"))

    def _horizon(self):
        r = self.rng
        portrait = self.H > self.W
        lo, hi = {"sea": (0.38, 0.5), "bay": (0.4, 0.52), "lake": (0.42, 0.55), "river": (0.36, 0.48),
                  "canal": (0.5, 0.56), "land": (0.45, 0.6), "mountain": (0.32, 0.42), "street": (0.5, 0.56),
                  "none": (0.92, 0.95), "waterfall": (0.2, 0.3)}[self.plan]
        if portrait and self.plan not in ("none", "waterfall"):
            lo, hi = lo + 0.06, hi + 0.06
        if "waves" in self.tags and "great" in self.tags["waves"]:
            lo, hi = 0.72, 0.74
        return self.H * r.uniform(lo, hi)

    # ---- tag access
    def has(self, key, value=None):
        vals = self.tags.get(key)
        return vals is not None and (value is None or value in vals)

    def get(self, key, default=None):
        return self.tags.get(key, default)

    @staticmethod
    def num(vals, name, default):
        for v in vals:
            if isinstance(v, str) and v.startswith(name + "="):
                return float(v.split("=", 1)[1])
        return default

    # ---- placement
    def depth_scale(self, y):
        return max(0.15, min(1.1, (y - self.hz) / (self.H - self.hz)))

    def ground_point(self, far=False):
        if not self.ground:
            return self.W * self.rng.uniform(0.2, 0.8), self.H * 0.9, 0.8
        y0, y1 = self.ground
        if far:
            y0, y1 = self.hz + (self.ground[0] - self.hz) * 0.3, self.ground[0]
        y = lerp(y0, y1, self.rng.random() ** 0.5)
        x0, x1 = self.ground_x or (0, self.W)
        x = lerp(x0 + 30, x1 - 30, self.rng.random())
        return x, y, self.depth_scale(y)

    def walk_point(self):
        """A point on the road when there is one, else on the near ground."""
        if self.road:
            import figures
            x, y, s = figures.along(self.road, self.rng.uniform(0.05, 0.8))
            return x + self.rng.uniform(-20, 20) * s, y, s
        return self.ground_point()

    def water_point(self, near=False):
        if not self.water:
            return self.W * 0.5, self.H * 0.85, 0.7
        y0, y1 = self.water
        t = self.rng.uniform(0.55, 0.95) if near else self.rng.random() ** 0.8
        y = lerp(y0, y1, t)
        x0, x1 = self.water_x or (self.W * 0.08, self.W * 0.92)
        return lerp(x0, x1, self.rng.random()), y, self.depth_scale(y)


HANDLED = set(SKY_LAYER + FAR_LAYER + MID_LAYER + NEAR_LAYER) | {"plan", "sky", "waves", "falls", "fg", "rain", "snow"}


def unknown_tags(text):
    """Tags of a scene that no drawing step reads (a typo in the catalogue would silently draw nothing)."""
    return sorted(set(parse(text)) - HANDLED)


def parse(text):
    """Tags like "plan=river,wide fuji=mid,x=.55 snow" into {"plan": ["river", "wide"], "fuji": ["mid", "x=.55"], "snow": [True]}."""
    tags = {}
    for token in text.split():
        key, sep, rest = token.partition("=")
        tags[key] = rest.split(",") if sep else [True]
    return tags


def compose(series, title, scene_text, seed):
    sc = Scene(series, title, parse(scene_text), seed)
    scenery.sky(sc, sc.sky)
    woodblock.sky_band(sc)
    for name in SKY_LAYER:
        if sc.has(name):
            getattr(X, name)(sc, sc.tags[name])
    if sc.night and not sc.has("stars") and sc.rng.random() < 0.5:
        scenery.stars(sc, 40)
    for name in FAR_LAYER:
        if sc.has(name):
            getattr(X, name)(sc, sc.tags[name])
    plans.PLANS[sc.plan](sc, sc.tags["plan"][1:])
    if sc.has("waves"):
        kind = sc.tags["waves"][0]
        if kind == "great":
            scenery.great_wave(sc)
        elif kind == "rough" and sc.water:
            scenery.rough_waves(sc, sc.water[0] + (sc.water[1] - sc.water[0]) * 0.3, sc.water[1])
    for name in MID_LAYER:
        if sc.has(name):
            getattr(X, name)(sc, sc.tags[name])
    if sc.night and not sc.snow:
        # night falls over the land (snow keeps its light): the ground and everything on it darken
        veil = sc.svg.linear([(0, "#0b1430", 0.45), (1, "#0b1430", 0.6)], 0, sc.hz - sc.H * 0.02, 0, sc.H, user=True)
        sc.svg.rect(0, sc.hz - sc.H * 0.02, sc.W, sc.H, fill=veil)
    if sc.has("mist", "fog"):
        X.fog(sc, sc.tags["mist"])
    for name in NEAR_LAYER:
        if sc.has(name):
            getattr(X, name)(sc, sc.tags[name])
    if sc.has("rain"):
        X.rain(sc, sc.tags["rain"])
    if sc.snow:
        X.snowfall(sc)
    if sc.has("fg"):
        X.fg(sc, sc.tags["fg"])
    decor.grain(sc)
    decor.border(sc)
    decor.title_block(sc, series, title)
    return sc.svg.tostring()
