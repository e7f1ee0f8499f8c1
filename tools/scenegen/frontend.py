"""The scenes outside a level: the start-up splash, the lobby and the engine's demo."""
import importlib
import importlib.util

from .actors import crate_object, jeep
from .menuparts import (BUTTON, BUTTON_DANGER, back_button, call, coin_balance, frame, icon, icon_button, int_arg,
                        lock_overlay, object_arg, placeholder_panel, small_button, string_arg, title)
from .parts import Ids, camera_component, filled, image, label, obj, rect, shape
from .trailer import figure

# The gameplay scenes the lobby names, by the fields the level screens read. They must agree
# with game/shared/LevelCatalogue (a test holds them together).
MISSION_SCENES = {"Mission1": "square rounder env", "Mission2": "3 envirment new lightning",
                  "Mission3": "3 envirment new lightning", "Mission4": "square rounder env",
                  "Mission5": "GameScene Old", "Mission6": "square rounder env"}

PANEL_TITLES = ["the main menu", "the mode choice", "the arcade map screen", "the weapon shop", "the settings",
                "the key bindings", "the exit question", "the credits", "the campaign list"]
CAMPAIGN_LEVELS = 15
FREE_COINS = 150

CANVAS = {"type": "Canvas", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080]}


def build_start():
    ids = Ids()
    return {"objects": [
        obj(ids, "Splash", [{"type": "Splash"}]),
        obj(ids, "Canvas", [dict(CANVAS), rect(stretch=True)],
            [obj(ids, "Logo", [rect((0.5, 0.5), (800, 300)), image((0.12, 0.14, 0.18, 1), "company_logo", False)],
                 [label(ids, "Name", "STRIKEHOUND", (0.5, 0.58), (760, 120), font=96),
                  label(ids, "Studio", "a small studio", (0.5, 0.3), (760, 60), font=36)])]),
    ]}


def with_id(o, object_id):
    o["id"] = object_id
    return o


def back_key(panel, button_id):
    # The back key ("Cancel": Escape, a pad's B, a phone's back) clicks the top-most panel's button.
    panel["components"].append({"type": "BackKey", "button": button_id})
    return panel


def find_back(o, names=("Back", "No", "Close", "Cancel")):
    """The id of a panel's own back button, searched by name through its children."""
    if o.get("name") in names and any(c.get("type") == "Button" for c in o.get("components", [])):
        return o["id"]
    for child in o.get("children", []):
        found = find_back(child, names)
        if found:
            return found
    return None


# --- the 3D backdrop --------------------------------------------------------------------------

