#!/usr/bin/env python3
"""Writes the road tiles and light rigs of the content's five levels (content/templates/road/).

Every tile is 40 units long (the road's element length), centred on its own origin, built from the
engine's procedural meshes in a small palette per level. Props stand clear of the hero's band (|x| <= 4)
and of the asphalt; decorations sway (PeriodicMove) or spin (RotateAroundAxis); spawn points beside the
road send enemies onto it in the later waves.

Run it from anywhere: python3 tools/roadtiles.py. The output is deterministic.
"""

import json
import math
import os
import random

LENGTH = 40.0
HALF = LENGTH / 2
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "templates", "road")


def r3(values):
    return [round(v, 3) for v in values]


def obj(name, mesh=None, color=None, pos=(0, 0, 0), scale=None, rot=None, children=None, extra=None):
    o = {"name": name}
    if any(pos):
        o["position"] = r3(pos)
    if rot is not None and any(rot):
        o["rotation"] = r3(rot)
    if scale is not None:
        o["scale"] = r3(scale)
    components = []
    if mesh:
        components.append({"type": "MeshRenderer", "mesh": mesh, "material": {"color": r3(color)}})
    components += extra or []
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def group(name, pos, children, rot=None):
    return obj(name, pos=pos, rot=rot, children=children)


def sway(speed, offset):
    return {"type": "PeriodicMove", "wiggleSpeed": speed, "maxWiggleOffset": r3(offset)}


def spin(speed, axis=(0, 1, 0), own_axes=False):
    return {"type": "RotateAroundAxis", "rotationSpeed": speed, "axis": r3(axis), "space": 1 if own_axes else 0}


def spinner(name, mesh, color, pos, size, motion, children, rot=None, inner_rot=None):
    """A hub of uniform size that spins; its children keep their own sizes (the hub's scale is undone
    above them, so nothing turning under it is sheared)."""
    inner = obj("Parts", rot=inner_rot, scale=(1 / size, 1 / size, 1 / size), children=children)
    return obj(name, mesh, color, pos=pos, rot=rot, scale=(size, size, size), extra=[motion], children=[inner])


class Palette:
    def __init__(self, **colors):
        self.__dict__.update(colors)


# ---------------------------------------------------------------------------------------------- the road


def road_surface(p, half_width, dash_lanes, kerb_stripes):
    """Ground on both sides, the asphalt, its edge lines, kerbs and the lane dashes."""
    parts = [
        obj("Ground", "Plane", p.ground, pos=(0, -0.02, 0), scale=(12, 1, LENGTH / 10)),
        obj("Asphalt", "Box", p.asphalt, pos=(0, -0.05, 0), scale=(2 * half_width, 0.1, LENGTH)),
    ]
    for side, sx in (("L", -1), ("R", 1)):
        parts.append(obj("EdgeLine" + side, "Box", p.line, pos=(sx * (half_width - 0.35), 0.005, 0),
                         scale=(0.16, 0.02, LENGTH)))
        if kerb_stripes:
            for i in range(int(LENGTH / 2)):
                color = p.kerb if i % 2 == 0 else p.kerb2
                parts.append(obj(f"Kerb{side}{i}", "Box", color,
                                 pos=(sx * (half_width + 0.25), 0.06, -HALF + 1 + 2 * i), scale=(0.5, 0.12, 2)))
        else:
            parts.append(obj("Kerb" + side, "Box", p.kerb, pos=(sx * (half_width + 0.25), 0.06, 0),
                             scale=(0.5, 0.12, LENGTH)))
    for lane_x in dash_lanes:
        for i in range(int(LENGTH / 5)):
            parts.append(obj(f"Dash{lane_x:+.0f}_{i}", "Box", p.line, pos=(lane_x, 0.005, -HALF + 1.5 + 5 * i),
                             scale=(0.14, 0.02, 2.2)))
    return parts


# Enemies stand 0.3 above their placement's origin (their bodies sit 0.3 lower), as in the spawn groups.
SPAWN_HEIGHT = 0.3


def spawn_point(name, x, z):
    return obj(name, pos=(x, SPAWN_HEIGHT, z))


# ------------------------------------------------------------------------------------------------- props


def tree(name, pos, p, height=1.0, kind=0):
    h = height
    trunk = obj("Trunk", "Cylinder", p.trunk, pos=(0, 0.7 * h, 0), scale=(0.35 * h, 0.7 * h, 0.35 * h))
    if kind == 0:  # a fir: stacked cones
        crowns = [obj(f"Crown{i}", "Cone", p.leaves[i % len(p.leaves)],
                      pos=(0, (1.6 + 1.05 * i) * h, 0), scale=((2.4 - 0.55 * i) * h, 1.6 * h, (2.4 - 0.55 * i) * h))
                  for i in range(3)]
    else:  # a round tree
        crowns = [obj("Crown", "Sphere", p.leaves[kind % len(p.leaves)], pos=(0, 2.3 * h, 0),
                      scale=(2.4 * h, 2.2 * h, 2.4 * h)),
                  obj("Crown2", "Sphere", p.leaves[(kind + 1) % len(p.leaves)], pos=(0.5 * h, 3.1 * h, 0.2 * h),
                      scale=(1.5 * h, 1.4 * h, 1.5 * h))]
    return group(name, pos, [trunk] + crowns)


def fence(name, x, z0, z1, p, height=0.8):
    parts = []
    n = max(1, int(round((z1 - z0) / 2.5)))
    for i in range(n + 1):
        z = z0 + (z1 - z0) * i / n
        parts.append(obj(f"Post{i}", "Box", p.fence, pos=(x, height / 2, z), scale=(0.15, height, 0.15)))
    mid = (z0 + z1) / 2
    for j, y in enumerate((0.35 * height, 0.8 * height)):
        parts.append(obj(f"Rail{j}", "Box", p.fence, pos=(x, y, mid), scale=(0.08, 0.1, z1 - z0)))
    return group(name, (0, 0, 0), parts)


def barn(name, pos, p, rot_y=0):
    return group(name, pos, [
        obj("Walls", "Box", p.barn, pos=(0, 1.8, 0), scale=(5, 3.6, 7)),
        obj("Roof", "Wedge", p.roof, pos=(0, 4.35, 0), scale=(5.6, 1.5, 7.4)),
        obj("Door", "Box", p.trim, pos=(2.52, 1.3, 0), scale=(0.06, 2.6, 2.4)),
        obj("DoorCross", "Box", p.barn, pos=(2.56, 1.3, 0), rot=(45, 0, 0), scale=(0.04, 0.2, 3.2)),
    ], rot=(0, rot_y, 0))


def hay_bale(name, pos, p):
    return obj(name, "Cylinder", p.hay, pos=(pos[0], 0.6, pos[2]), rot=(0, 0, 90), scale=(1.2, 0.6, 1.2))


def rock(name, pos, p, size=1.0, seed=0):
    rnd = random.Random(seed)
    return obj(name, "Rock", p.rock, pos=(pos[0], 0.25 * size, pos[2]), rot=(rnd.uniform(-10, 10), rnd.uniform(0, 360), 0),
               scale=(size * rnd.uniform(1.1, 1.5), size * rnd.uniform(0.6, 0.9), size * rnd.uniform(1.0, 1.4)))


def windmill(name, pos, p, facing=1):
    """A tower with four sails on a hub that turns about its own axis, facing the road."""
    sails = [obj(f"Sail{i}", "Box", p.sail, pos=(1.6 * math.cos(math.radians(90 * i)), 1.6 * math.sin(math.radians(90 * i)), 0),
                 rot=(0, 0, 90 * i), scale=(3.0, 0.5, 0.06)) for i in range(4)]
    hub = spinner("Hub", "Sphere", p.trim, (-facing * 1.2, 6.3, 0), 0.7, spin(60, (1, 0, 0), own_axes=True), sails,
                  inner_rot=(0, 90, 0))
    return group(name, pos, [
        obj("Tower", "Cone", p.mill, pos=(0, 3.2, 0), scale=(2.6, 6.4, 2.6)),
        obj("Cap", "Wedge", p.roof, pos=(0, 6.7, 0), scale=(1.6, 1.0, 1.8)),
        hub,
    ])


