#!/usr/bin/env python3
"""Writes the game's scene and prefab files under content/.

The gameplay scenes share one layout (controller, player, canvas with every layer and
panel, missions, arcade environments); writing them out by hand would mean keeping three
copies of a few thousand lines in step. Edit this file and run it again:

    python3 tools/gen_scenes.py

Standard library only; the files it writes are committed, so building never needs it.
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

BUILD_LIST = ["Start", "LobbyScene", "square rounder env", "3 envirment new lightning", "GameScene Old"]

# Campaign targets by mission index: a mission needs its entry + 1 progress events.
TARGETS = [0, 10, 5, 5, 4, 7, 5, 11, 4]


class Ids:
    # Parts added to objects that repeat through a scene (a soldier's legs) take their ids from
    # a range of their own, so the ids of everything else stay where they were.
    LATE_START = 900000

    def __init__(self):
        self.next = 1
        self.late_next = Ids.LATE_START

    def take(self):
        n = self.next
        self.next += 1
        return n

    def late(self):
        n = self.late_next
        self.late_next += 1
        return n


def obj(ids, name, components=None, children=None, active=True, position=None, tag=None, rotation=None,
        layer=None):
    o = {"id": ids.take(), "name": name}
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if not active:
        o["active"] = False
    if position is not None:
        o["position"] = list(position)
    if rotation is not None:
        o["rotation"] = list(rotation)
    o["components"] = components or []
    if children:
        o["children"] = children
    return o


def rect(anchor=(0.5, 0.5), size=(200, 80), pos=(0, 0), stretch=False):
    if stretch:
        return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0],
                "anchoredPosition3D": [pos[0], pos[1], 0]}
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "sizeDelta": list(size), "anchoredPosition3D": [pos[0], pos[1], 0]}


def text(value, size=36, color=(1, 1, 1, 1)):
    return {"type": "Text", "text": value, "fontSize": size, "color": list(color), "raycastTarget": False}


def image(color=(0, 0, 0, 0.6), sprite="", raycast=True):
    c = {"type": "Image", "color": list(color), "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    return c


def button(target, method, arg=None):
    call = {"target": target, "methodName": method, "mode": "Void"}
    if arg is not None:
        call.update(arg)
    return {"type": "Button", "onClick": [call]}


def label(ids, name, value, anchor, size=(400, 60), pos=(0, 0), font=36, extra=None, active=True):
    comps = [rect(anchor, size, pos), text(value, font)]
    comps += extra or []
    return obj(ids, name, comps, active=active)


def push_button(ids, name, caption, anchor, target, method, pos=(0, 0), size=(260, 90), active=True):
    return obj(ids, name, [rect(anchor, size, pos), image((0.15, 0.35, 0.6, 1)), button(target, method)],
               [label(ids, "Caption", caption, (0.5, 0.5), size)], active=active)


OFF = (-2400, 0)  # rows wait off-screen, to the left, until their slide brings them to (0, 0)


def row(ids, name, value, anchor, font=40):
    return obj(ids, name, [rect(anchor, (520, 70), OFF), text(value, font)])


def panel_rows(ids, with_earning=True):
    rows = {
        "Skull": obj(ids, "Skull", [rect((0.5, 0.82), (160, 160), OFF), image((0.9, 0.9, 0.9, 1), "skull", False)]),
        "killzombiesTitle": row(ids, "KillsTitle", "KILLS", (0.38, 0.64)),
        "killzombies": row(ids, "Kills", "0", (0.62, 0.64)),
        "TimeTitle": row(ids, "TimeTitle", "TIME", (0.38, 0.54)),
        "TimeText": row(ids, "Time", "00:00", (0.62, 0.54)),
    }
    if with_earning:
        rows["EarningTextTitle"] = row(ids, "EarningTitle", "EARNED", (0.38, 0.44))
        rows["EarningText"] = row(ids, "Earning", "0", (0.62, 0.44))
    return rows


def panel_button(ids, name, caption, anchor, controller, method):
    # Buttons wait below the screen until their spring slide brings them up.
    return obj(ids, name, [rect(anchor, (260, 90), (0, -1400)), image((0.15, 0.35, 0.6, 1)),
                           button(controller, method)],
               [label(ids, "Caption", caption, (0.5, 0.5), (260, 90))])


# --- what the window draws ------------------------------------------------------------------
# Shape renderers are added to objects (never new objects among the old ones), so every id,
# name and path the game and its tests know stays where it was; the scenery is appended last.

def shape(kind, color, center=(0, 0, 0), size=(1, 1, 1)):
    return {"type": "ShapeRenderer", "shape": kind, "color": list(color), "center": list(center),
            "size": list(size)}


SOLDIER = (0.33, 0.38, 0.22, 1)
SKIN = (0.78, 0.6, 0.45, 1)
GROUND = (0.44, 0.5, 0.32, 1)


TROUSERS = (0.27, 0.3, 0.18, 1)


def soldier():
    """A stand-in soldier: torso, head and a rifle held across the chest (the legs are children)."""
    return [shape("Capsule", SOLDIER, (0, 1.2, 0), (0.66, 0.5, 0.5)),
            shape("Sphere", SKIN, (0, 1.72, 0), (0.32, 0.32, 0.32)),
            shape("Box", (0.12, 0.12, 0.12, 1), (0.2, 1.15, 0.35), (0.08, 0.1, 0.8))]


def soldier_legs(ids):
    """Two legs from the hips, left then right, that the gait swings in turn."""
    return [{"id": ids.late(), "name": name, "position": [x, 0.9, 0],
             "components": [shape("Box", TROUSERS, (0, -0.45, 0), (0.2, 0.9, 0.24))]}
            for name, x in (("LegL", -0.15), ("LegR", 0.15))]


def soldier_object(ids, name, position, active=True):
    """A soldier of the first-person kit: it walks the navigation mesh to the player and
    shoots; its body is the collider that shots hit (tagged "Flesh", as automatic fire
    looks for)."""
    body = obj(ids, "Body", [{"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.35, "height": 1.8,
                              "direction": 1}], tag="Flesh", layer=ENEMY_LAYER)
    comps = [{"type": "NavMeshAgent", "speed": 3.2, "acceleration": 8, "angularSpeed": 240,
              "stoppingDistance": 1.0, "radius": 0.4, "height": 1.8},
             {"type": "EnemyAI", "sightRange": 70, "attackRange": 14, "fireRate": 0.8, "damage": 4,
              "spread": 2},
             {"type": "EnemyDamage", "hitPoints": 100, "healthDrop": "HealthPickup", "dropLife": 15},
             {"type": "DeadBodyRemover", "removeAfter": 8}] + soldier()
    legs = soldier_legs(ids)
    for leg in legs:
        leg["layer"] = ENEMY_LAYER
    comps.append({"type": "Gait", "legs": [leg["id"] for leg in legs], "stride": 26, "stepsPerMetre": 0.8,
                  "runSpeed": 3.2})
    return obj(ids, name, comps, [body] + legs, active=active, position=position, tag="Enemy",
               layer=ENEMY_LAYER)


def health_pickup(ids, name, position):
    """A first-aid kit on the ground: walking into it stores a kit, using it heals."""
    return obj(ids, name, [{"type": "HealthPickup", "healthToAdd": 25, "pickupSound": "pickup_health",
                            "fullSound": "pickup", "healthPickupReticle": "kit"},
                           {"type": "BoxCollider", "center": [0, 0.25, 0], "size": [0.7, 0.5, 0.7], "isTrigger": True},
                           shape("Box", (0.85, 0.85, 0.85, 1), (0, 0.15, 0), (0.5, 0.3, 0.35)),
                           shape("Box", (0.8, 0.1, 0.1, 1), (0, 0.31, 0), (0.3, 0.02, 0.1)),
                           shape("Box", (0.8, 0.1, 0.1, 1), (0, 0.31, 0), (0.1, 0.02, 0.3))],
               position=position, tag="Usable")


def jeep():
    return [shape("Box", (0.3, 0.34, 0.2, 1), (0, 0.75, 0), (1.8, 0.8, 3.6)),
            shape("Box", (0.2, 0.22, 0.15, 1), (0, 1.4, -0.3), (1.7, 0.6, 1.4)),
            shape("Cylinder", (0.08, 0.08, 0.08, 1), (0.95, 0.4, 1.2), (0.8, 0.15, 0.8)),
            shape("Cylinder", (0.08, 0.08, 0.08, 1), (-0.95, 0.4, 1.2), (0.8, 0.15, 0.8)),
            shape("Cylinder", (0.08, 0.08, 0.08, 1), (0.95, 0.4, -1.2), (0.8, 0.15, 0.8)),
            shape("Cylinder", (0.08, 0.08, 0.08, 1), (-0.95, 0.4, -1.2), (0.8, 0.15, 0.8))]


def camera_component():
    return {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.1, "farClipPlane": 400,
            "backgroundColor": [0.2, 0.36, 0.62, 1], "horizonColor": [0.74, 0.8, 0.86, 1], "fogDensity": 0.006}


# Buildings, walls and cover in a ring round the start, by flavour: (x, z, width, height,
# depth, colour).
WALLS = {
    "square": (0.72, 0.66, 0.55, 1),
    "lightning": (0.55, 0.58, 0.62, 1),
    "old": (0.62, 0.5, 0.4, 1),
}


def box_collider(center, size):
    return {"type": "BoxCollider", "center": list(center), "size": list(size)}


def build_scenery(ids, flavour):
    # Every piece of scenery is solid where it is drawn: bullets stop on it, walkers stand on
    # and slide along it, and the navigation mesh is cut from these colliders.
    wall = WALLS[flavour]
    roof = (wall[0] * 0.6, wall[1] * 0.55, wall[2] * 0.5, 1)
    # The ground is a thin slab whose top is the drawn plane (10 m a unit, so 300 m square).
    # It runs on to the horizon, but the fight stays within about 130 m of the start: the
    # navigation mesh is cut only there, at cells of the enemies' radius.
    parts = [obj(ids, "Floor", [shape("Plane", GROUND, size=(30, 1, 30)),
                                box_collider((0, -0.05, 0), (300, 0.1, 300)),
                                {"type": "NavMeshArea", "size": [260, 0, 260], "cellSize": 0.5}])]
    # Buildings stand beyond the ring of arcade spawn points (40 m out); walls and cover keep
    # off the lines from the start to the enemies' places, so the player sees who is there.
    buildings = [(-32, 56, 16, 10, 12), (4, 64, 18, 15, 12), (40, 52, 14, 8, 16), (-60, 18, 12, 12, 18),
                 (62, -8, 10, 7, 14), (-46, -46, 20, 9, 12), (30, -56, 14, 13, 14)]
    for i, (x, z, w, h, d) in enumerate(buildings):
        parts.append(obj(ids, "Building%d" % i,
                         [shape("Box", wall, (0, h / 2, 0), (w, h, d)),
                          shape("Box", roof, (0, h + 0.3, 0), (w + 0.6, 0.6, d + 0.6)),
                          box_collider((0, h / 2, 0), (w, h, d)),
                          box_collider((0, h + 0.3, 0), (w + 0.6, 0.6, d + 0.6))], position=(x, 0, z)))
    for i, (x, z, length, turn) in enumerate([(-20, 8, 12, 90), (6, 26, 8, 0), (-26, -12, 12, 0), (14, -16, 10, 90)]):
        parts.append(obj(ids, "Wall%d" % i, [shape("Box", wall, (0, 1.2, 0), (length, 2.4, 0.5)),
                                             box_collider((0, 1.2, 0), (length, 2.4, 0.5))],
                         position=(x, 0, z), rotation=(0, turn, 0)))
    for i, (x, z) in enumerate([(-3, 9), (4, 11), (-12, 12), (9, 7), (0, 20), (-6, -9), (7, -6)]):
        parts.append(obj(ids, "Crate%d" % i, [shape("Box", (0.55, 0.4, 0.22, 1), (0, 0.6, 0), (1.2, 1.2, 1.2)),
                                              box_collider((0, 0.6, 0), (1.2, 1.2, 1.2))],
                         position=(x, 0, z), rotation=(0, 17 * i, 0)))
    # A barrel is drawn as a cylinder 0.7 m across and 1.1 m tall; an upright capsule of the
    # same width and height stands in for it.
    for i, (x, z) in enumerate([(-1.5, 10), (5.5, 12.5), (11, 8)]):
        parts.append(obj(ids, "Barrel%d" % i, [shape("Cylinder", (0.6, 0.12, 0.08, 1), (0, 0.55, 0), (0.7, 0.55, 0.7)),
                                               {"type": "CapsuleCollider", "center": [0, 0.55, 0], "radius": 0.35,
                                                "height": 1.1, "direction": 1},
                                               {"type": "Explosive", "hitPoints": 30, "radius": 6, "damage": 160,
                                                "explosionSound": "explosion"}],
                         position=(x, 0, z)))
    sun = obj(ids, "Sun", [{"type": "Light", "color": [1, 0.96, 0.88, 1], "intensity": 1.0,
                            "ambientColor": [0.36, 0.4, 0.46, 1]}], rotation=(50, -30, 0))
    return obj(ids, "Scenery", [], parts + [sun])


# --- the player rig -----------------------------------------------------------------------
# Layers the game's logic tests by number: 8 the player, 13 soldiers and friendly characters,
# 0 the ground and buildings. Shots and sight lines leave out the shooter's own layer.
PLAYER_LAYER = 8
ENEMY_LAYER = 13
PLAYER_SHOTS = ~(1 << PLAYER_LAYER) & 0xFFFFFFFF
ENEMY_SHOTS = ~(1 << ENEMY_LAYER) & 0xFFFFFFFF


def mask(value):
    # Scene files hold ints: a 32-bit mask with the top bit set is a negative number.
    return value - (1 << 32) if value >= (1 << 31) else value


# weaponOrder: 0 unarmed, 1 the knife, 2..10 the shop's nine weapons in shop order, 11 the
# grenade thrown off-hand. (name, damage, fire rate, spread, clip, reserve, reload, sound, shape)
WEAPONS = [
    ("Unarmed", 0, 0.5, 0, 1, 0, 1, "", None),
    ("Knife", 50, 0.6, 0, 1, 0, 1, "", (0.02, 0.04, 0.35)),
    ("M1911", 18, 0.25, 0.8, 12, 96, 1.4, "shot_pistol", (0.05, 0.12, 0.25)),
    ("Machinegun", 16, 0.08, 1.6, 60, 240, 3.0, "shot_rifle", (0.08, 0.12, 0.8)),
    ("AK47", 24, 0.11, 1.0, 30, 180, 2.2, "shot_rifle", (0.07, 0.12, 0.75)),
    ("Sniper", 90, 1.1, 0.05, 5, 30, 2.8, "shot_sniper", (0.06, 0.1, 1.1)),
    ("Shotgun", 12, 0.8, 5.0, 8, 48, 0.5, "shot_shotgun", (0.08, 0.1, 0.8)),
    ("MP5", 17, 0.075, 1.2, 30, 210, 2.0, "shot_pistol", (0.06, 0.12, 0.55)),
    ("SMG", 15, 0.065, 1.5, 32, 224, 1.9, "shot_pistol", (0.06, 0.12, 0.5)),
    ("SCRifle", 30, 0.14, 0.6, 30, 150, 2.4, "shot_rifle", (0.07, 0.12, 0.85)),
    ("HMG", 28, 0.09, 2.0, 100, 300, 4.0, "shot_rifle", (0.1, 0.14, 1.0)),
    ("Grenade", 0, 1.0, 0, 1, 6, 1, "", (0.12, 0.12, 0.12)),
]
GUN_METAL = (0.3, 0.31, 0.33, 1)
GRIP = (0.22, 0.17, 0.12, 1)


def weapon_object(ids, i, w):
    name, damage, rate, spread, clip, reserve, reload, sound, size = w
    comp = {"type": "Weapon", "damage": damage, "fireRate": rate, "spread": spread, "bulletsPerClip": clip,
            "bulletsLeft": clip, "bulletsToReload": clip, "ammo": reserve, "maxAmmo": max(reserve, 1) * 2,
            "reloadTime": reload, "fireSound": sound, "emptySound": "empty", "reloadSound": "reload_1",
            "hitMask": mask(PLAYER_SHOTS)}
    if name == "Unarmed":
        comp.update({"unarmed": True, "doReload": False, "showAimingCrosshair": False, "canZoom": False})
    elif name == "Knife":
        comp.update({"meleeSwingDelay": rate, "doReload": False, "canZoom": True, "zoomIsBlock": True,
                     "blockDefenseAmt": 0.6, "blockCoverage": 0.5, "blockSound": "click", "hitCancelsBlock": True})
    elif name == "Shotgun":
        comp.update({"projectileCount": 8, "bulletsToReload": 1, "semiAuto": True})
    elif name == "Sniper":
        # Carried into every level besides the shop's pick: the sniper missions switch to it.
        comp.update({"semiAuto": True, "haveWeapon": True})
    elif name == "Grenade":
        comp.update({"doReload": False, "canZoom": False, "ammo": 6, "maxAmmo": 12, "bulletsLeft": 0})
    comps = [comp]
    if size is not None:
        w, h, length = size
        comps.append(shape("Box", GUN_METAL, (0, 0, length / 2), (w, h, length)))
        if name not in ("Knife", "Grenade"):
            comps.append(shape("Box", GRIP, (0, -h * 0.9, length * 0.25), (w * 0.8, h * 1.3, w * 1.4)))
            comps.append(shape("Box", GUN_METAL, (0, h * 0.1, length * 1.02), (w * 0.45, w * 0.45, length * 0.3)))
    return obj(ids, name, comps, active=False)


def build_rig(ids, effects):
    weapons = [weapon_object(ids, i, w) for i, w in enumerate(WEAPONS)]
    fpsweapon = obj(ids, "Fpsweapon", [], weapons)
    # A grenade held up in the off hand, shown while the grenade missions teach the throw.
    grenade_hand = obj(ids, "GrenadeHand", [shape("Sphere", (0.2, 0.26, 0.16, 1), (-0.28, -0.22, 0.5), (0.1, 0.1, 0.1)),
                                            shape("Box", SKIN, (-0.3, -0.3, 0.45), (0.09, 0.14, 0.09))], active=False)
    camera = obj(ids, "Main Camera", [camera_component()], [fpsweapon, grenade_hand], tag="MainCamera")
    fpscamera = obj(ids, "FpsCamera", [], [camera], position=(0, 1.6, 0))
    player = obj(ids, "Player", [
        # The input bindings first: the walker and the weapons read this frame's intentions.
        {"type": "InputControl"},
        {"type": "CharacterMover", "radius": 0.4, "height": 1.8},
        {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.4, "height": 1.8, "direction": 1},
        {"type": "Walker"},
        {"type": "AudioSource", "playOnAwake": False},
        {"type": "AudioSource", "playOnAwake": False},
    ], tag="Player", layer=PLAYER_LAYER)
    fpsweapon["components"] += [{"type": "WeaponPivot", "childTransform": fpsweapon["id"]}, {"type": "Ironsights"},
                                {"type": "WeaponSet", "weaponOrder": [w["id"] for w in weapons],
                                 "cameraObj": camera["id"], "grenadeIndex": 11}]
    camera["components"].append({"type": "LookSmoother", "body": player["id"]})
    fpscamera["components"].append({"type": "CameraController", "playerObj": player["id"], "weaponObj": fpsweapon["id"]})
    rig = obj(ids, "Player Rig", [], [player, fpscamera, effects])
    return rig, player, fpscamera, camera, fpsweapon, grenade_hand


# --- the player's heads-up display ---------------------------------------------------------
RED = (0.85, 0.12, 0.1, 1)


def filled(color, sprite="", amount=1.0):
    c = image(color, sprite, False)
    c.update({"imageType": "Filled", "fillAmount": amount})
    return c


def build_player_hud(ids, C, player_id):
    """The player's own readouts and panels; returns (objects for the HUD, panels, refs)."""
    r = {}
    # Health under the kill counter, top left: the bar, and the number over it with a shadow.
    health_bg = obj(ids, "HealthBar", [rect((0.15, 0.86), (420, 40)), image((0, 0, 0, 0.55), "", False)])
    r["HealthIMG"] = obj(ids, "HealthFill", [rect((0.15, 0.86), (410, 30)), filled(RED)])
    r["HealthText2"] = label(ids, "HealthShadow", "100", (0.15, 0.86), (200, 50), pos=(2, -2), font=34)
    r["HealthText2"]["components"][1]["color"] = [0, 0, 0, 0.8]
    r["HealthText_"] = label(ids, "HealthText", "100", (0.15, 0.86), (200, 50), font=34)
    r["AmmoText"] = label(ids, "AmmoText", "", (0.88, 0.08), (360, 70), font=48)
    r["hitmarkerUiObj"] = obj(ids, "HitMarker", [rect((0.5, 0.5), (64, 64)), image((1, 1, 1, 0.7), "hitmarker", False)])
    # Which way the last hit came from: a bar on that side of the crosshair.
    bars = {side: obj(ids, "Hit" + side.capitalize(), [rect(anchor, size), image((1, 0.12, 0.05, 0), "", False)])
            for side, anchor, size in (("front", (0.5, 0.68), (300, 14)), ("back", (0.5, 0.32), (300, 14)),
                                       ("left", (0.38, 0.5), (14, 220)), ("right", (0.62, 0.5), (14, 220)))}
    indicator = {"type": "DamageIndicator"}
    indicator.update({side: o["id"] for side, o in bars.items()})
    r["DamageDirection"] = obj(ids, "DamageDirection", [rect(stretch=True), indicator], list(bars.values()))
    # First-aid kits: the button heals, the counter shows how many are left, and the video
    # offer takes the counter's place when none are.
    r["TotalKits"] = label(ids, "KitCount", "15", (0.5, 0.5), (100, 50), pos=(48, 40), font=34)
    r["VideoAdHealth"] = obj(ids, "VideoAdHealth", [rect((0.5, 0.5), (70, 50), (48, 40)),
                                                    image((1, 0.8, 0.1, 1), "video", False)], active=False)
    r["HealthBtn"] = obj(ids, "HealthBtn", [rect((0.05, 0.68), (120, 120)), image((1, 1, 1, 0.85), "kit"),
                                            button(player_id, "AddHealthToPlayer")])
    for beside in (r["TotalKits"], r["VideoAdHealth"]):
        beside["components"][0]["anchorMin"] = beside["components"][0]["anchorMax"] = [0.05, 0.68]
    # The reload bar the weapons drive.
    r["ReloadBackgroud"] = obj(ids, "ReloadBackground", [rect((0.5, 0.36), (300, 18)), image((0, 0, 0, 0.6), "", False)],
                               active=False)
    r["Reloadforeground"] = obj(ids, "ReloadForeground", [rect((0.5, 0.36), (292, 12)),
                                                         filled((1, 0.85, 0.2, 1), amount=0)], active=False)
    # Air support, once a level.
    r["ASbtn"] = obj(ids, "AirSupportBtn", [rect((0.87, 0.92), (110, 110)), image((1, 1, 1, 0.85), "jets"),
                                            button(C, "AirSupport")])
    hud = [health_bg, r["HealthIMG"], r["HealthText2"], r["HealthText_"], r["AmmoText"], r["hitmarkerUiObj"],
           r["DamageDirection"], r["HealthBtn"], r["TotalKits"], r["VideoAdHealth"], r["ReloadBackgroud"], r["Reloadforeground"], r["ASbtn"]]

    # Panels above the HUD: out of ammunition, revival, the pain flash and the fade.
    r["ReloadGunPanel"] = obj(ids, "ReloadGunPanel", [rect((0.5, 0.5), (900, 420)), image((0, 0, 0, 0.85))],
                              [label(ids, "Title", "OUT OF AMMO", (0.5, 0.75), (800, 90), font=60),
                               push_button(ids, "WatchVideo", "WATCH VIDEO: FULL AMMO", (0.5, 0.42), C, "GiveFullAmmo",
                                           size=(620, 100)),
                               push_button(ids, "Close", "X", (0.93, 0.88), C, "CloseReloadAmmoPanel", size=(80, 80))],
                              active=False)
    ring = obj(ids, "Ring", [rect((0.5, 0.58), (260, 260)), filled((1, 0.85, 0.2, 1), "ring", 0.2)])
    r["RevivalObj"] = obj(ids, "RevivalPanel", [rect(stretch=True), image((0, 0, 0, 0.7))],
                          [ring, label(ids, "Title", "REVIVE?", (0.5, 0.82), (800, 100), font=70),
                           push_button(ids, "Revive", "WATCH VIDEO TO REVIVE", (0.5, 0.3), player_id, "Do_revival",
                                       size=(620, 110))], active=False)
    r["painFadeObj"] = obj(ids, "PainFlash", [rect(stretch=True), image((0.8, 0, 0, 0.22), "", False),
                                              {"type": "PainFade"}], active=False)
    r["levelLoadFadeObj"] = obj(ids, "ScreenFade", [rect(stretch=True), image((0, 0, 0, 1), "", False),
                                                    {"type": "ScreenFade"}])
    panels = [r["ReloadGunPanel"], r["RevivalObj"], r["painFadeObj"]]
    return hud, panels, r


