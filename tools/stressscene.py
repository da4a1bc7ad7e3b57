#!/usr/bin/env python3
"""Writes the stress wave (content/scenes/Stress.json and content/configs/stress/): the game's own scene
with its level list replaced by one level whose wave sends 300 enemies at once, again and again, at a
hero who carries the top blaster and cannot die. It measures the game at its heaviest, natively
(`runner sim --scene scenes/Stress`, bench/GameSimBench) and in the browser (`?scene=scenes/Stress`,
bench/web-figures).

The scene is scenes/Main with two references changed, so run this again after editing the main scene:
python3 tools/stressscene.py (from anywhere). The output is deterministic.
"""

import json
import os

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")


def read(path):
    with open(os.path.join(CONTENT, path)) as f:
        return json.load(f)


def write(path, document):
    with open(os.path.join(CONTENT, path), "w") as f:
        json.dump(document, f, indent=1)
        f.write("\n")


def components(node):
    if isinstance(node, dict):
        if "type" in node:
            yield node
        for value in node.values():
            yield from components(value)
    elif isinstance(node, list):
        for value in node:
            yield from components(value)


def main():
    game = read("configs/GameConfig.json")
    game["levels"] = ["configs/stress/StressLevel"]
    write("configs/stress/StressGame.json", game)

    hero = read("configs/HeroSettings.json")
    hero["baseParameters"]["maxHealth"] = 1000000000
    write("configs/stress/StressHero.json", hero)

    write("configs/stress/StressLevel.json", {
        "type": "LevelConfig",
        "waves": [{"wave": "configs/stress/StressWave", "repeatCount": 1000}],
        "roadWidth": 6,
        "roadTiles": read("configs/levels/Level1.json")["roadTiles"],
        "lightsTemplate": read("configs/levels/Level1.json")["lightsTemplate"],
    })
    write("configs/stress/StressWave.json", {
        "type": "WaveConfig",
        "useSpawnGroups": False,
        "enemies": [
            {"enemy": "templates/enemies/Rifleman", "spawnWeight": 3},
            {"enemy": "templates/enemies/Runner", "spawnWeight": 1},
            {"enemy": "templates/enemies/Heavy", "spawnWeight": 1},
        ],
        "enemySpawnCount": 300,
        "enemySpawnDelay": 0,
        "delayBeforeWave": 0.5,
        "delayBetweenGroups": 30,
        "delayAfterLastGroup": 30,
    })

    scene = read("scenes/Main.json")
    changed = 0
    for c in components(scene):
        if c["type"] == "GameManager":
            c["gameConfig"] = "configs/stress/StressGame"
            changed += 1
        elif c["type"] == "Player":
            c["config"] = "configs/stress/StressHero"
            c["defaultWeapon"] = "weapons/Blaster/Blaster4"
            changed += 1
    assert changed == 2, "the main scene should hold one GameManager and one Player"
    write("scenes/Stress.json", scene)


if __name__ == "__main__":
    main()