def flag(name, pos, p, color, phase=0.0):
    return group(name, pos, [
        obj("Pole", "Cylinder", p.pole, pos=(0, 1.75, 0), scale=(0.1, 1.75, 0.1)),
        obj("Cloth", "Box", color, pos=(0, 3.1, 0.55), scale=(0.04, 0.7, 1.0),
            extra=[sway(5.0 + phase, (0.08, 0.03, 0.06))]),
    ])


def lamp(name, pos, p, facing=1):
    return group(name, pos, [
        obj("Pole", "Cylinder", p.pole, pos=(0, 2.0, 0), scale=(0.14, 2.0, 0.14)),
        obj("Arm", "Box", p.pole, pos=(-facing * 0.5, 3.95, 0), scale=(1.1, 0.1, 0.1)),
        obj("Bulb", "Sphere", p.glow, pos=(-facing * 0.95, 3.8, 0), scale=(0.45, 0.3, 0.45)),
    ])


def barrel(name, pos, color, p, tipped=False):
    if tipped:
        return obj(name, "Cylinder", color, pos=(pos[0], 0.35, pos[2]), rot=(90, 30, 0), scale=(0.7, 0.5, 0.7))
    return group(name, pos, [
        obj("Body", "Cylinder", color, pos=(0, 0.5, 0), scale=(0.7, 0.5, 0.7)),
        obj("Rim", "Cylinder", p.trim, pos=(0, 0.7, 0), scale=(0.72, 0.04, 0.72)),
    ])


def crate(name, pos, p, size=1.0, rot_y=0):
    return group(name, pos, [
        obj("Box", "Box", p.crate, pos=(0, size / 2, 0), scale=(size, size, size)),
        obj("Band", "Box", p.trim, pos=(0, size / 2, 0), scale=(size * 1.02, size * 0.14, size * 1.02)),
    ], rot=(0, rot_y, 0))


def sign(name, pos, p, facing=1, swing=True):
    board = obj("Board", "Box", p.sign, pos=(0, 2.2, 0), scale=(0.08, 0.9, 1.6),
                extra=[sway(1.6, (0.0, 0.0, 0.12))] if swing else None,
                children=[obj("Stripe", "Box", p.sign2, pos=(-facing * 0.6, 0, 0), scale=(0.3, 0.3, 0.8))])
    return group(name, pos, [
        obj("Post", "Box", p.pole, pos=(0, 1.1, 0), scale=(0.12, 2.2, 0.12)),
        board,
    ])


def balloons(name, pos, p):
    parts = [obj("Stall", "Box", p.trim, pos=(0, 0.5, 0), scale=(1.2, 1.0, 1.2))]
    for i, color in enumerate(p.balloons):
        a = i * 2.1
        parts.append(obj(f"String{i}", "Box", p.pole, pos=(0.3 * math.cos(a), 1.6, 0.3 * math.sin(a)), scale=(0.02, 1.2, 0.02)))
        parts.append(obj(f"Balloon{i}", "Sphere", color, pos=(0.4 * math.cos(a), 2.5 + 0.2 * i, 0.4 * math.sin(a)),
                         scale=(0.6, 0.7, 0.6), extra=[sway(1.3 + 0.35 * i, (0.05, 0.18, 0.05))]))
    return group(name, pos, parts)


def cactus(name, pos, p, height=1.0):
    h = height
    return group(name, pos, [
        obj("Stem", "Capsule", p.cactus, pos=(0, 1.3 * h, 0), scale=(0.6 * h, 1.3 * h, 0.6 * h)),
        obj("ArmL", "Capsule", p.cactus, pos=(-0.55 * h, 1.5 * h, 0), scale=(0.35 * h, 0.5 * h, 0.35 * h)),
        obj("ArmLJoin", "Capsule", p.cactus, pos=(-0.35 * h, 1.15 * h, 0), rot=(0, 0, 90), scale=(0.3 * h, 0.25 * h, 0.3 * h)),
        obj("ArmR", "Capsule", p.cactus, pos=(0.5 * h, 1.9 * h, 0), scale=(0.3 * h, 0.45 * h, 0.3 * h)),
        obj("ArmRJoin", "Capsule", p.cactus, pos=(0.3 * h, 1.55 * h, 0), rot=(0, 0, 90), scale=(0.26 * h, 0.22 * h, 0.26 * h)),
    ])


def mesa(name, pos, p, w, h, d):
    """A flat-topped hill of layered rock, narrowing upwards."""
    return group(name, pos, [
        # A wide scree foot that reaches the ground and steps that get narrower: from afar, in the haze, a
        # straight-sided block with an overhanging lid read as a box hanging in the sky.
        obj("Base", "Rock", p.mesa2, pos=(0, 0.2 * h, 0), scale=(w * 1.6, 0.8 * h, d * 1.6)),
        obj("Body", "Box", p.mesa, pos=(0, 0.45 * h, 0), scale=(w, 0.9 * h, d)),
        obj("Band", "Box", p.mesa2, pos=(0, 0.62 * h, 0), scale=(w * 1.02, 0.08 * h, d * 1.02)),
        obj("Top", "Box", p.mesa2, pos=(0, 0.9 * h + 0.25, 0), scale=(w * 0.8, 0.5, d * 0.8)),
    ])


def windpump(name, pos, p, facing=1):
    blades = [obj(f"Blade{i}", "Box", p.sail, pos=(0.7 * math.cos(math.radians(45 * i)), 0.7 * math.sin(math.radians(45 * i)), 0),
                  rot=(0, 0, 45 * i), scale=(1.2, 0.22, 0.04)) for i in range(8)]
    legs = []
    for i, (lx, lz) in enumerate(((-0.8, -0.8), (0.8, -0.8), (0.8, 0.8), (-0.8, 0.8))):
        legs.append(obj(f"Leg{i}", "Box", p.pole, pos=(lx * 0.55, 2.6, lz * 0.55),
                        rot=(lz * 7, 0, -lx * 7), scale=(0.1, 5.3, 0.1)))
    fan = spinner("Fan", "Sphere", p.trim, (-facing * 0.35, 5.6, 0), 0.3, spin(120, (1, 0, 0), own_axes=True), blades,
                  inner_rot=(0, 90, 0))
    return group(name, pos, legs + [
        obj("Head", "Box", p.pole, pos=(0, 5.6, 0), scale=(0.5, 0.4, 0.4)),
        obj("Vane", "Box", p.sign, pos=(facing * 0.9, 5.6, 0), scale=(1.4, 0.5, 0.04)),
        fan,
    ])


