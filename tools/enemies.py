#!/usr/bin/env python3
"""Writes the enemies of the content: their templates (content/templates/enemies/), their animation
clips and controllers (content/animation/) and the spawn groups that place them in formations
(content/templates/groups/).

Every enemy has the same active-ragdoll body as the engine's HumanoidRagdoll (eleven muscles with their
joint limits, origins at the joints), a bare "Pose" skeleton of the same bones that its animator moves
and its muscles follow, flat-coloured procedural meshes on the muscles and a few props that make each
kind read at a glance on a phone: the runner's orange crest, the rifleman's helmet and rifle, the
heavy's slab shoulders, the boss's crown. The head carries the headshot receiver.

Run it from anywhere: python3 tools/enemies.py. The output is deterministic.
"""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

# name, parent, joint (origin under the parent), shape, collider centre, size, mass, joint kind, axis, limits
# Shapes: box size; capsule (radius, height); sphere (radius). Limbs hang along -y from their joints.
BONES = [
    ("Pelvis", None, (0, 1.0, 0), "Box", (0, 0, 0), (0.34, 0.2, 0.2), 10, "Ball", (0, 1, 0), (180, 180)),
    ("Spine", "Pelvis", (0, 0.1, 0), "Box", (0, 0.24, 0), (0.4, 0.46, 0.22), 10, "Ball", (0, 1, 0), (30, 25)),
    ("Head", "Spine", (0, 0.5, 0), "Sphere", (0, 0.15, 0), (0.15,), 4, "Ball", (0, 1, 0), (40, 50)),
    ("UpperArmL", "Spine", (-0.26, 0.44, 0), "Capsule", (0, -0.16, 0), (0.06, 0.34), 2, "Ball", (0, 1, 0), (85, 60)),
    ("LowerArmL", "UpperArmL", (0, -0.32, 0), "Capsule", (0, -0.16, 0), (0.05, 0.32), 1.5, "Hinge", (1, 0, 0), (-140, 0)),
    ("UpperArmR", "Spine", (0.26, 0.44, 0), "Capsule", (0, -0.16, 0), (0.06, 0.34), 2, "Ball", (0, 1, 0), (85, 60)),
    ("LowerArmR", "UpperArmR", (0, -0.32, 0), "Capsule", (0, -0.16, 0), (0.05, 0.32), 1.5, "Hinge", (1, 0, 0), (-140, 0)),
    ("UpperLegL", "Pelvis", (-0.12, -0.05, 0), "Capsule", (0, -0.23, 0), (0.08, 0.48), 5, "Ball", (0, 1, 0), (70, 30)),
    ("LowerLegL", "UpperLegL", (0, -0.46, 0), "Capsule", (0, -0.22, 0), (0.065, 0.46), 3, "Hinge", (1, 0, 0), (0, 140)),
    ("UpperLegR", "Pelvis", (0.12, -0.05, 0), "Capsule", (0, -0.23, 0), (0.08, 0.48), 5, "Ball", (0, 1, 0), (70, 30)),
    ("LowerLegR", "UpperLegR", (0, -0.46, 0), "Capsule", (0, -0.22, 0), (0.065, 0.46), 3, "Hinge", (1, 0, 0), (0, 140)),
]


def r(values):
    return [round(float(v), 4) for v in values]


def path_of(name):
    parts = [name]
    parent = next(b[1] for b in BONES if b[0] == name)
    while parent:
        parts.insert(0, parent)
        parent = next(b[1] for b in BONES if b[0] == parent)
    return "/".join(parts)


def mesh(name, kind, color, pos, scale, rot=None):
    o = {"name": name, "position": r(pos), "scale": r(scale),
         "components": [{"type": "MeshRenderer", "mesh": kind, "material": {"color": r(color)}}]}
    if rot:
        o["rotation"] = r(rot)
    return o


