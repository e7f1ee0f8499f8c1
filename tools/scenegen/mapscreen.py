"""The arcade map screen, one panel of the lobby: seven maps in a scrolling list on the left,
the chosen map's 24 levels on the right, the locked map's warning, PLAY and BACK.

The LevelSelection component on the panel finds its level buttons by child order, so every
child of a map's level list is a level button, and each level button's children sit where
the component looks: "StarImage" (the lock) and "hover" (the highlight) by name, and on the
first map child 1 (a video badge) and child 3 (the line saying what opens the level).
A map button's child 1 is its lock: it covers the button, so a press on a locked map lands
on the lock, which shows that map's rule (WarningMsg); once the map opens the lock goes and
the press reaches the map button itself.

A map's row gives each of its lines a place of its own, top to bottom: the place's name, its
map number, the rule that opens it and the count-down, so a locked map reads at a glance.
The coin balance is the lobby's own, at the top right above the frame: the screen writes the
same number into it rather than showing a second one.
"""
import json
import os

from .parts import image, label, obj, rect, text

MAPS = 7
LEVELS = 24
COLUMNS = 6
ROW = 200  # a map's row in the scrolling list: name, number, rule, count-down
ROW_STEP = ROW + 10

LEVELS_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "levels", "maps")

FRAME = (0.55, 0.62, 0.72, 1)
BODY = (0.07, 0.09, 0.12, 0.96)
BUTTON = (0.15, 0.35, 0.6, 1)
SHADE = (0.04, 0.05, 0.07, 0.55)  # over a locked item: it reads greyed out
GOLD = (1, 0.82, 0.3, 1)
CLICK = 0  # SoundManager.PlaySound: the button click


def place_names():
    names = []
    for number in range(MAPS):
        with open(os.path.join(LEVELS_DIR, "map%d.json" % number)) as f:
            names.append(json.load(f)["name"])
    return names


def call(target, method, arg=None):
    c = {"target": target, "methodName": method, "mode": "Void"}
    if arg is not None:
        c.update({"mode": "Int", "intArgument": arg})
    return c


def clicks(hub, *calls, interactable=True):
    on_click = list(calls)
    if hub.get("sound") is not None:
        on_click.append({"target": hub["sound"], "methodName": "PlaySound", "mode": "Int", "intArgument": CLICK})
    b = {"type": "Button", "onClick": on_click}
    if not interactable:
        b["interactable"] = False
    return b


def icon(ids, name, sprite, anchor, size, pos=(0, 0), color=(1, 1, 1, 1), active=True):
    return obj(ids, name, [rect(anchor, size, pos), image(color, sprite, False)], active=active)


def shade(ids, name, children=None, active=True, raycast=False):
    return obj(ids, name, [rect(stretch=True), image(SHADE, "", raycast)], children, active=active)


def frame(ids, name, anchor, size, children):
    """A border a little larger than the dark body it holds."""
    w, h = size
    body = obj(ids, "Body", [rect((0.5, 0.5), (w - 16, h - 16)), image(BODY, "", True)], children)
    return obj(ids, name, [rect(anchor, size), image(FRAME, "", True)], [body])


def timer_row(ids, name):
    """"UNLOCKS IN" and the count-down the screen writes, the row's bottom line; returns (row,
    the timer's id)."""
    # Wide enough for the two-day form, "01d-23h:59m:58s:501ms", on one line.
    clock = obj(ids, name, [rect((1, 0.5), (330, 40), (-165, 0)), text("", 22, GOLD)])
    row = obj(ids, "Countdown", [rect((0.5, 0), (480, 40), (0, 34))],
              [label(ids, "UnlocksIn", "UNLOCKS IN", (0, 0.5), (150, 40), (75, 0), font=22), clock])
    return row, clock["id"]