def build_backdrop(ids):
    """A small camp behind the menu: a jeep a soldier climbs into and out of again (the clip
    "RobotIntocar"), two more on guard, crates, sandbags and a fire. The camera moves from one
    corner of it to the next."""
    anim = ids.take()
    driver = figure(ids, "Driver", (2.4, 0, -0.4))
    driver["components"].append({
        "type": "ClipKeys", "animation": anim, "clipName": "RobotIntocar",
        "keys": [{"time": 0, "position": [2.4, 0, -0.4], "rotation": [0, 270, 0]},
                 {"time": 0.8, "position": [1.5, 0, -0.4], "rotation": [0, 270, 0]},
                 {"time": 1.3, "position": [1.15, 0.55, -0.4], "rotation": [0, 300, 0]},
                 {"time": 2.0, "position": [0.45, 0.55, -0.3], "rotation": [0, 0, 0]}]})
    car = obj(ids, "Jeep", jeep())
    scene_clip = with_id(obj(ids, "RobotIntocar", [
        {"type": "Animation", "playAutomatically": False,
         "clips": [{"name": "RobotIntocar", "length": 2.0, "speed": 1, "wrapMode": "Once"}]},
        {"type": "MainMenuAnimation"}], [car, driver], position=(0, 0, 0)), anim)
    guards = [figure(ids, "Guard1", (-1.2, 0, -3.6)), figure(ids, "Guard2", (4.6, 0, 4.5))]
    guards[0]["rotation"] = [0, 150, 0]
    guards[1]["rotation"] = [0, 210, 0]
    crates = []
    for i, (x, y, z, turn) in enumerate(((4.5, 0, -3.0, 10), (5.8, 0, -2.6, 35), (5.1, 1.2, -2.8, 20),
                                         (-4.5, 0, 3.5, 5))):
        # Drawn only: nothing walks or shoots in the camp, so it needs no colliders.
        c = crate_object(ids, "Crate%d" % i)
        c["components"] = [k for k in c["components"] if k["type"] == "ShapeRenderer"]
        c["position"] = [x, y, z]
        c["rotation"] = [0, turn, 0]
        crates.append(c)
    sandbags = obj(ids, "Sandbags", [shape("Box", (0.55, 0.5, 0.36, 1), (x, y, 0), (0.76, 0.3, 0.5))
                                     for y, xs in ((0.15, (-1.6, -0.8, 0, 0.8, 1.6)), (0.45, (-1.2, -0.4, 0.4, 1.2)))
                                     for x in xs], position=(0, 0, 5.5))
    drum = obj(ids, "Drum", [shape("Cylinder", (0.3, 0.36, 0.24, 1), (0, 0.55, 0), (0.7, 0.55, 0.7))],
               position=(3.2, 0, 2.6))
    pole = obj(ids, "FlagPole", [shape("Cylinder", (0.7, 0.7, 0.7, 1), (0, 2.5, 0), (0.08, 2.5, 0.08)),
                                 shape("Box", (0.62, 0.12, 0.1, 1), (0.6, 4.4, 0), (1.2, 0.7, 0.04))],
               position=(-4.5, 0, 6.5))
    fire = obj(ids, "CampFire", [shape("Sphere", (1, 0.45, 0.1, 0.9), (0, 0.3, 0), (0.6, 0.5, 0.6)),
                                 shape("Sphere", (1, 0.85, 0.3, 0.8), (0, 0.55, 0), (0.3, 0.5, 0.3)),
                                 {"type": "IdTween", "id": "flame", "kind": "pulse", "amount": 0.25, "seconds": 0.7,
                                  "loops": -1, "playOnEnable": True}],
               active=False, position=(-1.0, 0, 2.5))
    fog = obj(ids, "Fog", [shape("Sphere", (0.75, 0.75, 0.78, 0.35), (x, 1.2, z), (4, 2.5, 4))
                           for x, z in ((-3, 0), (0, 3), (3, 1), (1, -3))], active=False)
    ground = obj(ids, "Ground", [shape("Plane", (0.44, 0.5, 0.32, 1), size=(8, 1, 8))])
    sun = obj(ids, "Sun", [{"type": "Light", "color": [1, 0.93, 0.8, 1], "intensity": 1.1,
                            "ambientColor": [0.36, 0.4, 0.46, 1]}], rotation=(50, -30, 0))
    # Where the camera looks: each target's yaw says from which side, and each stands 3 m to
    # the left of what it shows, so the jeep, the fire and the crates come out to the right of
    # the menu's panel rather than behind it.
    targets = [obj(ids, "ViewJeep", [], position=(-0.9, 1.0, 2.6), rotation=(0, 60, 0)),
               obj(ids, "ViewCamp", [], position=(1.3, 1.0, 1.0), rotation=(0, 200, 0)),
               obj(ids, "ViewCrates", [], position=(2.5, 1.0, -4.4), rotation=(0, 320, 0))]
    camera = obj(ids, "MenuCamera", [
        camera_component({"top": [0.24, 0.4, 0.66, 1], "horizon": [0.82, 0.76, 0.66, 1], "fog": 0.01}),
        {"type": "SmoothFollowMainMenu", "target": [t["id"] for t in targets], "distance": 9, "height": 3.2,
         "heightDamping": 2, "rotationDamping": 1.5, "targetSwitchTime": 6}],
        tag="MainCamera", position=(-8.7, 4.2, -1.9), rotation=(18, 60, 0))
    camp = obj(ids, "Backdrop", [], [ground, sun, scene_clip] + guards + crates + [sandbags, drum, pole, fire, fog]
               + targets)
    return camp, camera, fog["id"], fire["id"]