def build_gameplay(scene_name, flavour):
    ids = Ids()
    controller_id = ids.take()  # referenced by every button before it is laid out
    objects = []

    # --- player rig --------------------------------------------------------------------
    effects = obj(ids, "FPSEffects", [])
    rig, player, camera, main_camera, weapon, grenade_hand = build_rig(ids, effects)
    objects.append(rig)

    # --- campaign start points ---------------------------------------------------------
    points = [obj(ids, "P%d" % i, [], position=(12 * math.cos(i), 0, 12 * math.sin(i) + i)) for i in range(14)]
    player_path = obj(ids, "PlayerPath", [{"type": "WaypointPath"}], points)
    objects.append(player_path)

    # --- missions: each step switches on one stand-in enemy and a marker -------------------
    mission_roots = []
    all_missions = []
    rosters = [[] for _ in TARGETS]  # each mission's soldiers, for the dog's choice of enemy
    for m, target in enumerate(TARGETS):
        steps_json = []
        step_objects = []
        for s in range(target + 1):
            assoc = []
            count = 9 if (m == 0 and s == 0) else (3 if (m == 0 and s == 2) else 2)
            for k in range(count):
                pos = (20 + 3 * s, 0, -20 + 4 * k + m)
                if m == 0 and s == 2 and k == 2:
                    convoy_path = obj(ids, "ConvoyRoute", [{"type": "WaypointPath"}],
                                      [obj(ids, "C%d" % i, [], position=(30 + 10 * i, 0, 30)) for i in range(4)])
                    step_objects.append(convoy_path)
                    o = obj(ids, "Convoy", [{"type": "PathMover", "path": convoy_path["id"], "speed": 3},
                                            {"type": "MinimapMarker", "enabled": False, "icon": "convoy"}] + jeep(),
                            active=False, position=(30, 0, 30))
                elif k == 1 and count == 2:
                    o = obj(ids, "M%dS%dMarker" % (m, s), [], active=False, position=(pos[0], 0, pos[2] + 2))
                else:
                    o = soldier_object(ids, "M%dS%dEnemy%d" % (m, s, k), pos, active=False)
                    rosters[m].append(o["id"])
                    if m == 0 and s == 0 and k == 8:
                        o["components"].append({"type": "PulseScale", "enabled": False})
                step_objects.append(o)
                assoc.append({"DeActivateAfterCompletion": o["name"].endswith("Marker"),
                              "AssociatedObject": o["id"]})
            steps_json.append({"ObjectiveType": "kill", "AssociatedObjects": assoc})
        mission_roots.append(obj(ids, "Mission%d" % m, [], step_objects))
        all_missions.append({"Objectives": steps_json})
    objects.append(obj(ids, "Missions", [], mission_roots))

    # --- arcade environments ----------------------------------------------------------------
    envs = []
    env_objects = []
    for e in range(7):
        starts = obj(ids, "PlayerStarts", [{"type": "WaypointPath"}],
                     [obj(ids, "Start%d" % i, [], position=(i * 2.0, 0, 0)) for i in range(3)])
        spawns = obj(ids, "EnemySpawns", [{"type": "WaypointPath"}],
                     [obj(ids, "Spawn%d" % i, [], position=(40 * math.cos(i * 0.9), 0, 40 * math.sin(i * 0.9)))
                      for i in range(8)])
        scenery = obj(ids, "Map%d" % e, [], [obj(ids, "Ground", [])], active=False)
        env_objects.append(obj(ids, "Environment%d" % e, [], [scenery, starts, spawns]))
        envs.append({"Name": "%s map %d" % (flavour, e), "Map": scenery["id"], "Player_Path": starts["id"],
                     "spawn_Distance": 15, "Enemy_path": spawns["id"], "Enemies": ["Soldier"]})
    objects.append(obj(ids, "Environments", [], env_objects))

    # --- mode object sets and effects -------------------------------------------------------
    # Each play mode's runner sits in that mode's object set, so only the mode's own runner
    # ever wakes: the objectives in campaign and survival, the spawner in arcade.
    campaign_runner = obj(ids, "ObjectivesRunner", [], active=False)
    arcade_runner = obj(ids, "ArcadeRunner", [], active=False)
    story = obj(ids, "CampaignProps", [], active=False)
    normal = obj(ids, "ArcadeProps", [], active=False)
    survivors = [soldier_object(ids, "SurvivalEnemy%d" % i, (25 * math.cos(i * 2.1), 0, 25 * math.sin(i * 2.1)))
                 for i in range(3)]
    survival = obj(ids, "SurvivalProps", [], survivors, active=False)
    effect_objs = [obj(ids, name, [], active=False) for name in ("Dust", "Rain", "Smoke")]
    jets = obj(ids, "Jets", [{"type": "AirStrike", "hitMask": mask(PLAYER_SHOTS)},
                             shape("Box", (0.3, 0.32, 0.36, 1), (0, 0, 0), (1.2, 1.0, 9)),
                             shape("Box", (0.3, 0.32, 0.36, 1), (0, 0, -0.5), (10, 0.25, 3))],
               active=False, position=(0, 60, 0))
    pickups = obj(ids, "Pickups", [], [health_pickup(ids, "FirstAid%d" % i, p)
                                       for i, p in enumerate([(2.5, 0, 6), (-8, 0, -4), (14, 0, 2)])])
    objects += [jets, pickups]
    objects += [campaign_runner, arcade_runner, story, normal, survival, obj(ids, "Effects", [], effect_objs)]

    # --- the in-level canvas ------------------------------------------------------------------
    C = controller_id
    mission_label = obj(ids, "MissionStatement",
                        [rect((0.5, 0.86), (1400, 120)), text("", 38), {"type": "Typing"},
                         {"type": "AudioSource", "clip": "typing", "loop": True, "playOnAwake": True, "enabled": False}])
    mission_bg = obj(ids, "MissionBackground", [rect((0.5, 0.86), (1500, 140)), image((0, 0, 0, 0.5), "", False)],
                     [mission_label])
    mission_bg["components"][1]["enabled"] = False
    clock = label(ids, "Clock", "", (0.5, 0.95), (300, 60), font=44, extra=[{"type": "PulseScale", "enabled": False}])
    kill_counter = label(ids, "EnemyCount", "", (0.1, 0.95), (300, 60))
    grenades = label(ids, "GrenadeCount", "6", (0.9, 0.3), (120, 60))
    crosshair = obj(ids, "Crosshair", [rect((0.5, 0.5), (48, 48)), image((1, 1, 1, 0.8), "crosshair", False)])
    mocking = obj(ids, "MockingImage", [rect((0.5, 0.7), (520, 160)), image((1, 1, 1, 0), "", False)])
    player_hud, player_panels, pr_refs = build_player_hud(ids, C, player["id"])
    pr_refs["AmmoText"]["components"].append({"type": "AmmoReadout", "weaponSet": weapon["id"]})
    player["components"].append({
        "type": "FPSPlayer", "hitPoints": 100, "maximumHitPoints": 200,
        "painLittle": "pain_1", "painBig": "pain_2", "painDrown": "pain_3", "die": "die", "dieDrown": "die",
        "HealthText_": pr_refs["HealthText_"]["id"], "HealthText2": pr_refs["HealthText2"]["id"],
        "HealthIMG": pr_refs["HealthIMG"]["id"], "TotalKits": pr_refs["TotalKits"]["id"],
        "RevivalObj": pr_refs["RevivalObj"]["id"], "healthhealeff": player["id"],
        "enterBulletTimeFx": "bullet_time_in", "exitBulletTimeFx": "bullet_time_out",
        "crosshairUiObj": crosshair["id"], "aimingReticle": "crosshair", "pickupReticle": "kit",
        "hitmarkerUiObj": pr_refs["hitmarkerUiObj"]["id"], "hitmarkerReticle": "hitmarker", "hitMarker": "hitmarker",
        "rayMask": mask(PLAYER_SHOTS), "levelLoadFadeObj": pr_refs["levelLoadFadeObj"]["id"],
        "painFadeObj": pr_refs["painFadeObj"]["id"], "damageIndicator": pr_refs["DamageDirection"]["id"],
        "removePrefabRoot": True, "showHelpText": False})
    hud = obj(ids, "HUD", [rect(stretch=True)],
              [clock, kill_counter, grenades, crosshair, mocking, mission_bg] + player_hud)

    pause_button = push_button(ids, "PauseButton", "II", (0.95, 0.92), C, "OnPause", size=(110, 110))
    slider = obj(ids, "SensitivitySlider",
                 [rect((0.2, 0.1), (400, 40)), image((1, 1, 1, 0.3)),
                  {"type": "Slider", "minValue": 1, "maxValue": 10, "wholeNumbers": True, "value": 4,
                   "onValueChanged": [{"target": C, "methodName": "SliderValueFunction", "mode": "Void"}]}])
    slider_value = label(ids, "SensitivityValue", "20", (0.2, 0.15), (200, 50))
    controls = obj(ids, "Controls", [rect(stretch=True)], [slider, slider_value])
    touch = obj(ids, "TouchControls", [rect(stretch=True), {"type": "TouchLayer"}],
                [obj(ids, "Joystick", [rect((0.12, 0.25), (240, 240)), image((1, 1, 1, 0.1)), {"type": "TouchStick"}]),
                 obj(ids, "RunButton", [rect((0.85, 0.45), (130, 130)), image((1, 1, 1, 0.1)),
                                        {"type": "TouchButton", "buttonName": "Sprint"}],
                     [label(ids, "Caption", "RUN", (0.5, 0.5), (130, 50), font=28)]),
                 obj(ids, "GrenadeButton", [rect((0.9, 0.2), (130, 130)), image((1, 1, 1, 0.2)),
                                            {"type": "TouchButton", "buttonName": "Throw Grenade"}],
                     [obj(ids, "Count", [rect((0.5, 0.5), (80, 50), (40, 45)), text("6", 34)]),
                      obj(ids, "VideoAdNade", [rect((0.5, 0.5), (70, 50), (40, 45)), image((1, 0.8, 0.1, 1), "video"),
                                               button(C, "AdVideogenerade")], active=False)],
                     active=False),
                 obj(ids, "GrenadeImage", [rect((0.9, 0.2), (90, 90)), image((1, 1, 1, 0.6), "grenade", False)], active=False)]
                # The on-screen buttons of a phone: each holds its named input while a finger is on it.
                + [obj(ids, name, [rect(anchor, size), image((1, 1, 1, 0.12)),
                                   {"type": "TouchButton", "buttonName": held, "aimWhileHeld": held == "Fire"}],
                       [label(ids, "Caption", caption, (0.5, 0.5), (size[0], 50), font=28)])
                   for name, anchor, size, held, caption in (
                       ("FireButton", (0.78, 0.22), (200, 200), "Fire", "FIRE"),
                       ("ZoomButton", (0.70, 0.40), (140, 140), "Zoom", "AIM"),
                       ("ReloadButton", (0.93, 0.62), (120, 120), "Reload", "R"),
                       ("JumpButton", (0.85, 0.62), (140, 140), "Jump", "JUMP"),
                       ("CrouchButton", (0.93, 0.78), (120, 120), "Crouch", "C"),
                       ("UseButton", (0.62, 0.20), (120, 120), "Use", "USE"))])

    victory = obj(ids, "VictorySign", [rect((0.5, 0.6), (900, 220), (0, 1400)), image((1, 0.85, 0.2, 1), "victory", False)])
    defeat = obj(ids, "DefeatSign", [rect((0.5, 0.6), (900, 220), (0, 1400)), image((0.8, 0.1, 0.1, 1), "defeat", False)])
    timeup_text = obj(ids, "TimeUpText", [rect((0.5, 0.5), (900, 120)), text("", 60, (1, 0.2, 0.2, 1)),
                                           {"type": "Typing", "startdelay": 0.1}])
    timeup_banner = obj(ids, "TimeUpBanner", [rect((0.5, 0.6), (1000, 160)), image((0, 0, 0, 0.7), "", False)],
                        [timeup_text], active=False)

    pr = panel_rows(ids)
    success = obj(ids, "SuccessPanel",
                  [rect(stretch=True), image((0.05, 0.1, 0.05, 0.92))], None, active=False)
    s_buttons = {"Restart": panel_button(ids, "Restart", "RESTART", (0.3, 0.2), C, "OnRestart"),
                 "Next": panel_button(ids, "Next", "NEXT", (0.5, 0.2), C, "OnNext"),
                 "Home": panel_button(ids, "Home", "HOME", (0.7, 0.2), C, "OnMainMenu")}
    success["children"] = list(pr.values()) + list(s_buttons.values())
    complete = {"type": "Complete", "completesound": "complete", "coinsounds": "coins"}
    for k, v in pr.items():
        complete[k] = v["id"]
    for k, v in s_buttons.items():
        complete[k] = v["id"]
    success["components"].append(complete)

    fr = panel_rows(ids)
    failed = obj(ids, "FailedPanel", [rect(stretch=True), image((0.15, 0.03, 0.03, 0.92))], None, active=False)
    f_buttons = {"Restart": panel_button(ids, "Restart", "RESTART", (0.4, 0.2), C, "OnRestart"),
                 "Home": panel_button(ids, "Home", "HOME", (0.6, 0.2), C, "OnMainMenu")}
    failed["children"] = list(fr.values()) + list(f_buttons.values())
    lf = {"type": "LevelFailed"}
    for k, v in list(fr.items()) + list(f_buttons.items()):
        lf[k] = v["id"]
    failed["components"].append(lf)

    ppr = panel_rows(ids)
    ppr["Timetext"] = ppr.pop("TimeText")
    paused = obj(ids, "PausePanel", [rect(stretch=True), image((0, 0, 0, 0.85)), {"type": "AudioSource", "playOnAwake": False}],
                 None, active=False)
    p_buttons = {"Restart": panel_button(ids, "Restart", "RESTART", (0.3, 0.2), C, "OnRestart"),
                 "Resume": panel_button(ids, "Resume", "RESUME", (0.5, 0.2), C, "OnResume"),
                 "Home": panel_button(ids, "Home", "HOME", (0.7, 0.2), C, "OnMainMenu")}
    auto_fire = obj(ids, "AutoFire", [rect((0.5, 0.32), (520, 80))])
    auto_on = push_button(ids, "GreenButton", "AUTO FIRE: ON", (0.5, 0.5), auto_fire["id"], "AutoShootingOff",
                          size=(520, 80))
    auto_off = push_button(ids, "RedButton", "AUTO FIRE: OFF", (0.5, 0.5), auto_fire["id"], "AutoShootingOn",
                           size=(520, 80))
    auto_on["components"][1]["color"] = [0.15, 0.55, 0.2, 1]
    auto_off["components"][1]["color"] = [0.6, 0.15, 0.12, 1]
    auto_fire["components"].append({"type": "AutoShooting", "GreenButton": auto_on["id"], "RedButton": auto_off["id"]})
    auto_fire["children"] = [auto_on, auto_off]
    paused["children"] = list(ppr.values()) + list(p_buttons.values()) + [auto_fire]
    pc = {"type": "Pause", "coinsounds": "coins"}
    for k, v in list(ppr.items()) + list(p_buttons.items()):
        pc[k] = v["id"]
    paused["components"].append(pc)

    timeup_panel = obj(ids, "TimeUpPanel", [rect(stretch=True), image((0, 0, 0, 0.85))],
                       [push_button(ids, "Restart", "RESTART", (0.4, 0.3), C, "OnRestart"),
                        push_button(ids, "Home", "HOME", (0.6, 0.3), C, "OnMainMenu")], active=False)
    mission_panel = obj(ids, "MissionPanel", [rect(stretch=True), image((0, 0, 0, 0.85))],
                        [label(ids, "Description", "Complete the mission", (0.5, 0.6), (1200, 200)),
                         push_button(ids, "Start", "START", (0.5, 0.3), C, "OnMissionStart")], active=False)
    guns = obj(ids, "GunsCanvas", [rect(stretch=True), image((0, 0, 0, 0.85))], active=False)

    loading_text = label(ids, "LoadingText", "0%", (0.5, 0.3), (300, 80), font=56)
    native = obj(ids, "NativeAd", [rect((0.5, 0.65), (900, 400)), image((0.3, 0.3, 0.3, 1), "ad_placeholder", False)],
                 [label(ids, "Caption", "Advertisement", (0.5, 0.5), (900, 80))], active=False)
    ad_loading = label(ids, "AdLoading", "Loading ad...", (0.5, 0.2), (500, 60), active=False)
    loading = obj(ids, "Loading", [rect(stretch=True), image((0, 0, 0, 1))], [loading_text, native, ad_loading],
                  active=False)

    canvas = obj(ids, "Canvas",
                 [{"type": "Canvas", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
                   "matchWidthOrHeight": 0.5}, rect(stretch=True)],
                 [hud, controls, touch, pause_button, victory, defeat, timeup_banner, guns] + player_panels +
                 [mission_panel, timeup_panel, paused, success, failed, loading, pr_refs["levelLoadFadeObj"]])
    objects.append(canvas)

    # --- the gameplay controller ----------------------------------------------------------
    gm = {
        "type": "GameManager",
        "UiCanvas": hud["id"], "pausedbt": pause_button["id"], "gameplay": hud["id"], "gamecontrol": controls["id"],
        "Pausedpanel": paused["id"], "Timeuppanel": timeup_panel["id"], "Missionpanel": mission_panel["id"],
        "Sucesspanel": success["id"], "Failedpanel": failed["id"], "Loading": loading["id"],
        "ad_loading": ad_loading["id"], "LP_Native": native["id"], "GunsCanvas": guns["id"], "CF2PaneL": touch["id"],
        "loading_Text": loading_text["id"], "Slidervalue": slider_value["id"], "GrenadeCount": grenades["id"],
        "MissionStatement": mission_label["id"], "TotalEnemyCount": kill_counter["id"],
        "FpsCamera": camera["id"], "Fpsplayer": player["id"], "Fpsweapon": weapon["id"], "FpsEffects": effects["id"],
        "crosshairUiObj": crosshair["id"],
        "Joystick": touch["children"][0]["id"], "RunBtn": touch["children"][1]["id"],
        "GrenadeBtn": touch["children"][2]["id"], "Grenadeimage": touch["children"][3]["id"],
        "GrenadeHand": grenade_hand["id"],
        "StoryModeObj": [story["id"], campaign_runner["id"]], "NormalLevelObj": [normal["id"], arcade_runner["id"]],
        "SurvivalSceneObj": [survival["id"], campaign_runner["id"]],
        "Effect": [e["id"] for e in effect_objs],
        "VictorySign": victory["id"], "DefeatSign": defeat["id"], "Source": controller_id,
        "Victory": "victory", "Defeat": "defeat", "btsound": "click", "Explosion": "explosion",
        "Pickupbeep": "pickup", "PickupHealth": "pickup_health",
        "MissionCompleteSound": ["mission_complete_1", "mission_complete_2"],
        "MissionFailSound": ["mission_failed_1", "mission_failed_2"],
        "ReadySound": ["ready_1", "ready_2"],
        "MockingSound": ["taunt_first", "taunt_second", "taunt_third", "taunt_a", "taunt_b"],
        "MockingImage": mocking["id"],
        "MockingSprite": ["banner_first", "banner_second", "banner_third", "banner_a", "banner_b"],
        "Health": "banner_health", "Gun": "banner_gun",
        "Slidder": slider["id"], "TotalGrenades": 6,
        "ReloadGunPanel": pr_refs["ReloadGunPanel"]["id"], "ReloadBackgroud": pr_refs["ReloadBackgroud"]["id"],
        "Reloadforeground": pr_refs["Reloadforeground"]["id"], "ReloadingSound": ["reload_1", "reload_2"],
        "jets": jets["id"], "ASbtn": pr_refs["ASbtn"]["id"], "HealthBtn": pr_refs["HealthBtn"]["id"],
    }
    clock_c = {"type": "TimeController", "timecounterText": clock["id"], "TimeUptext": timeup_text["id"],
               "pulse": clock["id"]}
    campaign_runner["components"].append(
        {"type": "ObjectivesHandler", "EnemyAnimation": "KillNotice", "totalenemies": TARGETS,
         "Player_Path": player_path["id"], "AllMissions": all_missions})
    arcade_runner["components"].append({"type": "GameControllerMap", "All_Environment": envs,
                                        "EnemyAnimation": "KillNotice"})
    controller = {"id": controller_id, "name": "GameController", "tag": "GameManger",
                  "components": [gm, {"type": "AudioSource", "playOnAwake": False}, clock_c]}
    objects.insert(0, controller)
    objects.append(build_scenery(ids, flavour))
    # Taken last, so that every object above keeps its id.
    objects.append(build_dog(ids, controller, hud, player, rosters))
    # The grenade counter's picture: on a desktop the touch layer's grenade button is hidden.
    hud["children"].append(obj(ids, "GrenadeIcon", [rect((0.9, 0.3), (56, 56), (-62, 0)),
                                                    image((1, 1, 1, 0.85), "grenade", False)]))
    return {"objects": objects}