def map_button(ids, hub, screen, number, place, names, timers):
    """Map `number`: caption, lock (child 1), highlight, glow. Returns (button, hover, glow)."""
    # The lock sits in the top corner the chosen map's tick uses: a locked map is never chosen.
    lock_children = [icon(ids, "LockIcon", "lock", (1, 1), (44, 44), (-34, -38))]
    rule = {1: "WIN LEVEL 1 OF " + names[0].upper(),
            2: "WIN LEVEL 1 OF " + names[1].upper(),
            3: "WIN ALL OF " + names[2].upper(),
            4: "WIN ALL OF " + names[3].upper(),
            5: "OPENS TWO DAYS AFTER YOUR FIRST GAME",
            6: "OPENS TWO DAYS AFTER YOUR FIRST GAME"}.get(number)
    if rule:
        lock_children.append(label(ids, "Rule", rule, (0.5, 1), (480, 32), (0, -116), font=20))
    timer_field = {2: "timertxt", 3: "timertxt1", 4: "timertxt4", 5: "timertxt2", 6: "timertxt3"}.get(number)
    if timer_field:
        row, timer_id = timer_row(ids, "Timer")
        lock_children.append(row)
        timers[timer_field] = timer_id
    # The number hangs under the name inside the caption, so the lock's shade greys both.
    caption = label(ids, "Caption", place.upper(), (0.5, 1), (400, 46), (0, -38), font=32)
    caption["children"] = [label(ids, "Number", "MAP %d" % (number + 1), (0.5, 0), (400, 30), (0, -16), font=22)]
    lock = obj(ids, "Lock", [rect(stretch=True), image(SHADE, "", True),
                             clicks(hub, call(screen, "WarningMsg", number + 1))], lock_children)
    hover = icon(ids, "Hover", "tick", (1, 1), (48, 48), (-34, -38), color=GOLD, active=False)
    glow = obj(ids, "Glow", [rect((0, 0.5), (12, ROW - 10), (6, 0)), image((0.3, 0.85, 1, 1), "", False)],
               active=False)
    button = obj(ids, "Map%d" % (number + 1),
                 [rect((0.5, 1), (500, ROW), (0, -(5 + ROW / 2) - ROW_STEP * number)), image(BUTTON, "", True),
                  clicks(hub, call(screen, "SelectMission", number), call(screen, "MapSelection", number),
                         interactable=False)],
                 [caption, lock, hover, glow])
    return button, hover, glow


def level_button(ids, hub, screen, number, level):
    col, row = level % COLUMNS, level // COLUMNS
    pos = ((col - (COLUMNS - 1) / 2) * 175, (1.5 - row) * 150)
    # A locked level keeps its number in sight, greyed by the shade, with a small lock in the
    # top left corner (the top right is the video badge's) and what opens it underneath.
    caption = label(ids, "Caption", str(level + 1), (0.5, 0.58), (140, 70), font=48)
    lock_icon = icon(ids, "LockIcon", "lock", (0, 1), (30, 30), (21, -21))
    opens = "WIN %d" % level if level else ""
    hover = icon(ids, "hover", "ring", (0.5, 0.5), (170, 150), color=GOLD, active=False)
    if number == 0:
        children = [caption,
                    icon(ids, "VideoBadge", "video", (1, 1), (30, 30), (-21, -21), active=False),
                    shade(ids, "StarImage", [lock_icon]),
                    label(ids, "Opens", opens, (0.5, 0.16), (140, 30), font=20),
                    hover]
    else:
        children = [caption,
                    shade(ids, "StarImage", [lock_icon, label(ids, "Opens", opens, (0.5, 0.16), (140, 30), font=20)]),
                    hover]
    return obj(ids, "Level%d" % (level + 1),
               [rect((0.5, 0.5), (150, 130), pos), image(BUTTON, "", True),
                clicks(hub, call(screen, "LoadLevel", level), interactable=False),
                {"type": "PulseScale", "scale": 1.08, "period": 0.45, "enabled": False}],
               children)