def bone_mesh(shape, center, size, color):
    if shape == "Box":
        return mesh("Mesh", "Box", color, center, size)
    if shape == "Sphere":
        return mesh("Mesh", "Sphere", color, center, (2 * size[0],) * 3)
    radius, height = size
    # A little fuller than the collider, so that limbs read at a phone's distance.
    return mesh("Mesh", "Capsule", color, center, (2.6 * radius, height / 2 + 0.3 * radius, 2.6 * radius))


def collider(shape, center, size):
    if shape == "Box":
        return {"type": "BoxCollider", "center": r(center), "size": r(size)}
    if shape == "Sphere":
        return {"type": "SphereCollider", "center": r(center), "radius": size[0]}
    return {"type": "CapsuleCollider", "center": r(center), "radius": size[0], "height": size[1]}


def muscle(kind, axis, limits):
    m = {"type": "MuscleCollision", "joint": kind}
    if kind == "Hinge":
        m.update({"hingeAxis": r(axis), "hingeMin": limits[0], "hingeMax": limits[1]})
    else:
        m.update({"twistAxis": r(axis), "swingLimit": limits[0], "twistLimit": limits[1]})
    return m


def pose():
    nodes = {}
    for name, parent, joint, *_ in BONES:
        nodes[name] = {"name": name, "position": r(joint)}
        if parent:
            nodes[parent].setdefault("children", []).append(nodes[name])
    return nodes["Pelvis"]


def ragdoll(look):
    """The muscles with their meshes; `look` gives colours per bone, mass and unpin factors and props."""
    nodes = {}
    for name, parent, joint, shape, center, size, mass, kind, axis, limits in BONES:
        components = [
            collider(shape, center, size),
            {"type": "Rigidbody", "mass": round(mass * look["mass"], 3)},
            muscle(kind, axis, limits),
            {"type": "MuscleKnockbackReceiver", "unpin": look["unpin"]},
        ]
        if name == "Head":
            components.append({"type": "DamageReceiver", "damageMultiplier": look["headshot"]})
        node = {"name": name, "layer": "Enemy", "position": r(joint), "components": components,
                "children": [bone_mesh(shape, center, size, look["colors"](name))] + look["props"].get(name, [])}
        nodes[name] = node
        if parent:
            nodes[parent].setdefault("children", []).append(node)
    return nodes["Pelvis"]


def enemy(name, look, fields, movement, boss=None):
    enemy_type = "EnemyBoss" if boss else "Enemy"
    components = [dict({"type": enemy_type}, **fields, **(boss or {}))]
    components[0].update({
        "headshotReceiver": "#Body/Ragdoll/Pelvis/Spine/Head",
        "animator": "#Body/Pose",
        "ragdoll": "#Body/Ragdoll",
        "collectableSpawnPoint": "#Body/Ragdoll/Pelvis",
        "damageMask": ["Player"],
    })
    components.append(movement)
    # Behind the hero a dead body sinks into the road, deeper for the bigger bodies.
    components.append({"type": "DeadBodySink", "depth": round(1.6 * max(1.0, look["scale"]), 2)})
    # One the hero let past sinks too, a step behind it, before it walks large under the camera.
    components.append({"type": "PassedEnemySink", "depth": round(2.2 * max(1.0, look["scale"]), 2)})
    body = {
        "name": "Body", "position": [0, -0.3, 0], "scale": r((look["scale"],) * 3),
        "children": [
            {"name": "Pose", "components": [{"type": "Animator", "controller": look["controller"]}],
             "children": [pose()]},
            {"name": "Ragdoll", "components": [{"type": "RagdollController", "targetRoot": "#Body/Pose"}],
             "children": [ragdoll(look)]},
        ],
    }
    root = {"name": name, "layer": "Enemy", "components": components, "children": [body]}
    return {"type": "Template", "root": root}


def shade(color, k):
    return tuple(min(1.0, c * k) for c in color)


def colors(skin, shirt, trousers):
    def pick(bone):
        if bone == "Head":
            return skin
        if bone in ("Spine", "UpperArmL", "UpperArmR"):
            return shirt
        if bone in ("LowerArmL", "LowerArmR"):
            return skin
        return trousers
    return pick