# --- the panels -------------------------------------------------------------------------------

def main_panel(ids, panel_id, menu, panels, loader):
    """Panel 0: the big buttons down the left, over the camp."""
    size = (700, 940)
    rows = [("Play", "PLAY", "play", "PlaySelection", None, None),
            ("Shop", "SHOP", "gun", "EnableMenu", object_arg(panels[3]), None),
            ("Garage", "GARAGE", "jeep", "LoadScene", string_arg("Garage"), loader),
            ("Settings", "SETTINGS", "gear", "EnableMenu", object_arg(panels[4]), None),
            ("FreeCoins", "FREE COINS", "video", "FreeCash", int_arg(FREE_COINS), None),
            ("Tutorial", "TUTORIAL", "flag", "LoadScene", string_arg("Tutorial"), loader),
            ("Credits", "CREDITS", "info", "EnableMenu", object_arg(panels[7]), None),
            ("Exit", "EXIT", "exit", "OnClickExit", None, None)]
    buttons = {}
    children = [title(ids, "STRIKEHOUND", size[0])]
    for i, (name, caption, sprite, method, arg, target) in enumerate(rows):
        b = icon_button(ids, name, caption, sprite, (0.5, 1), target or menu, method, arg, size=(560, 82),
                        pos=(0, -140 - i * 88), color=BUTTON_DANGER if name == "Exit" else BUTTON)
        buttons[name] = b
        children.append(b)
    pulse = {"type": "IdTween", "kind": "pulse", "amount": 0.06, "seconds": 1.2, "loops": 2}
    smalls = [small_button(ids, "Privacy", "info", (0.5, 0), menu, "PrivacyPolicyShowPanel", pos=(-150, 60),
                           components=[dict(pulse, id="Play05")]),
              small_button(ids, "RateUs", "star", (0.5, 0), menu, "_RateUs", pos=(0, 60),
                           components=[dict(pulse, id="Play03")]),
              small_button(ids, "MoreApps", "grid", (0.5, 0), menu, "_MoreApps", pos=(150, 60),
                           components=[dict(pulse, id="Play04")])]
    buttons["Shop"]["components"].append(dict(pulse, id="Play02"))
    panel = with_id(frame(ids, "MainPanel", (0, 0.5), size, children + smalls, active=True), panel_id)
    panel["components"][0]["anchoredPosition3D"] = [size[0] / 2 + 40, 0, 0]
    back_key(panel, buttons["Exit"]["id"])
    # The lobby brings the ad controllers in if the start screen has not, shows MAX's banner
    # and keeps AdMob's bottom-right banner up while it is open.
    panel["components"] += [{"type": "MainMenuadloader"}, {"type": "Banner1"}]
    return panel, buttons, {s["name"]: s["id"] for s in smalls}


MODES = [  # name, caption, icon, the menu's field, its lock, unlock method, what a tap does
    ("Campaign", "CAMPAIGN", "flag", None, None, None),
    ("Survival", "SURVIVAL", "shield", "SurvivalModeB", "SurvivalModeLock", "Watchvideo_Survival"),
    ("Arcade", "ARCADE", "pin", "arcadeMode", "arcadeModeLock", "Watchvideo_ArcadeMode"),
    ("Sniper", "SNIPER", "scope", "mode4", "m4", "Watchvideo_Mode4"),
    ("Bomb", "BOMB", "bomb", "mode5", "m5", "Watchvideo_Mode5"),
    ("Squad", "SQUAD", "squad", "mode6", "m6", "Watchvideo_Mode6"),
]


