#!/usr/bin/env python3
"""Compiles the levels a designer edits (content/levels) and the layout every gameplay scene
shares (tools/scenegen) into the scene and prefab files the game loads:

    python3 tools/gen_scenes.py              # rewrites content/scenes and content/prefabs
    python3 tools/gen_scenes.py --out DIR    # writes DIR/scenes and DIR/prefabs instead
    python3 tools/gen_scenes.py --check      # compiles into a temporary folder, names what differs
    python3 tools/gen_scenes.py --tidy       # rewrites content/levels in the house layout

The files it writes are committed, so building never needs it; a test compiles again into a
temporary folder and fails on any difference. Standard library only.
"""
import argparse
import filecmp
import json
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from scenegen.audio import sound_objects, with_clicks  # noqa: E402
from scenegen.frontend import build_demo, build_lobby  # noqa: E402
from scenegen.level import build_gameplay  # noqa: E402
from scenegen.modes import build_level_mode, build_mode_menu, build_simple_menu, build_versus  # noqa: E402
from scenegen.mapscreen import check as check_map_panel, map_panel  # noqa: E402
from scenegen.parts import Ids  # noqa: E402
from scenegen.prefabs import prefabs  # noqa: E402
from scenegen.startup import build_start  # noqa: E402
from scenegen.shop import build_garage, build_hub_return, build_loadout  # noqa: E402
from scenegen.trailer import build_trailer  # noqa: E402
from scenegen.tutorial import build_tutorial  # noqa: E402

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

ARCADE_MAPS = 7
# Scenes are loaded by build index too ("next" goes to 2, 3 or 4): new ones go at the end.
BUILD_LIST = ["Start", "LobbyScene", "square rounder env", "3 envirment new lightning", "GameScene Old", "Tutorial", "Trailer", "GameScene",
              "ModeMenu", "LevelModeScene", "VsModeScene", "SimpleMenu",
              "Garage", "Levelselection", "LevelSelection"]


def read_levels(folder):
    def load(*parts):
        path = os.path.join(folder, *parts)
        try:
            with open(path) as f:
                return json.load(f)
        except (OSError, ValueError) as e:
            sys.exit("gen_scenes: cannot read %s: %s" % (path, e))
    places = {}
    for name in sorted(os.listdir(os.path.join(folder, "places"))):
        if name.endswith(".json"):
            place = load("places", name)
            places[place["scene"]] = place
    maps = []
    for number in range(ARCADE_MAPS):
        maps.append(load("maps", "map%d.json" % number))
    return {"places": places, "campaign": load("campaign.json"), "maps": maps, "survival": load("survival.json"),
            "tutorial": load("tutorial.json"), "trailer": load("trailer.json")}


def inline(value):
    return json.dumps(value, separators=(", ", ": "))


def layout(value, indent=0, width=110):
    """Level data as a designer reads it: short lists and records on one line, long ones
    broken one entry a line."""
    flat = inline(value)
    if not isinstance(value, (list, dict)) or len(flat) + indent <= width:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + layout(v, indent + 2, width) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + layout(v, indent + 2, width) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def tidy(folder):
    for base, _, names in os.walk(folder):
        for name in sorted(names):
            if name.endswith(".json"):
                path = os.path.join(base, name)
                with open(path) as f:
                    doc = json.load(f)
                with open(path, "w") as f:
                    f.write(layout(doc) + "\n")


def differences(a, b):
    """Files that differ, or are only on one side, between two trees."""
    out = []
    cmp = filecmp.dircmp(a, b)
    out += [os.path.join(b, n) for n in cmp.left_only + cmp.right_only]
    _, mismatch, errors = filecmp.cmpfiles(a, b, cmp.common_files, shallow=False)
    out += [os.path.join(b, n) for n in mismatch + errors]
    for sub in cmp.common_dirs:
        out += differences(os.path.join(a, sub), os.path.join(b, sub))
    return out


def with_sound(scene, music):
    scene["objects"] += sound_objects(music)
    return scene


def write(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", default=CONTENT, help="folder to write scenes/ and prefabs/ into")
    parser.add_argument("--check", action="store_true", help="compile into a temporary folder and compare")
    parser.add_argument("--tidy", action="store_true", help="rewrite content/levels in the house layout")
    args = parser.parse_args()
    if args.tidy:
        tidy(os.path.join(CONTENT, "levels"))
        return
    if args.check:
        # The lobby's panels are checked against what their screens count on, whether or
        # not the lobby holds them yet.
        problems = check_map_panel(map_panel(Ids(), {"menu": 1, "earning_text": 2, "sound": 3, "loading": 4}))
        if problems:
            sys.exit("gen_scenes: the arcade map panel is not what LevelSelection counts on:\n  " + "\n  ".join(problems))
        with tempfile.TemporaryDirectory() as tmp:
            compile_all(tmp)
            stale = [p for kind in ("scenes", "prefabs")
                     for p in differences(os.path.join(tmp, kind), os.path.join(CONTENT, kind))]
        if stale:
            sys.exit("gen_scenes: content differs from what content/levels compiles to; run "
                     "tools/gen_scenes.py and commit:\n  " + "\n  ".join(sorted(stale)))
        print("gen_scenes: content/scenes and content/prefabs are what content/levels compiles to")
        return
    compile_all(args.out)


def compile_all(out):
    levels = read_levels(os.path.join(CONTENT, "levels"))
    write(os.path.join(out, "scenes", "build.json"), {"scenes": BUILD_LIST})
    write(os.path.join(out, "scenes", "Start.json"), build_start())
    write(os.path.join(out, "scenes", "LobbyScene.json"), with_clicks(with_sound(build_lobby(), "music_menu")))
    write(os.path.join(out, "scenes", "Demo.json"), build_demo())
    for scene in ("square rounder env", "3 envirment new lightning", "GameScene Old"):
        write(os.path.join(out, "scenes", scene + ".json"), with_sound(build_gameplay(levels, scene), "music_battle"))
    write(os.path.join(out, "scenes", "Tutorial.json"), with_sound(build_tutorial(levels), "music_battle"))
    write(os.path.join(out, "scenes", "Trailer.json"), with_sound(build_trailer(levels), "music_menu"))
    # What the trailer hands over to: the town square, played as the arcade's first map.
    write(os.path.join(out, "scenes", "GameScene.json"), with_sound(build_gameplay(levels, "square rounder env"),
                                                                  "music_battle"))
    write(os.path.join(out, "scenes", "ModeMenu.json"), with_sound(build_mode_menu(), "music_menu"))
    write(os.path.join(out, "scenes", "SimpleMenu.json"), with_sound(build_simple_menu(), "music_menu"))
    write(os.path.join(out, "scenes", "LevelModeScene.json"), with_sound(build_level_mode(levels), "music_battle"))
    write(os.path.join(out, "scenes", "VsModeScene.json"), with_sound(build_versus(levels), "music_battle"))
    # The vehicle showroom, the loadout and the step back to the lobby's mode choice.
    write(os.path.join(out, "scenes", "Garage.json"), with_clicks(with_sound(build_garage(), "music_menu")))
    write(os.path.join(out, "scenes", "Levelselection.json"), with_clicks(with_sound(build_loadout(), "music_menu")))
    write(os.path.join(out, "scenes", "LevelSelection.json"), build_hub_return())
    for name, doc in prefabs().items():
        write(os.path.join(out, "prefabs", name + ".json"), doc)


if __name__ == "__main__":
    main()