SKIN = (0.95, 0.78, 0.62)


def runner():
    orange = (1.0, 0.45, 0.12)
    look = {
        "scale": 0.92, "mass": 0.8, "unpin": 30, "headshot": 2,
        "controller": "animation/RunnerController",
        "colors": colors(SKIN, orange, (0.25, 0.22, 0.3)),
        "props": {"Head": [mesh("Crest", "Cone", (1.0, 0.85, 0.1), (0, 0.36, -0.02), (0.16, 0.22, 0.3), (-20, 0, 0))]},
    }
    fields = {"Tier": 1, "maxHp": 30, "Damage": 12, "Speed": 6, "collectableSpawnChance": 0.6,
              "runToTarget": True, "steerOnlyAhead": True, "targetActivationDistance": 12, "directionChangeSpeed": 3,
              "collectableTemplate": "templates/collectables/XpOrb", "animatorHitTrigger": "Hit"}
    return enemy("Runner", look, fields, {"type": "ForwardMovement", "direction": [0, 0, -1]})


def walker():
    """The first enemy a player meets: slow, frail, unarmed, and it always drops its experience."""
    teal = (0.2, 0.62, 0.66)
    look = {
        "scale": 0.95, "mass": 0.9, "unpin": 25, "headshot": 2,
        "controller": "animation/WalkerController",
        "colors": colors(SKIN, teal, (0.35, 0.3, 0.25)),
        "props": {"Head": [mesh("Cap", "Cylinder", (0.95, 0.9, 0.8), (0, 0.28, 0), (0.3, 0.05, 0.3)),
                           mesh("Peak", "Box", (0.95, 0.9, 0.8), (0, 0.26, 0.14), (0.2, 0.03, 0.14))]},
    }
    fields = {"Tier": 1, "maxHp": 20, "Damage": 10, "Speed": 2.2, "collectableSpawnChance": 1,
              "runToTarget": False,
              "collectableTemplate": "templates/collectables/XpOrb", "animatorHitTrigger": "Hit"}
    return enemy("Walker", look, fields, {"type": "ForwardMovement", "direction": [0, 0, -1]})


def rifleman():
    olive = (0.3, 0.55, 0.25)
    rifle = [mesh("Rifle", "Box", (0.15, 0.15, 0.17), (0, -0.3, 0.22), (0.07, 0.09, 0.7))]
    look = {
        "scale": 1.0, "mass": 1.0, "unpin": 20, "headshot": 2.5,
        "controller": "animation/WalkerController",
        "colors": colors(SKIN, olive, (0.22, 0.3, 0.18)),
        "props": {"Head": [mesh("Helmet", "Sphere", (0.2, 0.35, 0.17), (0, 0.2, 0), (0.36, 0.24, 0.38))],
                  "LowerArmR": rifle},
    }
    fields = {"Tier": 2, "maxHp": 60, "Damage": 12, "Speed": 3.0, "collectableSpawnChance": 0.85,
              "weapon": "weapons/enemy/EnemyRifle", "weaponAnchor": "#WeaponAnchor", "preFireDelay": 0.5,
              "stopToShoot": 0.8,
              "collectableTemplate": "templates/collectables/XpOrb", "animatorHitTrigger": "Hit"}
    t = enemy("Rifleman", look, fields, {"type": "ForwardMovement", "direction": [0, 0, -1]})
    t["root"]["children"].append({"name": "WeaponAnchor", "position": [0.3, 1.35, 0.3]})
    return t


def heavy():
    purple = (0.36, 0.26, 0.62)
    slab = (0.22, 0.2, 0.32)
    look = {
        "scale": 1.3, "mass": 3.0, "unpin": 6, "headshot": 1.5,
        "controller": "animation/HeavyController",
        "colors": colors((0.8, 0.62, 0.5), purple, slab),
        "props": {"Spine": [mesh("ShoulderL", "Box", slab, (-0.28, 0.42, 0), (0.26, 0.16, 0.3)),
                            mesh("ShoulderR", "Box", slab, (0.28, 0.42, 0), (0.26, 0.16, 0.3))]},
    }
    fields = {"Tier": 3, "maxHp": 150, "Damage": 30, "Speed": 2.4, "collectableSpawnChance": 1,
              "collectableTemplate": "templates/collectables/XpOrb", "animatorHitTrigger": "Hit"}
    return enemy("Heavy", look, fields, {"type": "ForwardMovement", "direction": [0, 0, -1]})