def mode_panel(ids, panel_id, menu, panels, campaign_list, loader):
    """Panel 1: the six ways to play, five of them behind a video until unlocked."""
    size = (1500, 820)
    fields = {}
    tiles = []
    tile = (440, 200)
    for i, (name, caption, sprite, field, lock_field, unlock) in enumerate(MODES):
        col, row = i % 3, i // 3
        pos = ((col - 1) * 470, 120 - row * 240)
        if name == "Campaign":
            target, method, arg, calls = menu, "EnableMenu", object_arg(panels[8]), []
        elif name == "Survival":
            # The campaign list owns survival's start: open it, then start there.
            target, method, arg, calls = menu, "EnableMenu", object_arg(panels[8]), [
                call(campaign_list, "PlayInSurvivalMode")]
        elif name == "Arcade":
            target, method, arg, calls = menu, "EnableMenu", object_arg(panels[2]), []
        else:
            target, method, arg, calls = loader, "LoadScene", string_arg("ModeMenu"), []
        b = icon_button(ids, name, caption, sprite, (0.5, 0.5), target, method, arg, size=tile, pos=pos, calls=calls,
                        font=44, interactable=lock_field is None)
        if lock_field:
            lock = lock_overlay(ids, tile, "WATCH A VIDEO TO UNLOCK", menu, unlock)
            b["children"].append(lock)
            fields[field] = b["id"]
            fields[lock_field] = lock["id"]
        tiles.append(b)
    back = back_button(ids, menu, "EnableMenu", object_arg(panels[0]))
    panel = with_id(frame(ids, "ModePanel", (0.5, 0.47), size, [title(ids, "CHOOSE A MODE", size[0])] + tiles + [back]),
                    panel_id)
    back_key(panel, back["id"])
    return panel, fields


def exit_panel(ids, panel_id, menu, panels):
    # Large enough to count as a panel on its own (a quarter of the screen), so the window
    # lets the cursor go to answer it.
    size = (1100, 560)
    yes = icon_button(ids, "Yes", "YES", "exit", (0.5, 0.3), menu, "YesQuit", size=(300, 90), pos=(-180, 0),
                      color=BUTTON_DANGER)
    no = icon_button(ids, "No", "NO", "back", (0.5, 0.3), menu, "EnableMenu", object_arg(panels[0]), size=(300, 90),
                     pos=(180, 0))
    panel = with_id(frame(ids, "ExitPanel", (0.5, 0.5), size,
                          [title(ids, "LEAVE THE GAME?", size[0]),
                           label(ids, "Question", "Your progress is saved.", (0.5, 0.58), (800, 60), font=36), yes, no]),
                    panel_id)
    back_key(panel, no["id"])
    return panel


CREDITS = ["STRIKEHOUND - made by a small studio",
           "Type: DejaVu Sans (DejaVu fonts licence)",
           "Sounds: synthesised for the game with SoX and eSpeak NG",
           "Window, sound and text: SDL2, SDL2_mixer, SDL2_ttf",
           "Physics: Bullet  -  Navigation: Recast & Detour",
           "Saved games: SQLite  -  Data: nlohmann/json  -  Maths: GLM"]


def credits_panel(ids, panel_id, menu, panels):
    size = (1300, 760)
    lines = [label(ids, "Line%d" % i, text, (0.5, 1), (1200, 56), pos=(0, -170 - i * 72), font=34)
             for i, text in enumerate(CREDITS)]
    back = back_button(ids, menu, "EnableMenu", object_arg(panels[0]))
    panel = with_id(frame(ids, "CreditsPanel", (0.5, 0.47), size, [title(ids, "CREDITS", size[0])] + lines + [back]),
                    panel_id)
    back_key(panel, back["id"])
    return panel