def building(name, pos, p, w, h, d, body, seed, facing=1):
    """A block with rows of lit windows on the side that faces the road and a roof edge."""
    rnd = random.Random(seed)
    parts = [obj("Body", "Box", body, pos=(0, h / 2, 0), scale=(w, h, d)),
             obj("Roof", "Box", p.roof, pos=(0, h + 0.15, 0), scale=(w + 0.3, 0.3, d + 0.3))]
    floors = int((h - 1.5) // 2.2)
    cols = max(1, int((d - 1) // 2.0))
    for f in range(floors):
        for c in range(cols):
            if rnd.random() < 0.3:
                continue
            z = -d / 2 + (d / cols) * (c + 0.5)
            color = p.window if rnd.random() < 0.75 else p.window2
            parts.append(obj(f"W{f}_{c}", "Box", color, pos=(-facing * (w / 2 + 0.02), 2.0 + 2.2 * f, z),
                             scale=(0.05, 1.1, 0.9)))
    return group(name, pos, parts)


def neon(name, pos, p, color, facing=1):
    return group(name, pos, [
        obj("Pole", "Cylinder", p.pole, pos=(0, 2.5, 0), scale=(0.16, 2.5, 0.16)),
        obj("Sign", "Box", color, pos=(0, 5.6, 0), scale=(0.25, 1.2, 2.2), extra=[spin(45)], children=[
            obj("Inner", "Box", p.glow, pos=(0, 0, 0), scale=(1.2, 0.45, 0.7))]),
    ])


def rooftop_fan(name, pos, p):
    return group(name, pos, [
        obj("Housing", "Cylinder", p.trim, pos=(0, 0.3, 0), scale=(1.2, 0.3, 1.2)),
        spinner("Rotor", "Cylinder", p.pole, (0, 0.65, 0), 0.2, spin(240), [
            obj("Blade1", "Box", p.pole, scale=(1.1, 0.06, 0.18)),
            obj("Blade2", "Box", p.pole, rot=(0, 90, 0), scale=(1.1, 0.06, 0.18))]),
    ])


def barrier(name, pos, p):
    return group(name, pos, [
        obj("Base", "Box", p.barrier, pos=(0, 0.45, 0), scale=(0.5, 0.9, 2.4)),
        obj("Stripe", "Box", p.barrier2, pos=(0, 0.65, 0), scale=(0.52, 0.18, 2.42)),
    ])


def weathervane(name, pos, p):
    """An arrow on a rod that turns slowly in the wind."""
    return group(name, pos, [
        obj("Rod", "Cylinder", p.pole, pos=(0, 0.6, 0), scale=(0.06, 0.6, 0.06)),
        spinner("Vane", "Sphere", p.pole, (0, 1.25, 0), 0.18, spin(35), [
            obj("Arrow", "Box", p.pole, scale=(0.06, 0.06, 1.1)),
            obj("Tail", "Box", p.pole, pos=(0, 0, -0.5), scale=(0.04, 0.35, 0.3)),
            obj("Tip", "Cone", p.pole, pos=(0, 0, 0.6), rot=(90, 0, 0), scale=(0.18, 0.25, 0.18))]),
    ])


def birds(name, pos, color, radius, count=3, speed=25, flap=(0.0, 0.25, 0.0)):
    """Birds circling high above the road side: a turning pivot carries them round."""
    flock = []
    for i in range(count):
        a = 2 * math.pi * i / count
        r = radius * (0.8 + 0.2 * i)
        flock.append(obj(f"Bird{i}", "Wedge", color, pos=(r * math.cos(a), 0.6 * i, r * math.sin(a)),
                         rot=(0, -math.degrees(a), 0), scale=(0.9, 0.18, 0.35), extra=[sway(3 + i, flap)]))
    return spinner(name, "Sphere", color, pos, 0.05, spin(speed), flock)


def pennants(name, x, z0, z1, height, colors, p):
    """A line of little flags between two posts, each fluttering on its own beat."""
    parts = [obj("PostA", "Box", p.pole, pos=(x, height / 2, z0), scale=(0.1, height, 0.1)),
             obj("PostB", "Box", p.pole, pos=(x, height / 2, z1), scale=(0.1, height, 0.1)),
             obj("Line", "Box", p.pole, pos=(x, height - 0.05, (z0 + z1) / 2), scale=(0.03, 0.03, abs(z1 - z0)))]
    n = int(abs(z1 - z0) / 0.8)
    for i in range(1, n):
        z = z0 + (z1 - z0) * i / n
        parts.append(obj(f"Pennant{i}", "Cone", colors[i % len(colors)], pos=(x, height - 0.3, z), rot=(180, 0, 0),
                         scale=(0.05, 0.45, 0.4), extra=[sway(4 + 0.7 * (i % 3), (0.07, 0.0, 0.03))]))
    return group(name, (0, 0, 0), parts)


def billboard(name, pos, p, color, facing=1):
    return group(name, pos, [
        obj("Pole", "Cylinder", p.pole, pos=(0, 3.5, 0), scale=(0.3, 3.5, 0.3)),
        obj("Board", "Box", p.trim, pos=(0, 8, 0), scale=(0.3, 2.6, 5.0), children=[
            obj("Picture", "Box", color, pos=(-facing * 0.6, 0, 0), scale=(0.2, 0.8, 0.86))]),
        obj("Beacon", "Sphere", (5.0, 0.8, 0.6), pos=(0, 9.6, 0), scale=(0.3, 0.3, 0.3), extra=[sway(2.5, (0, 0.12, 0))]),
    ])


def snowman(name, pos, p, facing=1):
    return group(name, pos, [
        obj("Bottom", "Sphere", p.snow, pos=(0, 0.55, 0), scale=(1.2, 1.1, 1.2)),
        obj("Middle", "Sphere", p.snow, pos=(0, 1.35, 0), scale=(0.85, 0.8, 0.85)),
        obj("Head", "Sphere", p.snow, pos=(0, 1.95, 0), scale=(0.55, 0.55, 0.55)),
        obj("Scarf", "Cylinder", p.scarf, pos=(0, 1.7, 0), scale=(0.6, 0.06, 0.6)),
        obj("Nose", "Cone", p.carrot, pos=(-facing * 0.35, 1.97, 0), rot=(0, 0, facing * 90), scale=(0.09, 0.3, 0.09)),
        obj("Hat", "Cylinder", p.coal, pos=(0, 2.35, 0), scale=(0.34, 0.2, 0.34)),
        obj("Brim", "Cylinder", p.coal, pos=(0, 2.2, 0), scale=(0.5, 0.02, 0.5)),
    ])


def igloo(name, pos, p, facing=1):
    return group(name, pos, [
        obj("Dome", "Sphere", p.snow, pos=(0, 0, 0), scale=(4.0, 3.2, 4.0)),
        obj("Door", "Box", p.ice, pos=(-facing * 1.9, 0.55, 0), scale=(0.9, 1.1, 1.0)),
        obj("Hole", "Box", p.coal, pos=(-facing * 2.36, 0.5, 0), scale=(0.04, 0.8, 0.6)),
    ])


def ice_shards(name, pos, p, seed):
    rnd = random.Random(seed)
    parts = []
    for i in range(4):
        h = rnd.uniform(0.8, 2.2)
        parts.append(obj(f"Shard{i}", "Cone", p.ice, pos=(rnd.uniform(-1, 1), h / 2, rnd.uniform(-1, 1)),
                         rot=(rnd.uniform(-15, 15), rnd.uniform(0, 90), rnd.uniform(-15, 15)), scale=(0.5, h, 0.5)))
    return group(name, pos, parts)


def drift(name, pos, p, w, d):
    return obj(name, "Sphere", p.snow, pos=(pos[0], -0.2, pos[2]), scale=(w, 1.2, d))


def snowfall(name, pos, p, seed, count=6):
    """Flakes drifting in place above the road side."""
    rnd = random.Random(seed)
    return group(name, pos, [obj(f"Flake{i}", "Sphere", p.snow,
                                 pos=(rnd.uniform(-3, 3), rnd.uniform(2, 7), rnd.uniform(-8, 8)), scale=(0.12, 0.12, 0.12),
                                 extra=[sway(0.6 + 0.25 * i, (0.4, 0.8, 0.2))]) for i in range(count)])


def volcano(name, pos, p, size):
    s = size
    return group(name, pos, [
        obj("Cone", "Cone", p.rock, pos=(0, 0.5 * s, 0), scale=(2.2 * s, s, 2.2 * s)),
        obj("Rim", "Cylinder", p.crust, pos=(0, 0.93 * s, 0), scale=(0.5 * s, 0.05 * s, 0.5 * s)),
        obj("Glow", "Cylinder", p.lava, pos=(0, 0.95 * s, 0), scale=(0.38 * s, 0.05 * s, 0.38 * s)),
        obj("Flow", "Box", p.lava2, pos=(-0.45 * s, 0.55 * s, 0), rot=(0, 0, -62), scale=(0.9 * s, 0.04 * s, 0.12 * s)),
        obj("Smoke1", "Sphere", p.ash, pos=(0, 1.15 * s, 0), scale=(0.4 * s, 0.25 * s, 0.4 * s),
            extra=[sway(0.4, (0.05 * s, 0.08 * s, 0.0))]),
        obj("Smoke2", "Sphere", p.ash, pos=(0.1 * s, 1.4 * s, 0.05 * s), scale=(0.55 * s, 0.3 * s, 0.5 * s),
            extra=[sway(0.3, (0.08 * s, 0.1 * s, 0.0))]),
    ])


def lava_pool(name, pos, p, w, d):
    return group(name, pos, [
        obj("Crust", "Cylinder", p.crust, pos=(0, -0.01, 0), scale=(w + 1.2, 0.03, d + 1.2)),
        obj("Lava", "Cylinder", p.lava, pos=(0, 0.0, 0), scale=(w, 0.03, d), extra=[sway(0.8, (0.0, 0.02, 0.0))]),
        obj("Bubble", "Sphere", p.lava2, pos=(0.2 * w, 0.05, -0.1 * d), scale=(0.5, 0.3, 0.5),
            extra=[sway(2.2, (0.0, 0.18, 0.0))]),
    ])


def dead_tree(name, pos, p, height=1.0, seed=0):
    rnd = random.Random(seed)
    h = height
    parts = [obj("Trunk", "Cylinder", p.trunk, pos=(0, 1.6 * h, 0), scale=(0.3 * h, 1.6 * h, 0.3 * h))]
    for i in range(3):
        a = rnd.uniform(0, 360)
        parts.append(obj(f"Branch{i}", "Box", p.trunk, pos=(0, (1.8 + 0.6 * i) * h, 0), rot=(0, a, 40 + 10 * i),
                         scale=(1.4 * h, 0.12 * h, 0.12 * h)))
    return group(name, pos, parts)


def spire(name, pos, p, height, seed):
    rnd = random.Random(seed)
    return obj(name, "Cone", p.obsidian, pos=(pos[0], height / 2, pos[2]),
               rot=(rnd.uniform(-8, 8), rnd.uniform(0, 360), rnd.uniform(-8, 8)), scale=(0.9, height, 0.9))


def embers(name, pos, p, seed, count=5):
    """Sparks hovering over the lava."""
    rnd = random.Random(seed)
    return group(name, pos, [obj(f"Ember{i}", "Sphere", p.glow,
                                 pos=(rnd.uniform(-2, 2), rnd.uniform(0.5, 3), rnd.uniform(-3, 3)), scale=(0.1, 0.1, 0.1),
                                 extra=[sway(1.1 + 0.4 * i, (0.2, 0.6, 0.2))]) for i in range(count)])


def brazier(name, pos, p):
    return group(name, pos, [
        obj("Stand", "Cylinder", p.pole, pos=(0, 0.6, 0), scale=(0.16, 0.6, 0.16)),
        obj("Bowl", "Cylinder", p.trim, pos=(0, 1.25, 0), scale=(0.6, 0.12, 0.6)),
        obj("Fire", "Cone", p.glow, pos=(0, 1.6, 0), scale=(0.4, 0.6, 0.4), extra=[sway(6.0, (0.0, 0.08, 0.0))]),
    ])


# ------------------------------------------------------------------------------------------------ levels


MEADOW = Palette(
    ground=(0.38, 0.6, 0.3), asphalt=(0.37, 0.37, 0.4), line=(0.96, 0.96, 0.92), kerb=(0.92, 0.92, 0.9),
    kerb2=(0.85, 0.25, 0.2), trunk=(0.45, 0.3, 0.18), leaves=[(0.2, 0.5, 0.24), (0.3, 0.58, 0.2), (0.42, 0.64, 0.22)],
    fence=(0.9, 0.88, 0.8), barn=(0.72, 0.2, 0.16), roof=(0.32, 0.26, 0.24), trim=(0.95, 0.93, 0.88),
    hay=(0.92, 0.78, 0.36), rock=(0.6, 0.6, 0.62), mill=(0.93, 0.9, 0.84), sail=(0.98, 0.97, 0.95),
    pole=(0.4, 0.38, 0.36), glow=(1.6, 1.45, 0.9), crate=(0.7, 0.5, 0.3), sign=(0.2, 0.45, 0.75), sign2=(0.98, 0.98, 0.95),
    balloons=[(0.95, 0.3, 0.35), (0.98, 0.82, 0.25), (0.35, 0.6, 0.95)], pond=(0.3, 0.55, 0.8), reed=(0.5, 0.6, 0.25),
    flags=[(0.95, 0.3, 0.3), (0.98, 0.8, 0.2), (0.3, 0.55, 0.95)],
)

DESERT = Palette(
    ground=(0.88, 0.7, 0.46), asphalt=(0.36, 0.31, 0.31), line=(0.98, 0.82, 0.3), kerb=(0.8, 0.64, 0.45),
    kerb2=(0.8, 0.64, 0.45), rock=(0.72, 0.42, 0.28), cactus=(0.3, 0.55, 0.3), mesa=(0.78, 0.46, 0.3),
    mesa2=(0.7, 0.38, 0.25), pole=(0.36, 0.3, 0.28), trim=(0.85, 0.82, 0.76), sail=(0.9, 0.88, 0.82),
    sign=(0.95, 0.75, 0.2), sign2=(0.25, 0.2, 0.18), crate=(0.65, 0.45, 0.28), barrels=[(0.8, 0.2, 0.15), (0.2, 0.4, 0.7)],
    roof=(0.5, 0.3, 0.22), barn=(0.85, 0.72, 0.55), glow=(1.6, 1.4, 0.9), flags=[(0.9, 0.25, 0.2), (0.95, 0.95, 0.9)],
    fence=(0.55, 0.42, 0.32), bones=(0.95, 0.92, 0.85),
)

CITY = Palette(
    ground=(0.2, 0.21, 0.27), asphalt=(0.25, 0.26, 0.32), line=(1.6, 1.35, 0.55), kerb=(0.55, 0.56, 0.62),
    kerb2=(0.55, 0.56, 0.62), walk=(0.33, 0.34, 0.4), pole=(0.3, 0.31, 0.36), glow=(5.0, 4.4, 2.6),
    roof=(0.16, 0.17, 0.22), window=(4.5, 3.6, 1.8), window2=(1.8, 3.2, 4.5), trim=(0.45, 0.46, 0.52),
    bodies=[(0.28, 0.32, 0.48), (0.4, 0.3, 0.45), (0.25, 0.38, 0.42), (0.42, 0.4, 0.48)],
    neons=[(4.5, 0.9, 2.2), (0.8, 3.5, 4.5), (4.5, 3.0, 0.8)], barrier=(0.95, 0.55, 0.15), barrier2=(0.95, 0.95, 0.95),
    crate=(0.45, 0.4, 0.36), sign=(0.25, 0.6, 0.95), sign2=(0.95, 0.95, 0.95), bin=(0.2, 0.45, 0.3),
)

TUNDRA = Palette(
    ground=(0.9, 0.93, 0.97), asphalt=(0.3, 0.33, 0.4), line=(0.95, 0.5, 0.2), kerb=(0.75, 0.8, 0.88),
    kerb2=(0.25, 0.45, 0.75), trunk=(0.35, 0.25, 0.2), leaves=[(0.13, 0.33, 0.3), (0.9, 0.94, 0.98), (0.16, 0.38, 0.33)],
    rock=(0.55, 0.6, 0.68), snow=(0.97, 0.98, 1.0), ice=(0.6, 0.85, 0.98), barn=(0.55, 0.3, 0.2), roof=(0.93, 0.95, 0.98),
    trim=(0.85, 0.75, 0.6), pole=(0.3, 0.3, 0.35), glow=(1.8, 1.5, 0.9), crate=(0.5, 0.36, 0.26), fence=(0.45, 0.32, 0.24),
    sign=(0.85, 0.2, 0.2), sign2=(0.97, 0.97, 0.97), carrot=(1.0, 0.5, 0.1), scarf=(0.85, 0.15, 0.2), coal=(0.1, 0.1, 0.12),
    flags=[(0.9, 0.2, 0.2), (0.2, 0.45, 0.9), (1.0, 0.8, 0.2)], sail=(0.95, 0.95, 0.97),
)

EMBER = Palette(
    ground=(0.24, 0.17, 0.16), asphalt=(0.25, 0.23, 0.26), line=(1.9, 0.5, 0.1), kerb=(0.42, 0.34, 0.33),
    kerb2=(0.75, 0.25, 0.12), rock=(0.22, 0.19, 0.22), obsidian=(0.12, 0.1, 0.16), lava=(2.3, 0.62, 0.12),
    lava2=(1.7, 0.34, 0.08), crust=(0.3, 0.16, 0.12), trunk=(0.14, 0.11, 0.1), pole=(0.2, 0.17, 0.17),
    glow=(3.5, 1.6, 0.5), trim=(0.4, 0.33, 0.3), bones=(0.85, 0.8, 0.72), ash=(0.38, 0.34, 0.36), crate=(0.3, 0.2, 0.16),
    sign=(0.75, 0.2, 0.1), sign2=(0.1, 0.08, 0.08), flags=[(0.8, 0.15, 0.1), (0.12, 0.1, 0.1)],
)


def sides():
    return (("L", -1), ("R", 1))


def meadow_tiles(hw):
    p = MEADOW
    x0 = hw + 1.2  # first row of low props
    tiles = {}

    # A farm: a barn, bales and a fence along the road.
    kids = road_surface(p, hw, (-1.35, 1.35), True)
    kids += [barn("Barn", (-(x0 + 6), 0, 4), p, rot_y=0), fence("FenceL", -(x0 + 0.6), -18, 18, p),
             hay_bale("Bale1", (-(x0 + 2.2), 0, -9), p), hay_bale("Bale2", (-(x0 + 3.6), 0, -11), p),
             hay_bale("Bale3", (x0 + 2.4, 0, 12), p), tree("Tree1", (x0 + 4, 0, -6), p, 1.1, 1),
             tree("Tree2", (x0 + 8, 0, 6), p, 1.3, 0), tree("Tree3", (-(x0 + 11), 0, -12), p, 1.2, 0),
             flag("Flag", (x0 + 1.6, 0, -16), p, p.flags[0]), rock("Rock", (x0 + 2, 0, 2), p, 0.8, 1),
             weathervane("Vane", (-(x0 + 6), 5.1, 4), p), birds("Birds", (-(x0 + 14), 13, 0), (0.25, 0.25, 0.3), 4),
             pennants("Pennants", x0 + 0.9, 4, 16, 1.6, p.flags, p),
             spawn_point("SpawnL", -(hw + 3), 6), spawn_point("SpawnR", hw + 3, -10)]
    tiles["MeadowFarm"] = (kids, [("SpawnL", 2, 0.7), ("SpawnR", 3, 1.0)])

    # An orchard: rows of round trees on both sides.
    kids = road_surface(p, hw, (-1.35, 1.35), False)
    for i in range(5):
        z = -16 + 8 * i
        kids.append(tree(f"OrchardL{i}", (-(x0 + 2.5), 0, z), p, 0.9, 1 + i % 2))
        kids.append(tree(f"OrchardR{i}", (x0 + 2.5, 0, z + 4), p, 0.9, 2 - i % 2))
        kids.append(tree(f"BackL{i}", (-(x0 + 7.5), 0, z + 3), p, 1.1, 1 + (i + 1) % 2))
        kids.append(tree(f"BackR{i}", (x0 + 7.5, 0, z + 1), p, 1.2, 0))
    kids += [crate("Crate1", (x0 + 0.8, 0, -14), p, 0.8, 20), crate("Crate2", (x0 + 0.9, 0, -12.8), p, 0.6, -10),
             balloons("Balloons", (-(x0 + 1.0), 0, 10), p), birds("Birds", (x0 + 16, 11, -4), (0.3, 0.28, 0.3), 5, 4, -20),
             spawn_point("SpawnL", -(hw + 3), -4)]
    tiles["MeadowOrchard"] = (kids, [("SpawnL", 2, 1.0)])

    # The windmill on its hill.
    kids = road_surface(p, hw, (-1.35, 1.35), True)
    kids += [obj("Hill", "Sphere", (0.4, 0.62, 0.3), pos=(x0 + 9, -1.2, 0), scale=(14, 4, 18)),
             windmill("Windmill", (x0 + 8, 0.6, 0), p, facing=1),
             flag("Flag1", (-(x0 + 1.5), 0, -12), p, p.flags[1], 0.5), flag("Flag2", (-(x0 + 1.5), 0, -4), p, p.flags[2], 1.0),
             flag("Flag3", (-(x0 + 1.5), 0, 4), p, p.flags[0], 1.5), tree("Tree1", (-(x0 + 6), 0, 10), p, 1.2, 0),
             tree("Tree2", (-(x0 + 9), 0, -8), p, 1.4, 0), fence("FenceR", x0 + 0.6, -18, -6, p),
             spawn_point("SpawnR", hw + 3, 12)]
    tiles["MeadowWindmill"] = (kids, [("SpawnR", 3, 1.0)])

    # A pond with reeds and rocks.
    kids = road_surface(p, hw, (-1.35, 1.35), False)
    kids += [obj("Pond", "Cylinder", p.pond, pos=(-(x0 + 6), -0.0, 0), scale=(9, 0.02, 13)),
             obj("PondEdge", "Cylinder", (0.55, 0.5, 0.4), pos=(-(x0 + 6), -0.01, 0), scale=(10, 0.02, 14))]
    for i in range(6):
        a = i * 1.05
        kids.append(obj(f"Reed{i}", "Cylinder", p.reed, pos=(-(x0 + 6) + 4.2 * math.cos(a), 0.6, 6 * math.sin(a)),
                        scale=(0.12, 0.6, 0.12)))
    kids += [rock("Rock1", (-(x0 + 1.5), 0, 9), p, 1.0, 2), rock("Rock2", (x0 + 1.8, 0, -5), p, 1.3, 3),
             rock("Rock3", (x0 + 3.2, 0, -3), p, 0.7, 4), tree("Tree1", (x0 + 5, 0, 8), p, 1.0, 1),
             tree("Tree2", (x0 + 9, 0, -12), p, 1.3, 0), balloons("Balloons", (x0 + 2, 0, 15), p),
             birds("Ducks", (-(x0 + 6), 0.3, 0), (0.95, 0.95, 0.9), 2.5, 3, 12, (0.0, 0.03, 0.0)),
             spawn_point("SpawnR", hw + 3, 0), spawn_point("SpawnL", -(hw + 3), 14)]
    tiles["MeadowPond"] = (kids, [("SpawnR", 2, 0.5), ("SpawnL", 3, 1.0)])

    # The village gate: lamps, a sign, a fence on each side.
    kids = road_surface(p, hw, (-1.35, 1.35), True)
    for side, sx in sides():
        kids.append(lamp(f"Lamp{side}1", (sx * (x0 + 0.6), 0, -12), p, facing=sx))
        kids.append(lamp(f"Lamp{side}2", (sx * (x0 + 0.6), 0, 8), p, facing=sx))
        kids.append(fence(f"Fence{side}", sx * (x0 + 1.2), -6, 4, p))
        kids.append(tree(f"Tree{side}", (sx * (x0 + 6), 0, 14), p, 1.3, 0))
    kids += [sign("Sign", (x0 + 2, 0, -2), p, facing=1), barn("House", (-(x0 + 6), 0, -12), p, rot_y=0),
             weathervane("Vane", (-(x0 + 6), 5.1, -12), p), pennants("Bunting", -(x0 + 0.9), -4, 6, 2.2, p.flags, p),
             spawn_point("SpawnL", -(hw + 3), 0), spawn_point("SpawnR", hw + 3, 10)]
    tiles["MeadowGate"] = (kids, [("SpawnL", 2, 1.0), ("SpawnR", 2, 1.0)])
    return tiles


def desert_tiles(hw):
    p = DESERT
    x0 = hw + 1.2
    tiles = {}

    kids = road_surface(p, hw, (-1.6, 1.6), False)
    kids += [cactus("Cactus1", (-(x0 + 1.5), 0, -10), p, 1.0), cactus("Cactus2", (x0 + 3, 0, 4), p, 1.3),
             cactus("Cactus3", (-(x0 + 6), 0, 12), p, 1.6), rock("Rock1", (x0 + 1.6, 0, -14), p, 1.2, 5),
             rock("Rock2", (-(x0 + 3), 0, 2), p, 0.8, 6), mesa("Mesa", (-(x0 + 30), 0, 0), p, 16, 11, 24),
             birds("Vultures", (x0 + 12, 14, 0), (0.22, 0.16, 0.14), 5, 3, 18),
             spawn_point("SpawnL", -(hw + 3), 4), spawn_point("SpawnR", hw + 3, -8)]
    tiles["DesertCacti"] = (kids, [("SpawnL", 2, 0.8), ("SpawnR", 3, 1.0)])

    kids = road_surface(p, hw, (-1.6, 1.6), False)
    kids += [windpump("Windpump", (x0 + 5, 0, 2), p, facing=1), fence("Corral", x0 + 1.0, -12, 12, p, 1.0),
             barrel("Barrel1", (-(x0 + 1.2), 0, -6), p.barrels[0], p), barrel("Barrel2", (-(x0 + 2.1), 0, -5.2), p.barrels[1], p),
             barrel("Barrel3", (-(x0 + 1.6), 0, -3.8), p.barrels[0], p, tipped=True), crate("Crate", (-(x0 + 1.4), 0, 10), p, 1.0, 15),
             mesa("Mesa", (x0 + 32, 0, 8), p, 18, 14, 20), spawn_point("SpawnL", -(hw + 3), 12)]
    tiles["DesertWindpump"] = (kids, [("SpawnL", 2, 1.0)])

    kids = road_surface(p, hw, (-1.6, 1.6), False)
    for i in range(5):
        kids.append(rock(f"RockL{i}", (-(x0 + 1.5 + (i % 2) * 2), 0, -16 + 8 * i), p, 1.0 + 0.5 * (i % 3), 10 + i))
        kids.append(rock(f"RockR{i}", (x0 + 2 + (i % 3), 0, -12 + 8 * i), p, 0.8 + 0.4 * (i % 2), 20 + i))
    kids += [mesa("MesaL", (-(x0 + 20), 0, -6), p, 12, 7, 16), mesa("MesaR", (x0 + 26, 0, 10), p, 14, 12, 14),
             sign("Sign", (-(x0 + 1.2), 0, 14), p, facing=-1), birds("Vultures", (-(x0 + 10), 16, 4), (0.22, 0.16, 0.14), 6, 2, -15),
             spawn_point("SpawnR", hw + 3, 0)]
    tiles["DesertCanyon"] = (kids, [("SpawnR", 2, 1.0)])

    kids = road_surface(p, hw, (-1.6, 1.6), False)
    kids += [barn("Shack", (-(x0 + 5), 0, 0), p), crate("Crate1", (-(x0 + 1.2), 0, 5), p, 1.0, 0),
             crate("Crate2", (-(x0 + 1.4), 0, 6.2), p, 0.8, 25), crate("Crate3", (-(x0 + 1.3), 0, 5.5), p, 0.6, 10),
             flag("Flag", (-(x0 + 1.4), 0, -6), p, p.flags[0]), barrel("Barrel", (x0 + 1.3, 0, -4), p.barrels[1], p),
             cactus("Cactus", (x0 + 4, 0, 10), p, 1.2), lamp("Lamp", (x0 + 0.8, 0, 0), p, facing=1),
             weathervane("Vane", (-(x0 + 5), 5.1, 0), p), pennants("Bunting", x0 + 1.0, 4, 14, 2.0, p.flags, p),
             spawn_point("SpawnL", -(hw + 3), -12), spawn_point("SpawnR", hw + 3, 12)]
    tiles["DesertOutpost"] = (kids, [("SpawnL", 3, 1.0), ("SpawnR", 2, 0.6)])

    kids = road_surface(p, hw, (-1.6, 1.6), False)
    kids += [obj("Dune1", "Sphere", (0.85, 0.66, 0.42), pos=(-(x0 + 8), -1.5, -6), scale=(12, 4, 20)),
             obj("Dune2", "Sphere", (0.85, 0.66, 0.42), pos=(x0 + 10, -2, 8), scale=(14, 5, 22)),
             cactus("Cactus", (-(x0 + 2), 0, 12), p, 1.0), sign("Sign", (x0 + 1.2, 0, -10), p, facing=1),
             obj("Skull", "Sphere", p.bones, pos=(-(x0 + 1.4), 0.2, -2), scale=(0.5, 0.4, 0.6)),
             obj("Horn", "Cone", p.bones, pos=(-(x0 + 1.4), 0.3, -1.6), rot=(70, 0, 0), scale=(0.15, 0.6, 0.15)),
             windpump("Windpump", (x0 + 7, 0, -2), p, facing=1),
             spawn_point("SpawnL", -(hw + 3), 8)]
    tiles["DesertDunes"] = (kids, [("SpawnL", 2, 1.0)])
    return tiles


def city_tiles(hw):
    p = CITY
    x0 = hw + 1.2
    tiles = {}

    def sidewalks(kids):
        for side, sx in sides():
            kids.append(obj("Walk" + side, "Box", p.walk, pos=(sx * (hw + 3.5), 0.08, 0), scale=(5.5, 0.16, LENGTH)))

    def block_row(kids, side, sx, seed, heights, x_offset=0.0):
        z = -HALF
        for i, h in enumerate(heights):
            d = 40 / len(heights) - 0.8
            w = 6 + (i % 2) * 2
            kids.append(building(f"Block{side}{i}", (sx * (x0 + 6 + w / 2 + x_offset), 0, z + d / 2 + 0.4), p, w, h, d,
                                 p.bodies[(seed + i) % len(p.bodies)], seed * 10 + i, facing=sx))
            z += d + 0.8

    kids = road_surface(p, hw, (-1.35, 1.35), False)
    sidewalks(kids)
    block_row(kids, "L", -1, 1, (14, 9, 18))
    block_row(kids, "R", 1, 2, (10, 16))
    for side, sx in sides():
        kids.append(lamp(f"Lamp{side}1", (sx * (x0 + 0.5), 0, -10), p, facing=sx))
        kids.append(lamp(f"Lamp{side}2", (sx * (x0 + 0.5), 0, 10), p, facing=sx))
    kids += [billboard("Billboard", (x0 + 3, 0, 0), p, p.neons[1], facing=1),
             spawn_point("SpawnL", -(hw + 3), 2), spawn_point("SpawnR", hw + 3, -12)]
    tiles["CityAvenue"] = (kids, [("SpawnL", 2, 1.0), ("SpawnR", 3, 0.8)])

    kids = road_surface(p, hw, (-1.35, 1.35), False)
    sidewalks(kids)
    block_row(kids, "L", -1, 3, (11, 11))
    block_row(kids, "R", 1, 4, (20, 8, 12))
    kids += [neon("NeonL", (-(x0 + 2.5), 0, -4), p, p.neons[0], facing=-1), neon("NeonR", (x0 + 2.5, 0, 8), p, p.neons[1]),
             rooftop_fan("FanL", (-(x0 + 9), 11.3, -8), p), rooftop_fan("FanL2", (-(x0 + 9), 11.3, 10), p),
             spawn_point("SpawnR", hw + 3, 4)]
    tiles["CityNeon"] = (kids, [("SpawnR", 2, 1.0)])

    kids = road_surface(p, hw, (-1.35, 1.35), False)
    sidewalks(kids)
    block_row(kids, "L", -1, 5, (8, 15, 9, 12))
    kids += [obj("Park", "Box", (0.2, 0.34, 0.24), pos=(x0 + 9, 0.1, 0), scale=(14, 0.2, 36))]
    for i in range(4):
        kids.append(tree(f"ParkTree{i}", (x0 + 5 + 4 * (i % 2), 0.2, -14 + 9 * i), Palette(
            trunk=(0.3, 0.22, 0.18), leaves=[(0.16, 0.36, 0.3), (0.2, 0.42, 0.32)]), 1.0, 1))
    kids += [lamp("LampR", (x0 + 0.5, 0, 0), p, facing=1), balloons("Balloons", (x0 + 1.4, 0, 12), Palette(
        trim=p.trim, pole=p.pole, balloons=[p.neons[0], p.neons[1], p.neons[2]])),
             spawn_point("SpawnL", -(hw + 3), 10), spawn_point("SpawnR", hw + 3, -6)]
    tiles["CityPark"] = (kids, [("SpawnL", 2, 1.0), ("SpawnR", 3, 1.0)])

    kids = road_surface(p, hw, (-1.35, 1.35), False)
    sidewalks(kids)
    block_row(kids, "R", 1, 6, (13, 13, 17))
    block_row(kids, "L", -1, 7, (22,), x_offset=2)
    for i in range(4):
        kids.append(barrier(f"Barrier{i}", (-(x0 + 0.6), 0, -15 + 9 * i), p))
    kids += [crate("Crate", (x0 + 1.4, 0, 6), p, 0.9, 20), sign("Sign", (x0 + 1.2, 0, -8), p, facing=1),
             rooftop_fan("FanR", (x0 + 10, 13.3, -12), p), rooftop_fan("FanR2", (x0 + 10, 13.3, 0), p),
             billboard("Billboard", (-(x0 + 3), 0, 6), p, p.neons[0], facing=-1), spawn_point("SpawnR", hw + 3, 14)]
    tiles["CityWorks"] = (kids, [("SpawnR", 2, 1.0)])

    kids = road_surface(p, hw, (-1.35, 1.35), False)
    sidewalks(kids)
    block_row(kids, "L", -1, 8, (16, 10))
    block_row(kids, "R", 1, 9, (9, 14, 11))
    for side, sx in sides():
        for i in range(3):
            kids.append(obj(f"Bin{side}{i}", "Cylinder", p.bin, pos=(sx * (x0 + 1.0), 0.5, -12 + 12 * i), scale=(0.6, 0.5, 0.6)))
    kids += [neon("Neon", (x0 + 2.5, 0, -2), p, p.neons[2]), lamp("LampL", (-(x0 + 0.5), 0, 4), p, facing=-1),
             neon("Neon2", (-(x0 + 2.5), 0, 12), p, p.neons[1], facing=-1),
             rooftop_fan("FanL", (-(x0 + 10), 16.3, -12), p), rooftop_fan("FanR", (x0 + 10, 9.3, -14), p),
             spawn_point("SpawnL", -(hw + 3), -2), spawn_point("SpawnR", hw + 3, 8)]
    tiles["CityCorner"] = (kids, [("SpawnL", 3, 1.0), ("SpawnR", 2, 0.7)])
    return tiles


def tundra_tiles(hw):
    p = TUNDRA
    x0 = hw + 1.2
    tiles = {}

    # A pine wood under snow.
    kids = road_surface(p, hw, (-1.35, 1.35), True)
    for i in range(5):
        z = -16 + 8 * i
        kids.append(tree(f"PineL{i}", (-(x0 + 2.5 + 2 * (i % 2)), 0, z), p, 1.0 + 0.15 * (i % 3), 0))
        kids.append(tree(f"PineR{i}", (x0 + 3 + 2 * ((i + 1) % 2), 0, z + 4), p, 1.1 + 0.1 * (i % 2), 0))
        kids.append(tree(f"BackR{i}", (x0 + 9, 0, z + 2), p, 1.4, 0))
    kids += [drift("DriftL", (-(x0 + 1.5), 0, 6), p, 2.5, 7), rock("Rock", (x0 + 1.6, 0, -6), p, 0.9, 31),
             snowfall("Snow", (-(x0 + 3), 0, 0), p, 1), birds("Crows", (x0 + 12, 12, 0), (0.1, 0.1, 0.12), 4, 3, 16),
             spawn_point("SpawnL", -(hw + 3), -8), spawn_point("SpawnR", hw + 3, 10)]
    tiles["TundraPines"] = (kids, [("SpawnL", 2, 1.0), ("SpawnR", 3, 0.7)])

    # An igloo camp with a snowman.
    kids = road_surface(p, hw, (-1.35, 1.35), False)
    kids += [igloo("Igloo1", (-(x0 + 6), 0, -4), p, facing=-1), igloo("Igloo2", (-(x0 + 9), 0, 8), p, facing=-1),
             snowman("Snowman", (x0 + 2.2, 0, 2), p, facing=1), flag("Flag1", (-(x0 + 1.5), 0, -14), p, p.flags[0]),
             flag("Flag2", (-(x0 + 1.5), 0, 14), p, p.flags[1], 0.7), tree("Pine1", (x0 + 6, 0, -10), p, 1.3, 0),
             tree("Pine2", (x0 + 8, 0, 12), p, 1.1, 0), crate("Crate", (x0 + 1.3, 0, -12), p, 0.8, 15),
             spawn_point("SpawnR", hw + 3, -2)]
    tiles["TundraCamp"] = (kids, [("SpawnR", 2, 1.0)])

    # Ice shards and a frozen lake.
    kids = road_surface(p, hw, (-1.35, 1.35), True)
    kids += [obj("Lake", "Cylinder", p.ice, pos=(x0 + 8, 0.0, 0), scale=(10, 0.02, 16)),
             obj("LakeEdge", "Cylinder", p.snow, pos=(x0 + 8, -0.01, 0), scale=(11, 0.02, 17)),
             ice_shards("ShardsL", (-(x0 + 2), 0, -10), p, 3), ice_shards("ShardsL2", (-(x0 + 3), 0, 6), p, 4),
             ice_shards("ShardsR", (x0 + 1.8, 0, 14), p, 5), rock("Rock1", (-(x0 + 6), 0, 14), p, 1.4, 32),
             tree("Pine", (-(x0 + 8), 0, -4), p, 1.5, 0), snowfall("Snow", (x0 + 3, 0, -6), p, 2),
             spawn_point("SpawnL", -(hw + 3), 2), spawn_point("SpawnR", hw + 3, 12)]
    tiles["TundraLake"] = (kids, [("SpawnL", 2, 1.0), ("SpawnR", 3, 1.0)])

    # A log cabin with a fence and lamps.
    kids = road_surface(p, hw, (-1.35, 1.35), False)
    kids += [barn("Cabin", (x0 + 6, 0, 2), p), fence("Fence", x0 + 0.8, -16, -2, p), lamp("Lamp1", (-(x0 + 0.6), 0, -8), p, facing=-1),
             lamp("Lamp2", (-(x0 + 0.6), 0, 10), p, facing=-1), drift("Drift", (-(x0 + 4), 0, 0), p, 4, 10),
             snowman("Snowman", (-(x0 + 2.5), 0, 4), p, facing=-1), tree("Pine", (x0 + 9, 0, -12), p, 1.2, 0),
             weathervane("Vane", (x0 + 6, 5.1, 2), p), sign("Sign", (-(x0 + 1.4), 0, -14), p, facing=-1),
             spawn_point("SpawnL", -(hw + 3), 12)]
    tiles["TundraCabin"] = (kids, [("SpawnL", 2, 1.0)])

    # The pass: boulders and flags either side.
    kids = road_surface(p, hw, (-1.35, 1.35), True)
    for i in range(4):
        kids.append(rock(f"BoulderL{i}", (-(x0 + 1.8 + (i % 2) * 2.5), 0, -15 + 10 * i), p, 1.3 + 0.4 * (i % 2), 40 + i))
        kids.append(rock(f"BoulderR{i}", (x0 + 2 + ((i + 1) % 2) * 2, 0, -10 + 10 * i), p, 1.1 + 0.5 * (i % 3), 50 + i))
    kids += [obj("PeakL", "Cone", p.rock, pos=(-(x0 + 22), 6, 0), scale=(18, 14, 20), children=[
                 obj("Cap", "Cone", p.snow, pos=(0, 0.32, 0), scale=(0.45, 0.36, 0.45))]),
             pennants("Pennants", -(x0 + 0.9), -4, 8, 1.8, p.flags, p), snowfall("Snow", (x0 + 4, 0, 6), p, 3),
             spawn_point("SpawnR", hw + 3, 4), spawn_point("SpawnL", -(hw + 3), 16)]
    tiles["TundraPass"] = (kids, [("SpawnR", 2, 1.0), ("SpawnL", 3, 0.8)])
    return tiles


def ember_tiles(hw):
    p = EMBER
    x0 = hw + 1.2
    tiles = {}

    # Lava pools with sparks.
    kids = road_surface(p, hw, (-1.6, 1.6), True)
    kids += [lava_pool("PoolL", (-(x0 + 5), 0, -4), p, 5, 9), lava_pool("PoolR", (x0 + 6, 0, 10), p, 4, 7),
             embers("EmbersL", (-(x0 + 5), 0, -4), p, 1), spire("Spire1", (x0 + 2, 0, -12), p, 3.2, 1),
             spire("Spire2", (x0 + 3.2, 0, -10.5), p, 2.0, 2), rock("Rock", (-(x0 + 1.6), 0, 12), p, 1.0, 60),
             volcano("Volcano", (-(x0 + 34), 0, 6), p, 18),
             spawn_point("SpawnL", -(hw + 3), 8), spawn_point("SpawnR", hw + 3, -6)]
    tiles["EmberPools"] = (kids, [("SpawnL", 2, 1.0), ("SpawnR", 3, 0.8)])

    # A burnt wood.
    kids = road_surface(p, hw, (-1.6, 1.6), False)
    for i in range(5):
        z = -16 + 8 * i
        kids.append(dead_tree(f"DeadL{i}", (-(x0 + 2.5 + 2 * (i % 2)), 0, z), p, 1.0 + 0.2 * (i % 3), 70 + i))
        kids.append(dead_tree(f"DeadR{i}", (x0 + 3 + 2 * ((i + 1) % 2), 0, z + 4), p, 1.1, 80 + i))
    kids += [embers("Embers", (x0 + 4, 0, 0), p, 2, 6), rock("Ash", (-(x0 + 1.5), 0, 2), Palette(rock=p.ash), 0.8, 61),
             spawn_point("SpawnR", hw + 3, 2)]
    tiles["EmberWood"] = (kids, [("SpawnR", 2, 1.0)])

    # Obsidian spires and braziers at a gate.
    kids = road_surface(p, hw, (-1.6, 1.6), True)
    for side, sx in sides():
        kids.append(brazier(f"Brazier{side}1", (sx * (x0 + 0.7), 0, -10), p))
        kids.append(brazier(f"Brazier{side}2", (sx * (x0 + 0.7), 0, 6), p))
        for i in range(3):
            kids.append(spire(f"Spire{side}{i}", (sx * (x0 + 3 + 1.5 * i), 0, -14 + 11 * i), p, 3 + 1.5 * i, 90 + i + 5 * (sx + 1)))
    kids += [flag("Banner", (x0 + 1.4, 0, 14), p, p.flags[0]), flag("Banner2", (-(x0 + 1.4), 0, 14), p, p.flags[0], 0.6),
             spawn_point("SpawnL", -(hw + 3), 0), spawn_point("SpawnR", hw + 3, 12)]
    tiles["EmberGate"] = (kids, [("SpawnL", 2, 1.0), ("SpawnR", 2, 1.0)])

    # A lava river beside the road, bones on the bank.
    kids = road_surface(p, hw, (-1.6, 1.6), False)
    kids += [obj("River", "Box", p.lava, pos=(x0 + 6, 0.0, 0), scale=(4, 0.04, LENGTH), extra=[sway(0.6, (0.0, 0.02, 0.0))]),
             obj("BankL", "Box", p.crust, pos=(x0 + 3.7, 0.02, 0), scale=(0.6, 0.06, LENGTH)),
             obj("BankR", "Box", p.crust, pos=(x0 + 8.3, 0.02, 0), scale=(0.6, 0.06, LENGTH)),
             embers("Embers", (x0 + 6, 0, 4), p, 3, 6),
             obj("Skull", "Sphere", p.bones, pos=(-(x0 + 1.4), 0.2, -6), scale=(0.5, 0.4, 0.6)),
             obj("Horn", "Cone", p.bones, pos=(-(x0 + 1.4), 0.3, -5.6), rot=(70, 0, 0), scale=(0.15, 0.6, 0.15)),
             dead_tree("Dead", (-(x0 + 4), 0, 8), p, 1.3, 99), spire("Spire", (-(x0 + 6), 0, -12), p, 5, 98),
             spawn_point("SpawnL", -(hw + 3), -10)]
    tiles["EmberRiver"] = (kids, [("SpawnL", 2, 1.0)])

    # The crater field under the great volcano.
    kids = road_surface(p, hw, (-1.6, 1.6), True)
    kids += [volcano("Volcano", (x0 + 30, 0, 0), p, 22), lava_pool("Crater", (-(x0 + 4), 0, 10), p, 3, 3),
             rock("Rock1", (-(x0 + 2), 0, -8), p, 1.4, 62), rock("Rock2", (x0 + 2, 0, -14), p, 1.1, 63),
             brazier("Brazier", (x0 + 1.0, 0, 2), p), sign("Sign", (-(x0 + 1.3), 0, -2), p, facing=-1),
             spawn_point("SpawnR", hw + 3, 6), spawn_point("SpawnL", -(hw + 3), 16)]
    tiles["EmberCraters"] = (kids, [("SpawnR", 3, 1.0), ("SpawnL", 2, 1.0)])
    return tiles


def lights(name, sun_color, sun_intensity, sun_rot, fill_color, fill_intensity, fill_rot):
    return {"type": "Template", "root": {"name": name, "children": [
        {"name": "Sun", "rotation": sun_rot, "components": [{"type": "Light", "color": r3(sun_color), "intensity": sun_intensity}]},
        {"name": "Fill", "rotation": fill_rot, "components": [{"type": "Light", "color": r3(fill_color), "intensity": fill_intensity}]},
    ]}}


def tile_template(name, kids, points):
    spawn_points = []
    for point, wave_min, chance in points:
        # Road-side spawns bring the footmen of the current wave only, never its boss.
        record = {"point": "#" + point, "waveMin": wave_min, "tierMax": 3}
        if chance != 1.0:
            record["spawnChance"] = chance
        spawn_points.append(record)
    return {"type": "Template", "root": {"name": name, "components": [{"type": "RoadTile", "spawnPoints": spawn_points}],
                                         "children": kids}}


def write(name, document):
    path = os.path.join(OUT, name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(document, separators=(",", ":")))
        f.write("\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    for old in os.listdir(OUT):
        if old.endswith(".json"):
            os.remove(os.path.join(OUT, old))
    # Asphalt half widths: the hero's band (|x| <= 4) and the level's road width, with a shoulder.
    for tiles in (meadow_tiles(4.5), desert_tiles(4.8), city_tiles(4.5), tundra_tiles(4.5), ember_tiles(4.8)):
        for name, (kids, points) in tiles.items():
            write(name, tile_template(name, kids, points))
    write("MeadowLights", lights("MeadowLights", (1.0, 0.95, 0.85), 0.85, [50, -35, 0], (0.55, 0.65, 0.85), 0.25, [30, 140, 0]))
    write("DesertLights", lights("DesertLights", (1.0, 0.8, 0.6), 0.95, [28, -60, 0], (0.6, 0.5, 0.7), 0.3, [40, 120, 0]))
    write("TundraLights", lights("TundraLights", (0.95, 0.97, 1.0), 0.8, [35, 40, 0], (0.6, 0.75, 1.0), 0.35, [30, -140, 0]))
    write("EmberLights", lights("EmberLights", (1.0, 0.8, 0.66), 1.0, [45, -20, 0], (0.62, 0.5, 0.75), 0.45, [25, 150, 0]))
    write("CityLights", lights("CityLights", (0.55, 0.6, 0.9), 0.55, [55, 30, 0], (0.9, 0.5, 0.7), 0.3, [25, -140, 0]))


if __name__ == "__main__":
    main()