def boss():
    red = (0.78, 0.12, 0.14)
    gold = (1.0, 0.8, 0.15)
    crown = [mesh("Crown%d" % i, "Cone", gold, (x, 0.34, 0), (0.09, 0.16, 0.09)) for i, x in
             enumerate((-0.09, 0, 0.09))]
    rifle = [mesh("Cannon", "Cylinder", (0.12, 0.12, 0.14), (0, -0.3, 0.25), (0.14, 0.35, 0.14), (90, 0, 0))]
    look = {
        "scale": 2.2, "mass": 4.0, "unpin": 4, "headshot": 2,
        "controller": "animation/BossController",
        "colors": colors((0.85, 0.6, 0.5), red, (0.15, 0.1, 0.12)),
        "props": {"Head": crown, "LowerArmR": rifle,
                  "Spine": [mesh("Belt", "Box", gold, (0, 0.02, 0), (0.42, 0.08, 0.24))]},
    }
    fields = {"Tier": 4, "maxHp": 450, "Damage": 40, "Speed": 2.5, "collectableSpawnChance": 1,
              "weapon": "weapons/enemy/BossCannon", "weaponAnchor": "#WeaponAnchor", "preFireDelay": 0.6,
              "collectableTemplate": "templates/collectables/BossXpOrb", "animatorHitTrigger": "Hit",
              "destroyDistanceAlive": 80}
    movement = {"type": "BossMovement", "direction": [0, 0, -1], "distanceToPlayerMin": 16,
                "distanceToPlayerMax": 26, "movingZoneWidth": 5, "incomingSpeed": 9, "leavingSpeed": 10}
    t = enemy("Boss", look, fields, movement,
              boss={"onKilledForce": 900, "destroyDelay": 5, "timescaleAfterDeath": 0.4, "escapeAfter": 40})
    t["root"]["children"].append({"name": "WeaponAnchor", "position": [0.6, 3.0, 0.6]})
    return t


def colossus():
    """Ember's boss: a pale stone giant with glowing seams and horns, bigger and slower than the desert's, that
    comes closer, sweeps the whole road and answers with a wide fan of embers."""
    stone = (0.78, 0.76, 0.8)
    seam = (2.6, 1.1, 0.25)
    horn = (0.98, 0.9, 0.55)
    horns = [mesh("Horn" + side, "Cone", horn, (sx * 0.17, 0.3, 0), (0.1, 0.32, 0.1), (0, 0, -sx * 35))
             for side, sx in (("L", 1), ("R", -1))]
    spikes = [mesh("Spike" + side, "Cone", seam, (sx * 0.3, 0.5, 0), (0.12, 0.3, 0.12), (0, 0, -sx * 25))
              for side, sx in (("L", -1), ("R", 1))]
    pads = [mesh("Pad" + side, "Box", stone, (sx * 0.3, 0.42, 0), (0.3, 0.16, 0.32)) for side, sx in (("L", -1), ("R", 1))]
    brazier = [mesh("Brazier", "Cylinder", (0.2, 0.18, 0.2), (0, -0.3, 0.25), (0.2, 0.3, 0.2), (90, 0, 0)),
               mesh("Coal", "Sphere", seam, (0, -0.3, 0.42), (0.16, 0.16, 0.16))]
    look = {
        "scale": 2.8, "mass": 6.0, "unpin": 3, "headshot": 1.5,
        "controller": "animation/HeavyController",
        "colors": colors((0.62, 0.6, 0.66), stone, (0.3, 0.28, 0.34)),
        "props": {"Head": horns, "LowerArmR": brazier,
                  "Spine": pads + spikes + [mesh("Seam", "Box", seam, (0, 0.15, 0.13), (0.3, 0.05, 0.02))]},
    }
    fields = {"Tier": 4, "maxHp": 900, "Damage": 45, "Speed": 3.0, "collectableSpawnChance": 1,
              "weapon": "weapons/enemy/EmberFan", "weaponAnchor": "#WeaponAnchor", "preFireDelay": 0.8,
              "collectableTemplate": "templates/collectables/BossXpOrb", "animatorHitTrigger": "Hit",
              "destroyDistanceAlive": 80}
    movement = {"type": "BossMovement", "direction": [0, 0, -1], "distanceToPlayerMin": 11,
                "distanceToPlayerMax": 19, "movingZoneWidth": 7.5, "incomingSpeed": 7, "leavingSpeed": 8}
    t = enemy("Colossus", look, fields, movement,
              boss={"onKilledForce": 1400, "destroyDelay": 6, "timescaleAfterDeath": 0.35, "escapeAfter": 60})
    t["root"]["children"].append({"name": "WeaponAnchor", "position": [0.8, 3.6, 0.8]})
    return t


