#!/usr/bin/env python3
"""Writes the stunt and mega-ramp course files from the layouts below.

A layout is a list of pieces laid end to end from the start (straights, bends, climbs, jumps, mega
ramps, hammers, moving floors); the track keeps its own heading and height and writes the road
blocks, ramps, gates, coins, hazards, fail zones and the scripted driver's line. Run it from the
repository root after changing a layout:

    python3 scripts/course_gen.py            # all twenty
    python3 scripts/course_gen.py stunt_03   # one

Keys of an existing file that no piece writes (scenery placed by hand, say) are kept.
"""

import json
import math
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "levels")
GRAVITY = 9.81


def r2(v):
    return round(v + 0.0, 2)


def vec(*v):
    return [r2(x) for x in v]


def yaw(h):
    """A heading as the course files want it, -180 to 180."""
    return r2((h + 180.0) % 360.0 - 180.0)


class Track:
    def __init__(self, name, cash, diamond, y=0.0, width=12.0):
        self.name, self.cash, self.diamond = name, cash, diamond
        self.x, self.y, self.z, self.h = 0.0, y, 0.0, 0.0
        self.width = width
        self.blocks, self.ramps, self.gates, self.zones = [], [], [], []
        self.coins, self.hazards, self.line = [], [], []
        self.helpers = {}
        self.lowest = y
        self.pillars = []
        self.flights = []
        self.start = {"position": vec(0, y + 0.6, 4.0), "yaw": 0}
        self.second = {"position": vec(0, y + 0.6, 10.0), "yaw": 0}
        self.finish = None
        self.point(0)
        self.straight(20, speed=0)

    # --- frame -------------------------------------------------------------------------------------
    def fwd(self, h=None):
        a = math.radians(self.h if h is None else h)
        return math.sin(a), math.cos(a)

    def right(self, h=None):
        a = math.radians(self.h if h is None else h)
        return math.cos(a), -math.sin(a)

    def at(self, ahead=0.0, side=0.0, up=0.0):
        fx, fz = self.fwd()
        rx, rz = self.right()
        return [self.x + fx * ahead + rx * side, self.y + up, self.z + fz * ahead + rz * side]

    def move(self, ahead):
        fx, fz = self.fwd()
        self.x += fx * ahead
        self.z += fz * ahead

    def point(self, speed, ahead=0.0):
        """Ends a piece at the track's position; `speed` (km/h, 0 cruise) is held along the piece, so it
        goes on the piece's first point, where the driver reads it."""
        if self.line:
            self.line[-1][3] = r2(speed)
        self.line.append([r2(v) for v in self.at(ahead)] + [0])

    # --- road --------------------------------------------------------------------------------------
    def slab(self, length, width=None, ahead=0.0, material="road", support=True):
        w = width or self.width
        c = self.at(ahead + length / 2, up=-0.5)
        self.blocks.append({"position": vec(*c), "size": vec(w, 1.0, length + 0.2),
                            "rotation": [0.0, yaw(self.h), 0.0], "material": material})
        if support and self.y > 2.0:
            self.pillars.append((self.at(ahead + length / 2), w - 1.0, length, self.h, self.y - 1.0))

    def straight(self, length, speed=0, width=None, coins=0, material="road"):
        self.slab(length, width, material=material)
        for i in range(coins):
            self.coins.append(vec(*self.at(length * (i + 1) / (coins + 1), up=1.0)))
        self.move(length)
        self.point(speed)

    def bend(self, angle, radius, speed=None, width=None):
        """A bend of `angle` degrees (positive turns right) on `radius` metres of the centre line."""
        w = width or self.width
        steps = max(2, int(math.ceil(abs(angle) / 12.0)))
        d = angle / steps
        chord = 2 * radius * math.sin(math.radians(abs(d)) / 2)
        overlap = w * math.tan(math.radians(abs(d)) / 2) + 0.3
        if speed is None:
            # A narrow road leaves less room to run wide: slower.
            speed = min(110, 3.6 * math.sqrt((5.5 if w >= 10 else 4.5) * radius))
        for _ in range(steps):
            self.h += d / 2
            self.slab(chord + overlap, w, ahead=-overlap / 2)
            self.move(chord)
            self.h += d / 2
            self.point(speed)
        self.h = (self.h + 360) % 360

    def climb(self, rise, length, speed=0, width=None):
        """A ramp from here up (or down, rise < 0) to a deck `rise` higher, `length` long."""
        w = width or self.width
        base = self.y if rise > 0 else self.y + rise
        c = self.at(length / 2)
        c[1] = base
        self.ramps.append({"position": vec(*c), "size": vec(w, abs(rise), length),
                           "yaw": yaw(self.h if rise > 0 else self.h + 180)})
        if base > 2.0:
            self.pillars.append((self.at(length / 2), w - 1.0, length, self.h, base))
        self.move(length)
        self.y += rise
        self.point(speed)

    # --- jumps -------------------------------------------------------------------------------------
    def jump(self, speed, kicker=(1.6, 10.0), landing=(1.4, 14.0), below="water", drop=0.0,
             coins=True, width=None, boost=False):
        """A kicker, a gap the car clears at `speed` km/h and a landing ramp `drop` metres lower."""
        kh, kl = kicker
        lh, ll = landing
        w = width or self.width
        if boost:
            self.line[-1].append("boost")
        self.climb(kh, kl, speed)
        gap = self.flight(speed / 3.6, kh, kl, kh + drop - lh, lh, ll)
        lip = self.at()
        self.move(gap)
        self.y -= kh + drop
        if coins:
            for t in (0.3, 0.5, 0.7):
                p = [lip[0] + (self.x - lip[0]) * t, lip[1] + 2.2, lip[2] + (self.z - lip[2]) * t]
                self.coins.append(vec(*p))
        mid = [(lip[0] + self.x) / 2, min(lip[1], self.y) - 4.0, (lip[2] + self.z) / 2]
        if below in ("water", "lava"):
            self.zones.append({"kind": below, "position": vec(*mid),
                               "size": vec(w + 16, 3.0, gap + 2) if self.h % 180 == 0 else
                               vec(gap + 16, 3.0, gap + 16)})
        self.slab(ll + 6, w, ahead=0)
        self.y += lh
        self.climb(-lh, ll, 0)
        return gap

    def flight(self, v, kh, kl, fall, lh, ll):
        """Gap from the lip to the landing ramp's top so the car touches down a third of the way down."""
        # The car leaves a little flatter than the ramp and slower than it came: the kicker's kink
        # and climb take about a tenth (measured off the scripted driver's runs).
        a = math.atan2(kh, kl) * 0.8
        v *= 0.88
        vx, vy = v * math.cos(a), v * math.sin(a)
        slope = lh / ll
        target = ll * 0.35
        t = 0.0
        while t < 20:
            t += 0.005
            x, y = vx * t, vy * t - 0.5 * GRAVITY * t * t
            # height of the landing surface under the car if the ramp top were at gap g = x - target
            if y <= -fall - slope * target:
                return max(4.0, x - target)
        return 10.0

    def mega(self, drop, inrun, speed, kicker=(3.0, 14.0), land=4.0, ground=None, below="water",
             slope_helper=False):
        """A mega ramp: an in-run `drop` metres down over `inrun` metres to a kicker, a flight at `speed`
        km/h and a landing ramp in two pitches (steep where the car comes down, gentle to run out) down
        to `ground` (default: the height the course started at, 0)."""
        top = self.y
        enter = self.at(2.0, up=0.5)
        # The in-run eases in and out: a gentle pitch, the steep one, a gentle one.
        self.climb(-drop * 0.12, inrun * 0.22, speed)
        self.climb(-drop * 0.76, inrun * 0.56, speed)
        self.climb(-drop * 0.12, inrun * 0.22, speed)
        exit_ = self.at(-2.0, up=0.5)
        if slope_helper:
            self.helpers.setdefault("slopes", []).append({"enter": vec(*enter), "exit": vec(*exit_)})
        self.straight(20, speed)
        kh, kl = kicker
        self.climb(kh, kl, speed)
        lip = self.at()
        ground = 0.0 if ground is None else ground
        t_top = self.y - land                       # the landing ramp's top
        h1 = ground + 0.3 * (t_top - ground)        # where the steep pitch gives way to the gentle one
        touch = t_top - 0.45 * (t_top - h1)         # touchdown height, 45 % down the steep pitch
        # Measured off the scripted driver's runs: the car leaves at 0.8 of the kicker's angle and a
        # few per cent under the speed it held down the in-run.
        a = math.atan2(kh, kl) * 0.8
        v = speed / 3.6 * 0.97
        vx, vy = v * math.cos(a), v * math.sin(a)
        t = 0.0
        while vy * t - 0.5 * GRAVITY * t * t > touch - self.y:
            t += 0.002
        x = vx * t
        angle = math.atan2(GRAVITY * t - vy, vx)
        # The car levels itself in the air, so a landing steeper than about 20 degrees takes it on the
        # nose; the pitch is the flight's angle up to that.
        steep = min(math.tan(angle) * 0.92, math.tan(math.radians(20)))
        la = (t_top - h1) / steep
        gap = x - 0.45 * la
        lb = (h1 - ground) / (steep * 0.4)
        self.move(gap)
        # landing: under it the road at ground level
        self.y = ground
        self.slab(la + lb + 8)
        self.y = t_top
        c = self.at(la / 2)
        c[1] = h1
        self.ramps.append({"position": vec(*c), "size": vec(self.width, t_top - h1, la),
                           "yaw": yaw(self.h + 180)})
        self.pillars.append((self.at(la / 2), self.width - 1.0, la, self.h, h1))
        self.move(la)
        self.y = h1
        self.climb(-(h1 - ground), lb, 0)
        mid = [(lip[0] + self.x) / 2, ground - 4.0, (lip[2] + self.z) / 2]
        if below:
            self.zones.append({"kind": below, "position": vec(*mid), "size": vec(40, 3.0, 40)})
        fx, fz = self.fwd()
        for share in (0.3, 0.5, 0.7):
            tc = x * share / vx
            y = lip[1] + vy * tc - 0.5 * GRAVITY * tc * tc + 0.6
            self.coins.append(vec(lip[0] + fx * x * share, y, lip[2] + fz * x * share))
        self.flights.append({"lip": lip, "gap": round(gap, 1), "flight": round(x, 1), "speed": speed,
                             "lipHeight": round(lip[1] - ground, 1), "tower": top})
        return gap

    # --- course furniture ----------------------------------------------------------------------
    def gate(self, ahead=0.0):
        p = self.at(ahead)
        r = self.at(ahead + 4.0, up=0.6)
        self.gates.append({"position": vec(*p), "yaw": yaw(self.h), "width": self.width, "height": 6,
                           "respawn": {"position": vec(*r), "yaw": yaw(self.h)}})

    def boost(self, back=10.0, speed=160):
        """The driver fires the boost `back` metres before here (on the straight just laid)."""
        last = self.line[-1]
        p = self.at(-back)
        self.line.insert(len(self.line) - 1, [r2(p[0]), r2(p[1]), r2(p[2]), r2(speed), "boost"])
        last[3] = r2(speed)

    def tunnel(self, length):
        """A covered stretch of straight road."""
        self.helpers.setdefault("tunnels", []).append(
            {"position": vec(*self.at(length / 2)), "size": vec(self.width, 6.0, length), "yaw": yaw(self.h)})
        self.straight(length, 0)

    def chime(self, ahead=0.0):
        self.helpers.setdefault("checkpoints", []).append(vec(*self.at(ahead, up=1.5)))

    def hammers(self, spacing, count, phases, speed=55, length=7.0, amplitude=60):
        """Hammers swinging across the road, `spacing` metres apart, on a straight along Z."""
        assert self.h % 180 == 0, "hammers swing about the world's Z axis"
        self.straight(12, speed)
        for i in range(count):
            self.slab(spacing)
            p = self.at(spacing / 2, up=length + 0.8 + 0.45)
            self.hazards.append({"type": "hammer", "pivot": vec(*p), "length": length,
                                 "amplitude": amplitude, "phase": r2(phases[i % len(phases)])})
            self.move(spacing)
            self.point(speed)
        self.straight(10, 0)

    def floor(self, gap, offset=13.0, speed=1.0, wait=2.5, below="lava"):
        """A gap bridged by a floor that slides out to one side and back: its stops are the gap, the
        side and the gap again."""
        assert self.h % 90 == 0, "the floor's box is not turned"
        self.straight(6, 45)
        c = self.at(gap / 2, up=-0.5)
        rx, rz = self.right()
        side = [c[0] + rx * offset, c[1], c[2] + rz * offset]
        size = [self.width, 1.0, gap] if self.h % 180 == 0 else [gap, 1.0, self.width]
        self.hazards.append({"type": "floor", "start": vec(*c), "mid": vec(*side), "final": vec(*c),
                             "size": vec(*size), "speed": speed, "wait": wait})
        self.zones.append({"kind": below, "position": vec(c[0] + rx * offset / 2, c[1] - 5, c[2] + rz * offset / 2),
                           "size": vec(offset + 16, 3.0, gap + 1) if self.h % 180 == 0 else
                           vec(gap + 1, 3.0, offset + 16)})
        self.move(gap)
        self.point(45)
        self.straight(8, 0)

    def end(self, length=30):
        self.straight(length * 0.4, 0)
        self.finish = {"position": vec(*self.at()), "yaw": yaw(self.h), "size": vec(self.width, 6, 3),
                       "driverSpeed": 0}
        self.straight(length * 0.6, 0)
        self.point(0, ahead=15)

    # --- output ----------------------------------------------------------------------------------
    def bounds(self):
        xs, zs = [], []
        for b in self.blocks + self.ramps:
            p, s = b["position"], b["size"]
            r = math.hypot(s[0], s[2]) / 2
            xs += [p[0] - r, p[0] + r]
            zs += [p[2] - r, p[2] + r]
        return min(xs), max(xs), min(zs), max(zs)

    def supports(self):
        for c, w, length, h, top in self.pillars:
            height = top + 25.0
            self.blocks.append({"position": vec(c[0], top - height / 2, c[2]),
                                "size": vec(w, height, max(1.0, length - 1.0)),
                                "rotation": [0.0, yaw(h), 0.0], "material": "deck"})

    def json(self):
        self.supports()
        x0, x1, z0, z1 = self.bounds()
        cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
        sx, sz = x1 - x0 + 300, z1 - z0 + 300
        self.blocks.append({"position": vec(cx, -26.0, cz), "size": vec(sx, 2.0, sz), "material": "grass"})
        zones = [{"kind": "fall", "position": vec(cx, -18.0, cz), "size": vec(sx, 6.0, sz)}] + self.zones
        out = {
            "name": self.name,
            "rewards": {"cash": self.cash, "diamond": self.diamond},
            "blocks": self.blocks,
            "ramps": self.ramps,
            "gates": self.gates,
            "failZones": zones,
            "coins": self.coins,
            "hazards": self.hazards,
            "start": self.start,
            "secondStart": self.second,
            "finish": self.finish,
            "failTrigger": 0,
            "driverLine": self.line,
        }
        if self.helpers:
            out["helpers"] = self.helpers
        return out


