#!/usr/bin/env python3
"""Writes the saw's damage volume, content/templates/weapons/SawBlades.json: the trigger sphere that
hurts every enemy within reach, and its look, three toothed discs on short arms that orbit the hero
while each disc spins on its own hub.

A disc is a flat cylinder with a ring of pointed teeth (wedges laid flat, tips outwards, leaning a
little the way the disc turns, as on a circular saw), a pale face and a dark hub, so that on a phone it
reads as a spinning saw blade on every level's road, light or dark. The outermost tooth tips reach the
trigger's radius, so what you see cut is what gets hurt.

Run it from anywhere: python3 tools/sawblades.py. The output is deterministic.
"""

import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

REACH = 3.1           # trigger radius (m); the tooth tips of the discs reach it
HEIGHT = 0.6          # above the hero's feet
ORBIT_SPEED = 720     # degrees per second, the arms about the hero
DISC_SPIN = 240       # degrees per second, each disc about its own hub (on top of the orbit)
DISCS = 3
DISC_RADIUS = 0.72    # the disc's body, without teeth
TEETH = 8
TOOTH_LENGTH = 0.32   # radial, from the disc's rim outwards
TOOTH_BASE = 0.36
TOOTH_LEAN = 18       # degrees
THICKNESS = 0.07

PURPLE = (0.58, 0.3, 0.95)
STEEL = (0.93, 0.93, 1.0)
FACE = (0.8, 0.78, 0.9)
DARK = (0.16, 0.12, 0.24)


def r(values):
    return [round(float(v), 4) for v in values]


def renderer(kind, color):
    return {"type": "MeshRenderer", "mesh": kind, "material": {"color": r(color)}}


def node(name, pos=(0, 0, 0), rot=None, scale=None, components=None, children=None):
    o = {"name": name, "position": r(pos)}
    if rot:
        o["rotation"] = r(rot)
    if scale:
        o["scale"] = r(scale)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def cylinder(name, radius, thickness, color, y=0.0):
    # The unit cylinder is 1 across and 2 high.
    return node(name, (0, y, 0), scale=(2 * radius, thickness / 2, 2 * radius), components=[renderer("Cylinder", color)])


def tooth(index):
    angle = 360.0 * index / TEETH
    # The wedge's ridge runs along its z and its point is at +y: turned over by x, the point looks out
    # along the arm (+z) and the ridge becomes the blade's thickness.
    along = DISC_RADIUS + TOOTH_LENGTH / 2 - 0.04
    return node("Tooth%d" % index, rot=(0, angle, 0), children=[
        node("Tip", (0, 0, along), rot=(90, TOOTH_LEAN, 0), scale=(TOOTH_BASE, TOOTH_LENGTH, THICKNESS * 0.9),
             components=[renderer("Wedge", STEEL)])])


def disc(index, distance):
    angle = 360.0 * index / DISCS
    blade = node("Blade", components=[renderer("Cylinder", PURPLE),
                                      {"type": "RotateAroundAxis", "rotationSpeed": DISC_SPIN, "axis": [0, 1, 0]}],
                 scale=(2 * DISC_RADIUS, THICKNESS / 2, 2 * DISC_RADIUS),
                 children=[node("Teeth", scale=(1 / (2 * DISC_RADIUS), 2 / THICKNESS, 1 / (2 * DISC_RADIUS)),
                                children=[cylinder("Face", DISC_RADIUS * 0.62, THICKNESS * 1.3, FACE),
                                          cylinder("Hub", DISC_RADIUS * 0.24, THICKNESS * 2.2, DARK)] +
                                [tooth(i) for i in range(TEETH)])])
    arm = node("Arm", (0, 0, distance / 2), scale=(0.12, 0.08, distance), components=[renderer("Box", DARK)])
    return node("Disc%d" % index, rot=(0, angle, 0), children=[arm, node("Mount", (0, 0, distance), children=[blade])])


def template():
    distance = REACH - DISC_RADIUS - TOOTH_LENGTH + 0.04
    spinner = node("Spinner", (0, HEIGHT, 0), components=[
        renderer("Cylinder", DARK),
        {"type": "RotateAroundAxis", "rotationSpeed": ORBIT_SPEED, "axis": [0, 1, 0]}],
        scale=(0.5, 0.06, 0.5),
        children=[node("Discs", scale=(2.0, 1 / 0.06, 2.0), children=[disc(i, distance) for i in range(DISCS)])])
    return {"type": "Template", "root": {
        "name": "SawBlades", "layer": "Charge",
        "components": [{"type": "SphereCollider", "isTrigger": True, "radius": REACH}, {"type": "AreaDamageController"}],
        "children": [spinner]}}


def main():
    path = os.path.join(ROOT, "templates", "weapons", "SawBlades.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(template(), f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    main()