# ---- animation -----------------------------------------------------------------------------------

def keys(values, length):
    """Evenly spaced rotation keys about x (degrees) over the clip, the last equal to the first."""
    step = length / (len(values) - 1)
    return [{"time": round(i * step, 4), "rotation": [v, 0, 0]} for i, v in enumerate(values)]


def clip(length, loop, tracks):
    return {"type": "AnimationClip", "length": length, "loop": loop,
            "tracks": [dict({"path": path_of(bone)}, **track) for bone, track in tracks]}


def walk():
    n = 0.8
    leg = [-28, 0, 28, 0, -28]
    knee = [8, 45, 12, 8, 8]
    arm = [22, 0, -22, 0, 22]
    return clip(n, True, [
        ("UpperLegL", {"rotations": keys(leg, n)}),
        ("UpperLegR", {"rotations": keys([-v for v in leg], n)}),
        ("LowerLegL", {"rotations": keys(knee, n)}),
        ("LowerLegR", {"rotations": keys(knee[2:4] + knee[0:3], n)}),
        ("UpperArmL", {"rotations": keys([-v for v in arm], n)}),
        ("UpperArmR", {"rotations": keys(arm, n)}),
        ("LowerArmL", {"rotations": keys([-25] * 5, n)}),
        ("LowerArmR", {"rotations": keys([-25] * 5, n)}),
        ("Spine", {"rotations": keys([8, 6, 8, 6, 8], n)}),
        ("Pelvis", {"positions": [{"time": t, "position": [0, y, 0]} for t, y in
                                  ((0, 1.0), (0.2, 1.04), (0.4, 1.0), (0.6, 1.04), (0.8, 1.0))]}),
    ])


def idle():
    n = 2.0
    return clip(n, True, [
        ("Spine", {"rotations": keys([0, 3, 0], n)}),
        ("Head", {"rotations": keys([0, -3, 0], n)}),
        ("UpperArmL", {"rotations": [{"time": 0, "rotation": [0, 0, -6]}, {"time": 1, "rotation": [0, 0, -9]},
                                     {"time": 2, "rotation": [0, 0, -6]}]}),
        ("UpperArmR", {"rotations": [{"time": 0, "rotation": [0, 0, 6]}, {"time": 1, "rotation": [0, 0, 9]},
                                     {"time": 2, "rotation": [0, 0, 6]}]}),
    ])