# --- the companion dog ----------------------------------------------------------------------
# The dog per campaign level index (0 none, 1 the tracker, 2 the attacker); levels without a
# mission have none.
DOG_TYPES = [2, 1, 2, 2, 1, 2, 0, 2, 2]
DOG_COAT = (0.55, 0.38, 0.2, 1)
DOG_DARK = (0.25, 0.16, 0.09, 1)


def dog_legs(ids):
    """Four legs hanging from the hips, in the gait's order: front left, front right, back
    right, back left (even ones swing together)."""
    return [obj(ids, "Leg" + name, [shape("Box", DOG_COAT, (0, -0.2, 0), (0.1, 0.4, 0.1))], position=(x, 0.4, z))
            for name, x, z in (("FL", -0.12, 0.3), ("FR", 0.12, 0.3), ("BR", 0.12, -0.3), ("BL", -0.12, -0.3))]


def dog_shapes():
    """A stand-in dog: body, head, snout, ears and a tail, facing +z (the legs are children)."""
    return [shape("Box", DOG_COAT, (0, 0.5, 0), (0.34, 0.3, 0.8)),
            shape("Box", DOG_COAT, (0, 0.72, 0.45), (0.26, 0.24, 0.26)),
            shape("Box", DOG_DARK, (0, 0.66, 0.62), (0.14, 0.12, 0.14)),
            shape("Box", DOG_DARK, (-0.09, 0.88, 0.42), (0.06, 0.12, 0.05)),
            shape("Box", DOG_DARK, (0.09, 0.88, 0.42), (0.06, 0.12, 0.05)),
            shape("Box", DOG_COAT, (0, 0.62, -0.5), (0.06, 0.06, 0.3))]


