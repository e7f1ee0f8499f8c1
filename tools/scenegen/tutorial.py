"""The tutorial scene: the shared rig with the player's own HUD and the touch controls, a field with a
walk-to marker, two barrels and a finish, and the tutorial's hints on the canvas. There is no mission
controller: the tutorial runs the scene and goes back to the lobby."""
from .parts import PLAYER_LAYER, Ids, image, label, obj, placed, rect, shape
from .place import build_scenery
from .rig import arm_player, build_player_hud, build_rig, build_touch_layer

YELLOW = (1, 0.85, 0.2, 1)
GREEN = (0.3, 0.85, 0.35, 1)
PANEL = (0, 0, 0, 0.6)

# The highlight of each on-screen control, in the order the tutorial addresses them: the fire
# button, the look pad (the right half of the screen), the stick, aim, run, jump, the grenade
# button. Each sits where rig.build_touch_layer puts its control.
HIGHLIGHTS = [
    ("FireHighlight", (0.78, 0.22), (250, 250)),
    ("LookPadHighlight", None, None),
    ("StickHighlight", (0.12, 0.25), (300, 300)),
    ("AimHighlight", (0.70, 0.40), (180, 180)),
    ("RunHighlight", (0.85, 0.45), (170, 170)),
    ("JumpHighlight", (0.85, 0.62), (180, 180)),
    ("GrenadeHighlight", (0.9, 0.17), (170, 170)),
]

STEPS = ["Look around", "Walk to the marker", "Shoot the barrel", "Throw a grenade", "Run to the finish"]


def hint(ids, name, value, y, font=56, active=False):
    return label(ids, name, value, (0.5, y), (1500, 80), font=font, active=active)


def highlight(ids, name, anchor, size):
    if anchor is None:
        # The look pad is the right half of the screen: a faint wash over it.
        return obj(ids, name, [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0],
                                "anchoredPosition3D": [0, 0, 0]}, image((1, 0.85, 0.2, 0.12), "", False)], active=False)
    return obj(ids, name, [rect(anchor, size), image(YELLOW, "ring", False)], active=False)


def build_hints(ids):
    """The hints on the canvas, named as the tutorial's fields; returns (the layer, the control highlights,
    the fields). The highlights go with the touch controls, shown only where those are."""
    f = {}
    f["Swipetxt1"] = hint(ids, "Swipetxt1", "Swipe to look around", 0.8)
    f["Swipetxt2"] = hint(ids, "Swipetxt2", "Drag a finger over the right half of the screen, or move the mouse", 0.73,
                          font=34)
    f["swpB"] = obj(ids, "swpB", [rect((0.75, 0.55), (520, 90)), image((0, 0, 0, 0.35), "", False)],
                    [label(ids, "Arrows", "<<   SWIPE   >>", (0.5, 0.5), (520, 90), font=44)], active=False)
    f["Hand"] = obj(ids, "Hand", [rect((0.75, 0.42), (130, 130)), image((1, 1, 1, 0.9), "hand", False)], active=False)
    f["joy"] = hint(ids, "joy", "Walk to the marker", 0.8)
    f["joy1"] = hint(ids, "joy1", "Push the stick on the left, or hold W", 0.73, font=34)
    f["fire"] = hint(ids, "fire", "Shoot the barrel", 0.8)
    f["fire1"] = hint(ids, "fire1", "Aim at it and tap FIRE, or click", 0.73, font=34)
    f["bomb"] = hint(ids, "bomb", "Throw a grenade at the barrel", 0.8)
    f["bomb1"] = hint(ids, "bomb1", "Aim a little above it and tap NADE, or press G", 0.73, font=34)
    f["Runfast"] = hint(ids, "Runfast", "Run to the finish", 0.8)
    f["runfas"] = hint(ids, "runfas", "Hold RUN while you walk, or hold Shift", 0.73, font=34)
    # The objective panel: the five steps, each with its check mark.
    rows = []
    for i, step in enumerate(STEPS):
        y = 0.82 - i * 0.16
        f["TICK%d" % (i + 1)] = obj(ids, "TICK%d" % (i + 1), [rect((0.12, y), (56, 56)), image(GREEN, "tick", False)],
                                    active=False)
        rows += [f["TICK%d" % (i + 1)], label(ids, "Step%d" % (i + 1), step, (0.58, y), (560, 60), font=34)]
    # Clear of the first-aid button above it and of the crosshair.
    f["Obj"] = obj(ids, "Obj", [rect((0.3, 0.42), (600, 380)), image(PANEL, "", False)], rows, active=False)
    f["Suces"] = obj(ids, "Suces", [rect((0.5, 0.9), (700, 110)), image((0.12, 0.5, 0.2, 0.9), "", False)],
                     [label(ids, "Title", "WELL DONE!", (0.5, 0.5), (700, 100), font=60)], active=False)
    f["comp"] = obj(ids, "comp", [rect(stretch=True), image((0, 0, 0, 0.75), "", False)],
                    [label(ids, "Title", "Tutorial complete!", (0.5, 0.6), (1400, 140), font=90),
                     label(ids, "Next", "Back to the lobby in a moment...", (0.5, 0.42), (1400, 70), font=40)],
                    active=False)
    buttons = [highlight(ids, name, anchor, size) for name, anchor, size in HIGHLIGHTS]
    layer = obj(ids, "TutorialHints", [rect(stretch=True)],
                [f[k] for k in ("Swipetxt1", "Swipetxt2", "swpB", "Hand", "joy", "joy1", "fire", "fire1",
                                          "bomb", "bomb1", "Runfast", "runfas", "Obj", "Suces", "comp")])
    fields = {k: v["id"] for k, v in f.items() if not k.startswith("Step")}
    fields["buttons"] = [b["id"] for b in buttons]
    return layer, buttons, fields