def map_panel(ids, hub):
    """The arcade map screen (lobby panel 2), inactive until the lobby opens it."""
    names = place_names()
    screen = ids.take()  # the panel itself carries LevelSelection

    timers = {}
    maps, hovers, glows = [], [], []
    for number in range(MAPS):
        button, hover, glow = map_button(ids, hub, screen, number, names[number], names, timers)
        maps.append(button)
        hovers.append(hover["id"])
        glows.append(glow["id"])
    content_h = ROW_STEP * MAPS + 10
    content = obj(ids, "Content", [rect((0.5, 1), (520, content_h), (0, -content_h / 2))], maps)
    # The frame stops short of the lobby's coin balance above it and of the tip line below.
    # In the body (1844 x 874): the list from 110 to 850 up the left, BACK under it; the
    # level grid from 140 to 720 centred in the room right of the list, PLAY under its right
    # end with the (upright) hand tapping it from below.
    map_list = obj(ids, "MapList", [rect((0.17, 0), (540, 740), (0, 480)), image((0, 0, 0, 0.25), "", True),
                                    {"type": "ScrollRect", "content": content["id"], "verticalNormalizedPosition": 1}],
                   [content])

    holders = []
    for number in range(MAPS):
        holders.append(obj(ids, "Levels%d" % (number + 1), [rect((0.658, 0), (1080, 600), (0, 430))],
                           [level_button(ids, hub, screen, number, level) for level in range(LEVELS)],
                           active=number == 0))

    title = label(ids, "Title", "ARCADE", (0.5, 1), (600, 90), (0, -55), font=64)
    levels_title = label(ids, "LevelsTitle", "LEVELS", (0.658, 0), (400, 50), (0, 758), font=36)
    top = [title, levels_title]
    if hub.get("earning_text") is not None:
        earning = hub["earning_text"]
    else:  # on its own, without the lobby's balance, the screen shows one of its own
        coins_text = obj(ids, "Balance", [rect((0.6, 0.5), (220, 60)), text("0", 40, GOLD)])
        top.append(obj(ids, "Coins", [rect((1, 1), (320, 80), (-180, -55))],
                       [icon(ids, "CoinsIcon", "coins", (0.15, 0.5), (64, 64), color=GOLD), coins_text]))
        earning = coins_text["id"]

    play = obj(ids, "PlayBtn", [rect((0.854, 0), (300, 90), (0, 85)), image((0.2, 0.6, 0.25, 1), "", True),
                                clicks(hub, call(screen, "Play"))],
               [label(ids, "Caption", "PLAY", (0.5, 0.5), (300, 90), font=48)], active=False)
    hand = icon(ids, "hand", "hand", (0.854, 0), (90, 90), (100, 45), active=False)
    back = obj(ids, "Back", [rect((0.08, 0), (240, 80), (0, 55)), image(BUTTON, "", True),
                             clicks(hub, call(screen, "BackButton"))],
               [label(ids, "Caption", "BACK", (0.5, 0.5), (240, 80), font=36)])

    warning_id = ids.take()
    warning_text = obj(ids, "WarningText", [rect((0.5, 0.62), (820, 160)), text("", 34)])
    ok = obj(ids, "OK", [rect((0.5, 0.2), (220, 80)), image(BUTTON, "", True),
                         clicks(hub, {"target": warning_id, "methodName": "SetActive", "mode": "Bool",
                                      "boolArgument": False})],
             [label(ids, "Caption", "OK", (0.5, 0.5), (220, 80), font=36)])
    warning_body = frame(ids, "Box", (0.5, 0.5), (900, 360),
                         [icon(ids, "LockIcon", "lock", (0.5, 0.9), (56, 56)), warning_text, ok])
    warning = {"id": warning_id, "name": "WarningObj", "active": False,
               "components": [rect(stretch=True), image((0, 0, 0, 0.5), "", True)]
               + [{"type": "BackKey", "button": ok["id"]}],
               "children": [warning_body]}
    fog = obj(ids, "Fog", [rect(stretch=True), image((0.6, 0.62, 0.66, 0.35), "", True)], active=False)

    component = {"type": "LevelSelection",
                 "MissionHolder": [m["id"] for m in maps], "MissionHover": hovers,
                 "LevelObjHolder": [h["id"] for h in holders], "Glow": glows,
                 "MissionScroller": map_list["id"], "WarningObj": warning_id, "WarningText": warning_text["id"],
                 "PlayBtn": play["id"], "hand": hand["id"], "fog": fog["id"], "EarningText": earning}
    if hub.get("loading") is not None:
        component["loading"] = hub["loading"]
    component.update(timers)

    body = frame(ids, "Frame", (0.5, 517 / 1080), (1860, 890), top + [map_list] + holders + [play, hand, back])
    components = [rect(stretch=True), component]
    components.append({"type": "BackKey", "button": back["id"]})
    return {"id": screen, "name": "ArcadeMaps", "active": False, "components": components,
            "children": [body, warning, fog]}