def build_dog(ids, controller, hud, player, rosters):
    """The dog, its place beside the player, the send-dog button and the bite's flash; and the
    level set-up on the controller that picks the dog and the roster per campaign level."""
    # The dog keeps to a spot ahead on the player's right, in view; the spot turns with the body.
    spot = obj(ids, "TPSObject", [], position=(1.2, 0, 2.5))
    player.setdefault("children", []).append(spot)
    flash = obj(ids, "DamageImage", [rect(stretch=True), image((0.8, 0.05, 0.02, 0.3), "", False)], active=False)
    bite = obj(ids, "Bite", [
        # Long enough to reach an enemy from where the dog stops when sent (3 m).
        {"type": "CapsuleCollider", "center": [0, 0.6, 1.7], "radius": 0.45, "height": 3.4, "direction": 2,
         "isTrigger": True, "enabled": False},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "damageGiver", "DamageToGive": 35}])
    legs = dog_legs(ids)
    dog = obj(ids, "Dog", [], [bite] + legs, position=(1.5, 0, -1.5), layer=ENEMY_LAYER)
    send = obj(ids, "AgressiveDog", [rect((0.05, 0.5), (120, 120)), image((1, 1, 1, 0.85), "dog"),
                                     button(dog["id"], "FollowTarget", {"component": "AggrasiveDogPet"})], active=False)
    tracker = obj(ids, "TrackerDog", [rect((0.05, 0.5), (120, 120)), image((1, 1, 1, 0.85), "dog"),
                                      button(dog["id"], "FollowTarget", {"component": "DogPet"})], active=False)
    hud["children"] += [send, tracker, flash]
    common = {"tps_player": spot["id"], "fps_player": spot["id"], "FollowEnemy": send["id"],
              "navstopdistance": 2, "punchRate": 2, "max_followdistance": 25, "enemycol": bite["id"],
              "barksound": "bark_1", "runningsound": "", "attacksound": "growl", "enabled": False}
    dog["components"] = [
        {"type": "NavMeshAgent", "speed": 5, "acceleration": 20, "angularSpeed": 360, "stoppingDistance": 2,
         "radius": 0.3, "height": 0.9},
        {"type": "Animator", "controller": "Dog"},
        {"type": "AudioSource", "playOnAwake": False},
        dict(common, type="AggrasiveDogPet"),
        dict(common, type="DogPet"),
        {"type": "Gait", "legs": [leg["id"] for leg in legs], "stride": 32, "stepsPerMetre": 1.4, "runSpeed": 5}] + dog_shapes()
    level = {"type": "LeveLManager", "DamageImage": flash["id"], "Dog": dog["id"], "AgressiveDog": send["id"],
             "TrackerDog": tracker["id"],
             "LevelWiseAnimals": [{"SelectDog": DOG_TYPES[k] if k < len(DOG_TYPES) else 0} for k in range(36)]}
    for m, roster in enumerate(rosters):
        level["Level%02d" % (m + 1)] = roster
    controller["components"].append(level)
    return dog