def write(folder, stem, track):
    path = os.path.join(ROOT, folder, stem + ".json")
    data = track.json()
    if os.path.exists(path):
        with open(path) as f:
            old = json.load(f)
        for k, v in old.items():
            if k not in data and k != "helpers":
                data[k] = v
    with open(path, "w") as f:
        f.write(dump(data))
        f.write("\n")


def dump(data):
    """One item per line: diffs stay readable and a designer can find a block."""
    lines = ["{"]
    keys = list(data.keys())
    for i, k in enumerate(keys):
        v = data[k]
        comma = "," if i + 1 < len(keys) else ""
        if isinstance(v, list) and v:
            lines.append(' "%s": [' % k)
            for j, item in enumerate(v):
                lines.append("  " + json.dumps(item) + ("," if j + 1 < len(v) else ""))
            lines.append(" ]" + comma)
        else:
            lines.append(' "%s": %s%s' % (k, json.dumps(v), comma))
    lines.append("}")
    return "\n".join(lines)


class Layout:
    """One course: its file, name and rewards, the height it starts at, and its pieces laid in order, each
    the name of a Track method and its arguments (a trailing dict holds keyword arguments). `arrow` puts
    the way-finding arrow on the first courses a player meets."""

    def __init__(self, folder, stem, name, cash, diamond, y=0.0, arrow=False, pieces=()):
        self.folder, self.stem = folder, stem
        self.name, self.cash, self.diamond, self.y = name, cash, diamond, y
        self.arrow, self.pieces = arrow, pieces

    def track(self):
        t = Track(self.name, self.cash, self.diamond, y=self.y)
        for method, *args in self.pieces:
            kwargs = args.pop() if args and isinstance(args[-1], dict) else {}
            getattr(t, method)(*args, **kwargs)
        if self.arrow:
            t.helpers["arrow"] = True
        return t