def marker(ids, name, at, colour, trigger_name, role):
    """A marker on the ground, shown on the minimap while its step is open, with the tutorial's trigger
    under it: the trigger wakes with its marker, and goes with it."""
    x, z = at
    trigger = obj(ids, trigger_name, [
        # Clear of the ground, which would otherwise touch it the moment it wakes.
        {"type": "BoxCollider", "center": [0, 1.6, 0], "size": [3, 3, 3], "isTrigger": True},
        # Moved by nothing, but a trigger pairs only with a side that moves or may move.
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        dict({"type": "Tutorial"}, **role)])
    return obj(ids, name, [{"type": "MinimapMarker", "icon": "objective", "color": list(colour)},
                           shape("Cylinder", colour, (0, 0.03, 0), (3, 0.03, 3)),
                           shape("Cylinder", colour, (0, 2, 0), (0.15, 2, 0.15))],
               [trigger], active=False, position=(x, 0, z)), trigger


def build_tutorial(levels):
    t = levels["tutorial"]
    ids = Ids()
    objects = []

    effects = obj(ids, "FPSEffects", [])
    rig, player, camera, main_camera, weapon, grenade_hand = build_rig(ids, effects)
    x, z = t["player"]
    rig["position"] = [x, 0, z]
    # What the tutorial's markers feel: a trigger of the player's size, tagged as the tutorial
    # expects; the player's own collider keeps the tag "Player" everyone finds it by.
    player.setdefault("children", []).append(
        obj(ids, "TutorialBody", [{"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.4, "height": 1.8,
                                   "direction": 1, "isTrigger": True}], tag="new", layer=PLAYER_LAYER))
    objects.append(rig)

    walk, walk_trigger = marker(ids, "WalkMarker", t["walkMarker"], YELLOW, "WalkTrigger", {"joystick": True})
    finish, finish_trigger = marker(ids, "FinishMarker", t["finish"], GREEN, "FinishTrigger", {"Success": True})
    sx, sz = t["shootBarrel"]
    shoot = placed(ids, "Barrel", "ShootBarrel", (sx, 0, sz), active=False)
    gx, gz = t["grenadeBarrel"]
    grenade_target = obj(ids, "GrenadeTarget", [shape("Cylinder", YELLOW, (0, 0.03, 0), (2.4, 0.03, 2.4))],
                         [placed(ids, "Barrel", "GrenadeBarrel", (0, 0, 0))], active=False, position=(gx, 0, gz))
    objects += [walk, finish, shoot, grenade_target]

    # The player's own HUD without the mission's: no clock, counters, panels or air support.
    crosshair = obj(ids, "Crosshair", [rect((0.5, 0.5), (48, 48)), image((1, 1, 1, 0.8), "crosshair", False)])
    player_hud, player_panels, pr = build_player_hud(ids, None, player["id"])
    arm_player(player, weapon, pr, crosshair)
    mission_only = {pr[k]["id"] for k in ("ASbtn", "ReloadBackgroud", "Reloadforeground", "ReloadGunPanel")}
    hud = obj(ids, "HUD", [rect(stretch=True)], [crosshair] + [o for o in player_hud if o["id"] not in mission_only])
    touch = build_touch_layer(ids)
    hints, highlights, fields = build_hints(ids)
    touch["children"] += highlights
    panels = [p for p in player_panels if p["id"] not in mission_only]
    canvas = obj(ids, "Canvas",
                 [{"type": "Canvas", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
                   "matchWidthOrHeight": 0.5}, rect(stretch=True)],
                 [hud, touch, hints] + panels + [pr["levelLoadFadeObj"]])
    objects.append(canvas)
    objects.append(build_scenery(ids, t["place"]))

    fields.update({"fx1": walk["id"], "runfx": finish["id"], "barrelfire": shoot["id"],
                   "bombobg": grenade_target["id"]})
    # Every copy knows every hint: whichever is registered when a step comes, it finds them.
    for trigger in (walk_trigger, finish_trigger):
        trigger["components"][-1].update(fields)
    # Woken last of the copies awake at the start, so it is the registered one until a marker wakes.
    objects.append(obj(ids, "Tutorial", [dict({"type": "Tutorial", "Swipe": True}, **fields)]))
    return {"objects": objects}