def campaign_panel(ids, panel_id, menu, panels, fog, loading):
    """Panel 8: the campaign levels in a row that scrolls, the play button, survival."""
    size = (1600, 820)
    me = panel_id
    cell, gap = (200, 240), 30
    buttons = []
    for i in range(CAMPAIGN_LEVELS):
        w, h = cell
        # Children by place: the highlight and the number, then the two lock pieces (2 and 3).
        children = [obj(ids, "ImagMissionsHover", [rect((0.5, 0.5), (w + 16, h + 16)),
                                                   image((1, 0.82, 0.2, 0.45), raycast=False)], active=False),
                    label(ids, "Number", str(i + 1), (0.5, 0.6), (w, 100), font=72),
                    obj(ids, "LockShade", [rect((0.5, 0.5), cell), image((0.2, 0.2, 0.2, 0.45), raycast=False)],
                        [icon(ids, "lock", (1, 1), (48, 48), (-34, -34), name="LockIcon")]),
                    obj(ids, "LockLine", [rect((0.5, 0.18), (w, 40)),
                                          {"type": "Text", "text": "WIN LEVEL %d" % i if i else "",
                                           "fontSize": 22, "color": [1, 1, 1, 1], "raycastTarget": False}])]
        b = obj(ids, "Level%d" % (i + 1), [rect((0, 0.5), cell, (gap + w / 2 + i * (w + gap), 0)),
                                           image((0.15, 0.35, 0.6, 1)),
                                           {"type": "Button", "interactable": False,
                                            "onClick": [call(me, "SelectLevel", int_arg(i))]}], children)
        buttons.append(b)
    width = gap + CAMPAIGN_LEVELS * (cell[0] + gap)
    content = obj(ids, "Content", [rect((0, 0.5), (width, cell[1] + 40), (width / 2, 0))], buttons)
    viewport = obj(ids, "Viewport", [rect((0.5, 0.5), (1480, cell[1] + 40)), image((0, 0, 0, 0.25), raycast=False)],
                   [content])
    scroller = obj(ids, "Scroller", [rect((0.5, 0.58), (1480, cell[1] + 40)),
                                     {"type": "ScrollRect", "content": content["id"], "viewport": viewport["id"]}],
                   [viewport])
    play = icon_button(ids, "PlayLevel", "PLAY", "play", (0.5, 0.22), me, "PlayInStoryMode", size=(340, 100))
    hand = obj(ids, "Hand", [rect((0.5, 0.22), (90, 90), (230, -20)), image((1, 1, 1, 1), "hand", False),
                             {"type": "IdTween", "id": "hint", "kind": "pulse", "amount": 0.15, "seconds": 0.8,
                              "loops": -1, "playOnEnable": True}])
    survival = icon_button(ids, "Survival", "SURVIVAL", "shield", (1, 0), me, "PlayInSurvivalMode", size=(340, 86),
                           pos=(-210, 70))
    back = back_button(ids, menu, "EnableMenu", object_arg(panels[1]))
    panel = with_id(frame(ids, "CampaignPanel", (0.5, 0.47), size,
                          [title(ids, "CAMPAIGN", size[0]), scroller, play, hand, survival, back],
                          components=[{"type": "LevelSelectionScript", "MissionslevelsHolder": [b["id"] for b in buttons],
                                       "MissionScroller": scroller["id"], "CampaignPlayBtn": play["id"],
                                       "hand": hand["id"], "Fog": fog, "Loading": loading}]), panel_id)
    back_key(panel, back["id"])
    return panel


def framed_or_placeholder(ids, hub, module, function, index, name, caption, menu, back_to):
    """Another screen's panel from its module, or an empty framed one while that is absent."""
    extras = []
    # Only a module that is not there yet stands aside; one that is there but breaks says so.
    builder = None
    if importlib.util.find_spec("scenegen." + module) is not None:
        builder = getattr(importlib.import_module("scenegen." + module), function, None)
    if builder:
        made = builder(ids, hub)
        panel, extras = made if isinstance(made, tuple) else (made, [])
    else:
        panel = placeholder_panel(ids, name, caption, menu, "EnableMenu", object_arg(back_to))
    panel["active"] = False
    back = find_back(panel)
    if back and not any(c.get("type") == "BackKey" for c in panel["components"]):
        back_key(panel, back)
    return panel, extras


# --- the overlays -----------------------------------------------------------------------------