# ----------------------------------------------------------------------------------------------
# Stunt courses, then mega-ramp courses

LAYOUTS = [
    # Steering, braking and one jump: a sweeper, a bend the other way, a small hop over water and a
    # slow right-hander at the end that a car at full throttle runs wide of.
    Layout("stunts", "stunt_00", "Stunt 1", 500, 5, arrow=True, pieces=[
        ("straight", 60, 90, {"coins": 3}),
        ("gate", -10),
        ("bend", 40, 60),
        ("straight", 30, 0),
        ("tunnel", 24),
        ("bend", -80, 45),
        ("straight", 50, 0, {"coins": 2}),
        ("chime", -20),
        ("jump", 75),
        ("gate", 8),
        ("straight", 40, 0),
        ("bend", 90, 25),
        ("straight", 40, 0, {"coins": 2}),
        ("end",),
    ]),
    # A chicane, a hairpin after the fastest straight and a longer jump.
    Layout("stunts", "stunt_01", "Stunt 2", 750, 8, arrow=True, pieces=[
        ("straight", 50, 0, {"coins": 3}),
        ("bend", -35, 35),
        ("bend", 35, 35),
        ("gate",),
        ("straight", 70, 0),
        ("tunnel", 24),
        ("straight", 20, 0),
        ("bend", 150, 22),
        ("gate", 6),
        ("straight", 45, 0, {"coins": 2}),
        ("chime", -20),
        ("jump", 85, {"kicker": (1.8, 10.0)}),
        ("straight", 30, 0),
        ("bend", -60, 40),
        ("gate",),
        ("straight", 40, 0, {"coins": 2}),
        ("end",),
    ]),
    # Up onto a raised deck with a narrow stretch, a drop jump back down and an S on the way home.
    Layout("stunts", "stunt_02", "Stunt 3", 1000, 11, arrow=True, pieces=[
        ("straight", 40, 0, {"coins": 2}),
        ("climb", 6, 30, 70),
        ("gate", 6),
        ("straight", 20, 0),
        ("bend", 45, 35, {"width": 9}),
        ("straight", 30, 0, {"width": 9, "coins": 2}),
        ("bend", -45, 35, {"width": 9}),
        ("gate",),
        ("straight", 25, 0),
        ("jump", 80, {"drop": 6.0, "below": "lava"}),
        ("straight", 20, 0),
        ("tunnel", 24),
        ("bend", -70, 30),
        ("gate",),
        ("straight", 30, 0),
        ("chime", -10),
        ("bend", 70, 30),
        ("straight", 30, 0, {"coins": 2}),
        ("gate",),
        ("jump", 80),
        ("straight", 10, 0),
        ("end",),
    ]),
    # The first hammers: two swinging across the road, to be timed, between bends and a jump.
    Layout("stunts", "stunt_03", "Stunt 4", 1250, 14, pieces=[
        ("straight", 50, 0, {"coins": 3}),
        ("gate",),
        ("bend", 90, 30),
        ("straight", 25, 0),
        ("bend", -90, 30),
        ("hammers", 22, 2, [0.0, 1.6]),
        ("gate",),
        ("straight", 30, 0, {"coins": 2}),
        ("jump", 85, {"kicker": (1.8, 10.0), "below": "lava"}),
        ("straight", 25, 0),
        ("bend", -100, 26),
        ("gate",),
        ("straight", 40, 0, {"coins": 2}),
        ("bend", 60, 40),
        ("straight", 30, 0),
        ("gate",),
        ("jump", 80),
        ("straight", 10, 0),
        ("end",),
    ]),
    # A floor that slides across a gap: wait for it, then go; hammers and a drop jump after.
    Layout("stunts", "stunt_04", "Stunt 5", 1500, 17, pieces=[
        ("straight", 50, 0, {"coins": 2}),
        ("gate",),
        ("bend", -60, 35),
        ("straight", 30, 0),
        ("bend", 60, 35),
        ("floor", 8.0),
        ("gate",),
        ("straight", 40, 0, {"coins": 3}),
        ("climb", 5, 25, 70),
        ("straight", 20, 0),
        ("jump", 80, {"drop": 5.0, "below": "lava"}),
        ("gate",),
        ("straight", 20, 0),
        ("hammers", 22, 2, [0.8, 2.4]),
        ("bend", 90, 28),
        ("straight", 30, 0, {"coins": 2}),
        ("gate",),
        ("bend", -90, 28),
        ("straight", 30, 0),
        ("gate",),
        ("straight", 20, 0),
        ("end",),
    ]),
    # The boost: out of a hairpin there is not road enough to reach the speed the long gap asks for.
    Layout("stunts", "stunt_05", "Stunt 6", 1750, 20, pieces=[
        ("straight", 50, 0, {"coins": 2}),
        ("gate",),
        ("bend", 120, 24),
        ("gate", 4),
        ("straight", 45, 0),
        ("boost", 38),
        ("jump", 100, {"kicker": (2.0, 12.0), "landing": (2.4, 28.0), "below": "lava"}),
        ("gate", 6),
        ("straight", 30, 0, {"coins": 2}),
        ("bend", -60, 30),
        ("straight", 20, 0),
        ("bend", -60, 30),
        ("hammers", 20, 2, [0.0, 1.2]),
        ("gate",),
        ("straight", 30, 0, {"coins": 2}),
        ("bend", 90, 25),
        ("gate",),
        ("straight", 30, 0),
        ("jump", 85, {"drop": 3.0}),
        ("gate",),
        ("straight", 15, 0),
        ("end",),
    ]),
    # Narrow and high: an S on a nine-metre deck, a floor, a drop jump, then three hammers in a row.
    Layout("stunts", "stunt_06", "Stunt 7", 2000, 23, pieces=[
        ("straight", 30, 0, {"coins": 2}),
        ("climb", 8, 36, 70),
        ("gate", 4),
        ("bend", 45, 30, {"width": 9}),
        ("bend", -90, 30, {"width": 9}),
        ("bend", 45, 30, {"width": 9}),
        ("gate",),
        ("floor", 8.0),
        ("straight", 12, 0, {"coins": 2}),
        ("gate",),
        ("jump", 85, {"drop": 8.0, "below": "lava"}),
        ("straight", 15, 0),
        ("hammers", 18, 3, [0.0, 1.0, 2.0]),
        ("gate",),
        ("bend", -90, 26),
        ("gate", 6),
        ("straight", 25, 0, {"coins": 2}),
        ("gate",),
        ("straight", 10, 0),
        ("end", 24),
    ]),
    # Hammers straight into a floor, a hairpin, a boosted jump and a narrow S.
    Layout("stunts", "stunt_07", "Stunt 8", 2250, 26, pieces=[
        ("straight", 30, 0, {"coins": 2}),
        ("gate",),
        ("bend", -90, 24),
        ("gate", 4),
        ("straight", 10, 0),
        ("bend", 90, 24),
        ("gate",),
        ("hammers", 18, 2, [0.5, 2.0]),
        ("floor", 9.0),
        ("gate",),
        ("straight", 15, 0, {"coins": 2}),
        ("gate", -8),
        ("bend", 150, 22),
        ("gate",),
        ("straight", 45, 0),
        ("boost", 38),
        ("jump", 100, {"kicker": (2.0, 12.0), "landing": (2.4, 28.0), "below": "lava"}),
        ("gate",),
        ("straight", 25, 0),
        ("bend", -50, 28, {"width": 9}),
        ("bend", 50, 28, {"width": 9}),
        ("gate",),
        ("straight", 10, 0),
        ("end", 24),
    ]),
    # High and narrow from the start, a floor under hammers, a drop, a hairpin and a boosted jump.
    Layout("stunts", "stunt_08", "Stunt 9", 2500, 29, pieces=[
        ("straight", 30, 0, {"coins": 2}),
        ("climb", 6, 30, 70),
        ("gate",),
        ("bend", 90, 28, {"width": 9}),
        ("gate", 6),
        ("straight", 10, 0, {"width": 9}),
        ("bend", -90, 28, {"width": 9}),
        ("gate",),
        ("floor", 8.0),
        ("hammers", 18, 2, [1.0, 2.6]),
        ("gate",),
        ("straight", 20, 0),
        ("jump", 85, {"drop": 6.0, "below": "lava"}),
        ("gate", 6),
        ("straight", 35, 0),
        ("gate",),
        ("bend", -150, 24),
        ("gate",),
        ("straight", 45, 0),
        ("boost", 38),
        ("jump", 100, {"kicker": (2.0, 12.0), "landing": (2.4, 28.0), "below": "water"}),
        ("gate",),
        ("straight", 15, 0),
        ("end", 24),
    ]),
    # Everything at once: a narrow S, three hammers, two floors, a climb, a boosted drop jump.
    Layout("stunts", "stunt_09", "Stunt 10", 2750, 32, pieces=[
        ("straight", 30, 0, {"coins": 2}),
        ("gate",),
        ("bend", -50, 28, {"width": 9}),
        ("bend", 50, 28, {"width": 9}),
        ("hammers", 18, 3, [0.0, 1.1, 2.2]),
        ("gate",),
        ("floor", 8.0),
        ("gate",),
        ("straight", 10, 0),
        ("gate",),
        ("climb", 6, 30, 70),
        ("bend", 90, 28, {"width": 9}),
        ("gate",),
        ("straight", 45, 0, {"width": 9}),
        ("boost", 38),
        ("jump", 100, {"kicker": (2.0, 12.0), "landing": (2.4, 28.0), "below": "lava", "drop": 6.0}),
        ("gate",),
        ("straight", 30, 0),
        ("bend", -90, 24),
        ("gate",),
        ("floor", 8.0),
        ("gate",),
        ("straight", 10, 0),
        ("jump", 80),
        ("gate",),
        ("straight", 10, 0),
        ("end", 24),
    ]),
    # One mega ramp: off a 45 m tower, a lip 34 m over the road and some 65 m of flight.
    Layout("megaramps", "megaramp_00", "Mega Ramp 1", 1000, 10, y=45.0, arrow=True, pieces=[
        ("straight", 20, 100),
        ("gate",),
        ("mega", 14.0, 64.0, 100, {"slope_helper": True}),
        ("straight", 30, 0),
        ("gate",),
        ("bend", 60, 40),
        ("straight", 40, 0, {"coins": 3}),
        ("bend", -60, 40),
        ("gate",),
        ("straight", 20, 0),
        ("end",),
    ]),
    Layout("megaramps", "megaramp_01", "Mega Ramp 2", 1400, 15, y=50.0, pieces=[
        ("straight", 20, 100),
        ("gate",),
        ("mega", 16.0, 70.0, 100, {"slope_helper": True}),
        ("straight", 30, 0),
        ("bend", -90, 30),
        ("gate",),
        ("straight", 40, 0, {"coins": 3}),
        ("jump", 85),
        ("straight", 20, 0),
        ("bend", 90, 30),
        ("gate",),
        ("straight", 20, 0),
        ("end",),
    ]),
    Layout("megaramps", "megaramp_02", "Mega Ramp 3", 1800, 20, y=55.0, pieces=[
        ("straight", 20, 100),
        ("gate",),
        ("mega", 18.0, 76.0, 100, {"slope_helper": True}),
        ("straight", 40, 0),
        ("gate",),
        ("bend", 140, 24),
        ("straight", 40, 0, {"coins": 3}),
        ("jump", 85, {"below": "lava"}),
        ("gate",),
        ("straight", 30, 0),
        ("end",),
    ]),
    # Two mega ramps: the first lands on a plateau 32 m up, the second takes the car down to the road.
    Layout("megaramps", "megaramp_03", "Mega Ramp 4", 2200, 25, y=75.0, pieces=[
        ("straight", 20, 100),
        ("gate",),
        ("mega", 16.0, 70.0, 100, {"ground": 32.0, "below": None}),
        ("gate", 20),
        ("straight", 55, 0),
        ("bend", 90, 30),
        ("straight", 30, 0, {"coins": 3}),
        ("gate",),
        ("bend", -90, 30),
        ("climb", 14.0, 60.0, 70),
        ("straight", 20, 100),
        ("gate",),
        ("mega", 14.0, 64.0, 100),
        ("straight", 30, 0),
        ("gate",),
        ("straight", 20, 0),
        ("end",),
    ]),
    # Hammers on the plateau between the two ramps.
    Layout("megaramps", "megaramp_04", "Mega Ramp 5", 2600, 30, y=75.0, pieces=[
        ("straight", 20, 100),
        ("gate",),
        ("mega", 16.0, 70.0, 100, {"ground": 32.0, "below": None}),
        ("straight", 30, 0),
        ("gate",),
        ("hammers", 20, 2, [0.0, 1.5]),
        ("gate",),
        ("bend", -90, 28),
        ("straight", 20, 0, {"coins": 3}),
        ("bend", 90, 28),
        ("climb", 14.0, 60.0, 70),
        ("straight", 20, 100),
        ("gate",),
        ("mega", 14.0, 64.0, 100),
        ("straight", 30, 0),
        ("gate",),
        ("straight", 20, 0),
        ("end",),
    ]),
    # A floor on the plateau and a boosted gap before the second ramp.
    Layout("megaramps", "megaramp_05", "Mega Ramp 6", 3000, 35, y=75.0, pieces=[
        ("straight", 20, 100),
        ("gate",),
        ("mega", 16.0, 70.0, 100, {"ground": 32.0, "below": None}),
        ("straight", 30, 0),
        ("gate",),
        ("floor", 8.0),
        ("straight", 10, 0),
        ("bend", 120, 24),
        ("gate",),
        ("straight", 45, 0),
        ("boost", 38),
        ("jump", 100, {"kicker": (2.0, 12.0), "landing": (2.4, 28.0), "below": None}),
        ("climb", 14.0, 60.0, 70),
        ("straight", 20, 100),
        ("gate",),
        ("mega", 14.0, 64.0, 100),
        ("straight", 30, 0),
        ("gate",),
        ("straight", 20, 0),
        ("end",),
    ]),
    Layout("megaramps", "megaramp_06", "Mega Ramp 7", 3400, 40, y=80.0, pieces=[
        ("straight", 20, 100),
        ("gate",),
        ("mega", 18.0, 76.0, 100, {"ground": 35.0, "below": None}),
        ("straight", 50, 0),
        ("gate",),
        ("bend", -60, 28, {"width": 9}),
        ("bend", 60, 28, {"width": 9}),
        ("hammers", 18, 2, [0.0, 1.5]),
        ("gate",),
        ("bend", 90, 26),
        ("gate", 6),
        ("climb", 14.0, 60.0, 70),
        ("straight", 20, 100),
        ("gate",),
        ("mega", 14.0, 64.0, 100),
        ("straight", 30, 0),
        ("gate",),
        ("straight", 20, 0),
        ("end",),
    ]),
    Layout("megaramps", "megaramp_07", "Mega Ramp 8", 3800, 45, y=80.0, pieces=[
        ("straight", 20, 100),
        ("gate",),
        ("mega", 18.0, 76.0, 100, {"ground": 35.0, "below": None}),
        ("gate", 20),
        ("straight", 40, 0),
        ("floor", 8.0),
        ("gate",),
        ("hammers", 18, 2, [0.5, 2.0]),
        ("gate",),
        ("bend", -120, 24),
        ("gate", 4),
        ("straight", 45, 0),
        ("boost", 38),
        ("jump", 100, {"kicker": (2.0, 12.0), "landing": (2.4, 28.0), "below": None}),
        ("gate", 4),
        ("climb", 14.0, 60.0, 70),
        ("straight", 20, 100),
        ("gate",),
        ("mega", 16.0, 70.0, 100),
        ("straight", 20, 0),
        ("gate",),
        ("straight", 20, 0),
        ("end",),
    ]),
    Layout("megaramps", "megaramp_08", "Mega Ramp 9", 4200, 50, y=85.0, pieces=[
        ("straight", 20, 100),
        ("gate",),
        ("mega", 20.0, 80.0, 100, {"ground": 36.0, "below": None}),
        ("gate", 20),
        ("straight", 55, 0),
        ("bend", 90, 28, {"width": 9}),
        ("gate",),
        ("straight", 10, 0, {"width": 9}),
        ("bend", -90, 26, {"width": 9}),
        ("hammers", 18, 2, [1.0, 2.6]),
        ("gate",),
        ("straight", 10, 0),
        ("gate",),
        ("climb", 12.0, 56.0, 70),
        ("gate", 6),
        ("straight", 20, 100),
        ("gate",),
        ("mega", 16.0, 70.0, 100),
        ("straight", 25, 0),
        ("gate",),
        ("end", 20),
    ]),
    Layout("megaramps", "megaramp_09", "Mega Ramp 10", 4600, 55, y=90.0, pieces=[
        ("straight", 20, 100),
        ("gate",),
        ("mega", 22.0, 84.0, 100, {"ground": 38.0, "below": None}),
        ("gate", 20),
        ("straight", 30, 0),
        ("hammers", 18, 2, [0.0, 1.5]),
        ("gate",),
        ("floor", 8.0),
        ("gate",),
        ("bend", 120, 24),
        ("gate",),
        ("straight", 45, 0),
        ("boost", 38),
        ("jump", 100, {"kicker": (2.0, 12.0), "landing": (2.4, 28.0), "below": None}),
        ("gate",),
        ("climb", 10.0, 50.0, 70),
        ("straight", 20, 100),
        ("gate",),
        ("mega", 18.0, 76.0, 100),
        ("straight", 20, 0),
        ("gate",),
        ("straight", 20, 0),
        ("end",),
    ]),
]

COURSES = {layout.stem: layout for layout in LAYOUTS}


def main(args):
    names = args or sorted(COURSES)
    for stem in names:
        layout = COURSES[stem]
        write(layout.folder, stem, layout.track())
        print("wrote", layout.folder + "/" + stem + ".json")


if __name__ == "__main__":
    main(sys.argv[1:])