def build_start():
    ids = Ids()
    return {"objects": [
        obj(ids, "Splash", [{"type": "Splash"}]),
        obj(ids, "Canvas", [{"type": "Canvas", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080]},
                            rect(stretch=True)],
            [obj(ids, "Logo", [rect((0.5, 0.5), (800, 300)), image((0.12, 0.14, 0.18, 1), "company_logo", False)],
                 [label(ids, "Name", "STRIKEHOUND", (0.5, 0.58), (760, 120), font=96),
                  label(ids, "Studio", "a small studio", (0.5, 0.3), (760, 60), font=36)])]),
    ]}


def build_lobby():
    ids = Ids()
    lobby_id = ids.take()
    buttons = [push_button(ids, name, name.upper(), (0.5, y), lobby_id, method, size=(420, 110))
               for name, method, y in (("Campaign", "PlayCampaign", 0.6), ("Survival", "PlaySurvival", 0.45),
                                       ("Arcade", "PlayArcade", 0.3))]
    return {"objects": [
        {"id": lobby_id, "name": "Lobby", "components": [{"type": "LobbyPlaceholder"}]},
        obj(ids, "Canvas", [{"type": "Canvas", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080]},
                            rect(stretch=True)],
            [label(ids, "Title", "STRIKEHOUND", (0.5, 0.85), (1000, 140), font=90)] + buttons),
    ]}