def loading_screen(ids, screen_id):
    """The countdown screen: the percentage, an advertisement's place for its first 70 % and
    the advertisement notice from 50 % to 69 %."""
    native = obj(ids, "LoadingP_Native", [rect((0.5, 0.62), (900, 420)), image((0.2, 0.22, 0.26, 1), "ad_placeholder")],
                 [label(ids, "Caption", "ADVERTISEMENT", (0.5, 0.5), (800, 80), font=40)], active=False)
    notice = obj(ids, "LOADING_AD", [rect((0.5, 0.3), (700, 80)), image((0, 0, 0, 0.7), raycast=False)],
                 [label(ids, "Caption", "Loading ad...", (0.5, 0.5), (680, 70), font=36)], active=False)
    percent = label(ids, "loading_Text", "0%", (0.5, 0.18), (400, 90), font=64)
    screen = with_id(obj(ids, "LoadingScreen", [rect(stretch=True), image((0.02, 0.03, 0.04, 0.96))],
                         [label(ids, "Caption", "LOADING", (0.5, 0.9), (800, 100), font=72), native, notice, percent],
                         active=False), screen_id)
    return screen, native["id"], notice["id"], percent["id"]


def privacy_notice(ids, menu):
    size = (1100, 620)
    read = icon_button(ids, "ReadPolicy", "READ THE POLICY", "info", (0.5, 0.28), menu, "visitPrivacyPolicy",
                       size=(460, 90), pos=(-250, 0))
    close = icon_button(ids, "Close", "OK", "back", (0.5, 0.28), menu, "PrivacyPolicyHidePanel", size=(300, 90),
                        pos=(250, 0))
    text = ("We keep your progress and settings on this device. Ads and analytics, when on, follow the privacy "
            "policy.")
    panel = frame(ids, "PrivacyNotice", (0.5, 0.5), size,
                  [title(ids, "PRIVACY", size[0]), label(ids, "Text", text, (0.5, 0.6), (1000, 200), font=32), read,
                   close])
    back_key(panel, close["id"])
    return panel


def warning_popup(ids):
    size = (900, 360)
    popup = ids.take()
    # Its OK button hides the pop-up itself.
    hide = {"target": popup, "methodName": "SetActive", "component": "GameObject", "mode": "Bool",
            "boolArgument": False}
    ok = icon_button(ids, "Close", "OK", "back", (0.5, 0.22), popup, "SetActive", None, size=(260, 86))
    ok["components"][2]["onClick"] = [hide]
    panel = with_id(frame(ids, "Warning", (0.5, 0.5), size,
                          [title(ids, "NOTICE", size[0]),
                           label(ids, "WarningText", "Unlock !- After Completing First 4 Levels of Previous Map.",
                                 (0.5, 0.55), (840, 100), font=32), ok],
                          components=[{"type": "IdTween", "id": "punch", "kind": "punch", "amount": 0.15,
                                       "seconds": 0.5}]), popup)
    back_key(panel, ok["id"])
    return panel


def campaign_loading(ids):
    """What the campaign list shows while its level loads: a bar that fills by itself and five
    stage pictures lit in turn."""
    bar = obj(ids, "Bar", [rect((0.5, 0.36), (1000, 40)), filled((1, 0.82, 0.2, 1), amount=0)])
    frame_ = obj(ids, "BarFrame", [rect((0.5, 0.36), (1016, 56)), image((0.3, 0.3, 0.3, 1), raycast=False)])
    percent = label(ids, "Percent", "", (0.5, 0.27), (400, 70), font=44)
    stages = [obj(ids, "Stage%d" % i, [rect((0.5, 0.5), (110, 110), ((i - 2) * 160, 40)),
                                       image((1, 1, 1, 1), sprite, False)], active=False)
              for i, sprite in enumerate(("flag", "pin", "scope", "bomb", "tick"))]
    return obj(ids, "CampaignLoading",
               [rect(stretch=True), image((0.02, 0.03, 0.04, 0.96)),
                {"type": "LoadingFill", "fillimg": bar["id"], "delay": 0.02, "loading_text": percent["id"],
                 "Loading_T": [st["id"] for st in stages]}],
               [label(ids, "Caption", "LOADING", (0.5, 0.8), (800, 100), font=72), frame_, bar, percent] + stages,
               active=False)


