"""Building blocks of scene files: objects with ids, rect transforms, labels, buttons, shapes, colliders."""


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


def placed(ids, prefab, name, position, active=True, rotation=None, components=None):
    """A copy of a prefab placed in a scene: only its name, place and what differs are written."""
    o = {"id": ids.take(), "name": name, "prefab": prefab}
    if not active:
        o["active"] = False
    o["position"] = list(position)
    if rotation is not None:
        o["rotation"] = list(rotation)
    if components:
        o["components"] = components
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



def box_collider(center, size):
    return {"type": "BoxCollider", "center": list(center), "size": list(size)}


# Layers the game's logic tests by number: 8 the player, 13 soldiers and friendly characters,
# 0 the ground and buildings. Shots and sight lines leave out the shooter's own layer.
PLAYER_LAYER = 8
ENEMY_LAYER = 13
PLAYER_SHOTS = ~(1 << PLAYER_LAYER) & 0xFFFFFFFF
ENEMY_SHOTS = ~(1 << ENEMY_LAYER) & 0xFFFFFFFF


def mask(value):
    # Scene files hold ints: a 32-bit mask with the top bit set is a negative number.
    return value - (1 << 32) if value >= (1 << 31) else value


def filled(color, sprite="", amount=1.0):
    c = image(color, sprite, False)
    c.update({"imageType": "Filled", "fillAmount": amount})
    return c


def camera_component(sky=None):
    """The player's camera; `sky` gives the place's own sky and fog."""
    top, horizon, fog = ([0.2, 0.36, 0.62, 1], [0.74, 0.8, 0.86, 1], 0.006) if not sky else \
        (sky["top"], sky["horizon"], sky["fog"])
    return {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.1, "farClipPlane": 400,
            "backgroundColor": top, "horizonColor": horizon, "fogDensity": fog}