def build_demo():
    ids = Ids()
    crate = obj(ids, "Crate", [], position=(0, 0, 0))
    return {"objects": [crate, obj(ids, "Narrator", [{"type": "DemoStory", "crate": crate["id"]}])]}


def prefabs():
    ids = Ids()
    enemy = {"objects": [soldier_object(ids, "Soldier", (0, 0, 0))]}
    ids = Ids()
    health = {"objects": [health_pickup(ids, "HealthPickup", (0, 0, 0))]}
    ids = Ids()
    notice = {"objects": [obj(ids, "KillNotice", [{"type": "SelfDestruct", "seconds": 1.5}])]}
    ids = Ids()
    # The off-hand grenade: a heavy little ball that bounces and goes off on its fuse.
    grenade = {"objects": [obj(ids, "Grenade", [
        {"type": "Rigidbody", "mass": 0.4, "drag": 0.1},
        {"type": "SphereCollider", "radius": 0.08},
        {"type": "ThrownGrenade", "fuse": 2.5, "radius": 7, "damage": 150, "force": 8,
         "hitMask": mask(PLAYER_SHOTS), "explosionSound": "explosion"},
        shape("Sphere", (0.2, 0.26, 0.16, 1), size=(0.16, 0.16, 0.16))], layer=2)]}
    ids = Ids()
    # The glow round the player when a first-aid kit is used.
    heal = {"objects": [obj(ids, "HealthPickuphealEffect", [
        {"type": "SelfDestruct", "seconds": 0.8},
        shape("Sphere", (0.3, 1, 0.45, 0.35), (0, 1, 0), (1.6, 1.6, 1.6))])]}
    return {"Soldier": enemy, "HealthPickup": health, "KillNotice": notice, "Grenade": grenade,
            "HealthPickuphealEffect": heal}


def write(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def main():
    write(os.path.join(ROOT, "scenes", "build.json"), {"scenes": BUILD_LIST})
    write(os.path.join(ROOT, "scenes", "Start.json"), build_start())
    write(os.path.join(ROOT, "scenes", "LobbyScene.json"), build_lobby())
    write(os.path.join(ROOT, "scenes", "Demo.json"), build_demo())
    for name, flavour in (("square rounder env", "square"), ("3 envirment new lightning", "lightning"),
                          ("GameScene Old", "old")):
        write(os.path.join(ROOT, "scenes", name + ".json"), build_gameplay(name, flavour))
    for name, doc in prefabs().items():
        write(os.path.join(ROOT, "prefabs", name + ".json"), doc)


if __name__ == "__main__":
    main()