def attack():
    n = 0.7
    return clip(n, False, [
        ("UpperArmR", {"rotations": [{"time": 0, "rotation": [-20, 0, 0]}, {"time": 0.2, "rotation": [-85, 0, 0]},
                                     {"time": 0.7, "rotation": [-85, 0, 0]}]}),
        ("LowerArmR", {"rotations": [{"time": 0, "rotation": [-20, 0, 0]}, {"time": 0.2, "rotation": [-5, 0, 0]}]}),
        ("UpperArmL", {"rotations": [{"time": 0, "rotation": [-10, 0, 0]}, {"time": 0.2, "rotation": [-70, 25, 0]}]}),
        ("LowerArmL", {"rotations": [{"time": 0, "rotation": [-30, 0, 0]}, {"time": 0.2, "rotation": [-40, 0, 0]}]}),
        ("Spine", {"rotations": [{"time": 0, "rotation": [5, 0, 0]}, {"time": 0.2, "rotation": [0, 12, 0]}]}),
    ])


def flinch():
    n = 0.35
    return clip(n, False, [
        ("Spine", {"rotations": keys([0, -22, -8, 0], n)}),
        ("Head", {"rotations": keys([0, -18, -6, 0], n)}),
        ("UpperArmL", {"rotations": [{"time": 0, "rotation": [0, 0, 0]}, {"time": 0.12, "rotation": [20, 0, -30]},
                                     {"time": 0.35, "rotation": [0, 0, 0]}]}),
        ("UpperArmR", {"rotations": [{"time": 0, "rotation": [0, 0, 0]}, {"time": 0.12, "rotation": [20, 0, 30]},
                                     {"time": 0.35, "rotation": [0, 0, 0]}]}),
    ])


def controller(walk_speed):
    return {
        "type": "AnimatorController",
        "parameters": ["Attack", "Hit", "Moving"],
        "defaultState": "Walk",
        "states": [
            {"name": "Walk", "clip": "animation/Walk", "speed": walk_speed},
            {"name": "Idle", "clip": "animation/Idle"},
            {"name": "Attack", "clip": "animation/Attack"},
            {"name": "Hit", "clip": "animation/Flinch"},
        ],
        "transitions": [
            {"from": "*", "to": "Attack", "trigger": "Attack", "duration": 0.1},
            {"from": "*", "to": "Hit", "trigger": "Hit", "duration": 0.05},
            {"from": "Attack", "to": "Walk", "exitTime": 1, "duration": 0.25},
            {"from": "Hit", "to": "Walk", "exitTime": 1, "duration": 0.15},
        ],
    }


# ---- weapons -------------------------------------------------------------------------------------

def bullet(name, color, radius):
    return {"type": "Template", "root": {
        "name": name, "layer": "Charge", "scale": r((radius * 2,) * 3),
        "components": [
            {"type": "SphereCollider", "isTrigger": True, "radius": 0.5},
            {"type": "ForwardMovement", "rotateToDirection": True},
            {"type": "BulletController"},
            {"type": "MeshRenderer", "mesh": "Sphere", "material": {"color": r(color)}},
            {"type": "TrailRenderer", "time": 0.25, "startWidth": radius * 1.6, "endWidth": 0.02,
             "startColor": r(color + (0.8,)), "endColor": r(color + (0,))},
        ]}}


def gun():
    """The weapon object at an enemy's weapon anchor: only its muzzle, since the arms carry the gun."""
    return {"type": "Template", "root": {"name": "EnemyGun", "children": [{"name": "Muzzle", "position": [0, 0, 0.3]}]}}


def enemy_weapon(name, bullet_template, charges, shot_delay, reload, speed, spread, knockback):
    return {"type": "ProjectileWeaponData", "name": name, "weaponTemplate": "templates/weapons/EnemyGun",
            "charges": charges, "shotDelay": shot_delay,
            "reloadTime": reload,
            "chargeData": {"collisionLayerMask": ["Player"], "damage": 5, "knockbackChance": 1,
                           "knockbackPower": knockback, "speed": speed, "range": 70, "lifetime": 5,
                           "spread": spread, "template": bullet_template}}


# ---- formations ----------------------------------------------------------------------------------

def group(name, points):
    children = [{"name": "Point%d" % i, "position": r(p),
                 "components": [{"type": "SpawnPoint", "enemyTier": tier}]} for i, (tier, p) in enumerate(points)]
    return {"type": "Template", "root": {"name": name, "components": [{"type": "SpawnGroup"}], "children": children}}