def build_lobby():
    ids = Ids()
    # The ids the other screens' builders are given, taken before any of them runs.
    menu_id, earning_id, loading_id = ids.take(), ids.take(), ids.take()
    panel_ids = {0: ids.take(), 1: ids.take(), 6: ids.take(), 7: ids.take(), 8: ids.take()}
    loader_id = menu_id  # the SceneLink sits on the menu's object
    sound = None  # the click player steps aside on a second entry, so bindings to it would dangle
    hub = {"menu": menu_id, "earning_text": earning_id, "sound": sound, "loading": loading_id,
           "main_panel": panel_ids[0], "mode_panel": panel_ids[1]}

    backdrop, camera, fog_id, fire_id = build_backdrop(ids)
    loading, native_id, notice_id, percent_id = loading_screen(ids, loading_id)
    camp_loading = campaign_loading(ids)

    extras = []
    other = {}
    for index, module, function, name, caption, back_to in (
            (2, "mapscreen", "map_panel", "ArcadePanel", "ARCADE", 1),
            (3, "shop", "menu_shop_panel", "ShopPanel", "WEAPON SHOP", 0),
            (4, "settings", "settings_panel", "SettingsPanel", "SETTINGS", 0),
            (5, "settings", "keys_panel", "KeysPanel", "KEYS", 4)):
        back_id = panel_ids.get(back_to)
        if back_id is None:
            back_id = other[back_to]["id"]
        panel, more = framed_or_placeholder(ids, hub, module, function, index, name, caption, menu_id, back_id)
        other[index] = panel
        extras += more
    panels = {**panel_ids, **{i: p["id"] for i, p in other.items()}}

    main, buttons, smalls = main_panel(ids, panel_ids[0], menu_id, panels, loader_id)
    modes, mode_fields = mode_panel(ids, panel_ids[1], menu_id, panels, panel_ids[8], loader_id)
    exit_q = exit_panel(ids, panel_ids[6], menu_id, panels)
    credits = credits_panel(ids, panel_ids[7], menu_id, panels)
    campaign = campaign_panel(ids, panel_ids[8], menu_id, panels, fog_id, camp_loading["id"])
    ui_menu = [main, modes, other[2], other[3], other[4], other[5], exit_q, credits, campaign]

    balance, _ = coin_balance(ids, "Balance", (1, 1), (-200, -60))
    amount = balance["children"][1]
    with_id(amount, earning_id)
    tip = label(ids, "LoadingTip", "", (1, 0), (1100, 50), pos=(-600, 40), font=28)
    privacy = privacy_notice(ids, menu_id)
    warning = warning_popup(ids)
    canvas = obj(ids, "Canvas", [dict(CANVAS), rect(stretch=True)],
                 ui_menu + [balance, tip, privacy, warning, camp_loading, loading])

    controller = {"id": menu_id, "name": "MainMenu", "components": [
        dict({"type": "MainMenuScript",
              "UIMenu": [p["id"] for p in ui_menu], "UIMenuTitles": PANEL_TITLES,
              "EarningText": earning_id, "LoadingText": tip["id"], "loading_Text": percent_id,
              "loadingPanel": loading_id, "LoadingP_Native": native_id, "LOADING_AD": notice_id,
              "fog": fog_id, "fireparticle": fire_id,
              "playbutton": buttons["Play"]["id"], "quitbutton": buttons["Exit"]["id"],
              "GunSelect": buttons["Shop"]["id"], "rateusbutton": smalls["RateUs"], "moreapp": smalls["MoreApps"],
              "privacypolicybutton": smalls["Privacy"], "privacyPolicyPanel": privacy["id"],
              "WarningObj": warning["id"], "nextPanel": panel_ids[1]}, **mode_fields, **MISSION_SCENES),
        {"type": "SceneLink"},
        # Home after a campaign win: the star panel of the persistent object (tools/scenegen/device.py).
        {"type": "RateUsInvite"}]}
    return {"objects": [controller, camera, backdrop, canvas] + extras}


def build_demo():
    ids = Ids()
    crate = obj(ids, "Crate", [], position=(0, 0, 0))
    return {"objects": [crate, obj(ids, "Narrator", [{"type": "DemoStory", "crate": crate["id"]}])]}