def check(panel):
    """What LevelSelection counts on; returns the problems found (none: an empty list)."""
    problems = []
    by_id = {}

    def walk(o, parent):
        if o["id"] in by_id:
            problems.append("id %d used twice" % o["id"])
        by_id[o["id"]] = (o, parent)
        for c in o.get("children", []):
            walk(c, o)

    walk(panel, None)
    screen = next(c for c in panel["components"] if c["type"] == "LevelSelection")

    def comp(o, kind):
        return next((c for c in o["components"] if c["type"] == kind), None)

    def calls(o):
        b = comp(o, "Button")
        return [(c["methodName"], c.get("intArgument")) for c in b["onClick"]] if b else []

    for field in ("MissionHolder", "MissionHover", "LevelObjHolder", "Glow"):
        if len(screen[field]) != MAPS:
            problems.append("%s has %d entries, not %d" % (field, len(screen[field]), MAPS))
    for field, value in screen.items():
        for ref in value if isinstance(value, list) else [value]:
            # The loading screen and the coin balance may be the lobby's.
            if isinstance(ref, int) and field not in ("loading", "EarningText") and ref not in by_id:
                problems.append("%s names object %d, which is not in the panel" % (field, ref))
    for number, ref in enumerate(screen["MissionHolder"]):
        button = by_id[ref][0]
        if ("SelectMission", number) not in calls(button) or ("MapSelection", number) not in calls(button):
            problems.append("map %d's button does not choose map %d" % (number, number))
        lock = button["children"][1]
        if ("WarningMsg", number + 1) not in calls(lock):
            problems.append("map %d's lock (child 1) does not show its warning" % number)
    for number, ref in enumerate(screen["LevelObjHolder"]):
        levels = by_id[ref][0]["children"]
        if len(levels) != LEVELS:
            problems.append("map %d has %d level buttons" % (number, len(levels)))
        for level, b in enumerate(levels):
            names = [c["name"] for c in b.get("children", [])]
            if ("LoadLevel", level) not in calls(b) or not comp(b, "PulseScale"):
                problems.append("map %d level %d: no LoadLevel(%d) or no pulse" % (number, level, level))
            if "StarImage" not in names or "hover" not in names:
                problems.append("map %d level %d lacks StarImage or hover: %s" % (number, level, names))
            if number == 0 and (len(names) < 4 or names[1] != "VideoBadge" or names[3] != "Opens"):
                problems.append("map 0 level %d: children 1 and 3 are %s" % (level, names[1:4]))
    for field in ("timertxt", "timertxt1", "timertxt4", "timertxt2", "timertxt3"):
        if field not in screen:
            problems.append("no %s" % field)
    for target in (c.get("button") for o, _ in by_id.values() for c in o["components"] if c["type"] == "BackKey"):
        if target not in by_id or not comp(by_id[target][0], "Button"):
            problems.append("a BackKey names %s, which is no button of the panel" % target)
    return problems