GROUPS = {
    "RunnerPack": [(1, (-2, 0.3, 0)), (1, (0, 0.3, 1.5)), (1, (2, 0.3, 0)), (1, (-1, 0.3, 3)), (1, (1, 0.3, 3))],
    "RiflemenLine": [(2, (-2.4, 0.3, 2)), (2, (0, 0.3, 2)), (2, (2.4, 0.3, 2)), (1, (-1.2, 0.3, 0)), (1, (1.2, 0.3, 0))],
    "HeavyEscort": [(3, (0, 0.3, 2)), (1, (-2, 0.3, 0)), (1, (2, 0.3, 0)), (2, (-2, 0.3, 4)), (2, (2, 0.3, 4))],
    "Wedge": [(1, (0, 0.3, 0)), (1, (-1.2, 0.3, 1.5)), (1, (1.2, 0.3, 1.5)), (2, (-2.4, 0.3, 3)), (2, (2.4, 0.3, 3)),
              (3, (0, 0.3, 4))],
    "BossArrival": [(4, (0, 0.3, 6)), (1, (-2, 0.3, 0)), (1, (2, 0.3, 0))],
    "WalkerLine": [(1, (-2.4, 0.3, 0)), (1, (-1.2, 0.3, 1)), (1, (0, 0.3, 0)), (1, (1.2, 0.3, 1)), (1, (2.4, 0.3, 0))],
    "WalkerColumn": [(1, (0, 0.3, 0)), (1, (0, 0.3, 2)), (1, (0, 0.3, 4)), (1, (0, 0.3, 6))],
    "RunnerSwarm": [(1, (x, 0.3, z)) for z in (0, 2.5) for x in (-2.4, -0.8, 0.8, 2.4)],
    "HeavyWall": [(3, (-2, 0.3, 2)), (3, (2, 0.3, 2)), (2, (0, 0.3, 0)), (1, (-1, 0.3, -1)), (1, (1, 0.3, -1))],
    "BossGuard": [(4, (0, 0.3, 8)), (3, (-2.2, 0.3, 2)), (3, (2.2, 0.3, 2)), (2, (-1.2, 0.3, 0)), (2, (1.2, 0.3, 0))],
}


def write(relative, data):
    path = os.path.join(ROOT, relative + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    write("templates/enemies/Walker", walker())
    write("templates/enemies/Runner", runner())
    write("templates/enemies/Rifleman", rifleman())
    write("templates/enemies/Heavy", heavy())
    write("templates/enemies/Boss", boss())
    write("templates/enemies/Colossus", colossus())
    write("animation/Walk", walk())
    write("animation/Idle", idle())
    write("animation/Attack", attack())
    write("animation/Flinch", flinch())
    write("animation/WalkerController", controller(1.0))
    write("animation/RunnerController", controller(2.2))
    write("animation/HeavyController", controller(0.7))
    write("animation/BossController", controller(0.8))
    write("templates/weapons/EnemyGun", gun())
    write("templates/charges/EnemyBullet", bullet("EnemyBullet", (1.0, 0.35, 0.2), 0.09))
    write("templates/charges/BossShell", bullet("BossShell", (1.0, 0.1, 0.5), 0.2))
    write("weapons/enemy/EnemyRifle", enemy_weapon("EnemyRifle", "templates/charges/EnemyBullet", 3, 0.22, 2.6, 16, 3, 2))
    write("weapons/enemy/BossCannon", enemy_weapon("BossCannon", "templates/charges/BossShell", 5, 0.3, 3.0, 12, 8, 6))
    write("templates/charges/EmberShell", bullet("EmberShell", (1.0, 0.75, 0.2), 0.24))
    write("weapons/enemy/EmberFan", enemy_weapon("EmberFan", "templates/charges/EmberShell", 9, 0.07, 2.6, 10, 40, 5))
    for name, points in GROUPS.items():
        write("templates/groups/" + name, group(name, points))


if __name__ == "__main__":
    main()
