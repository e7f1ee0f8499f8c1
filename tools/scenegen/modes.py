"""The level-mode menus and their gameplay scenes: "ModeMenu" (Menus_Script_Handler's main screen,
game-mode choice, numbered level list and versus set-up), "SimpleMenu" (Menu's simple main menu),
"LevelModeScene" (the chosen level, played on the first arcade map) and "VsModeScene" (the town
square with twelve enemy groups and three companions waiting for the versus set-up)."""
import math

from .level import build_gameplay
from .parts import ENEMY_LAYER, Ids, button, image, label, obj, placed, rect, shape

LEVELS = 12
VERSUS_GROUPS = 12
# Objects these builders add to a gameplay scene take ids from a range of their own, so the
# gameplay layout's ids stay what build_gameplay gives them.
MODE_IDS = 800000

CANVAS = {"type": "Canvas", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080]}
BODY = (0.08, 0.1, 0.13, 0.97)
FRAME = (0.32, 0.36, 0.42, 1)
BLUE = (0.15, 0.35, 0.6, 1)
GREEN = (0.12, 0.48, 0.26, 1)
GREY = (0.28, 0.3, 0.34, 1)


def calls(*pairs):
    """A button bound to several methods, in order: (target, method) or (target, method, arg)."""
    out = []
    for p in pairs:
        call = {"target": p[0], "methodName": p[1], "mode": "Void"}
        if len(p) > 2:
            call.update(p[2])
        out.append(call)
    return {"type": "Button", "onClick": out}


def switch(target, on):
    return (target, "SetActive", {"component": "GameObject", "mode": "Bool", "boolArgument": on})


def big_button(ids, name, caption, anchor, click, size=(460, 110), colour=BLUE, font=44, icon=None, active=True):
    children = [label(ids, "Caption", caption, (0.5, 0.5), size, pos=(30 if icon else 0, 0), font=font)]
    if icon:
        side = min(70, size[1] - 28)  # a small button's icon keeps a margin above and below
        children.insert(0, obj(ids, "Icon", [rect((0, 0.5), (side, side), (20 + side / 2, 0)),
                                             image((1, 1, 1, 0.9), icon, False)]))
    return obj(ids, name, [rect(anchor, size), image(colour), click], children, active=active)


def screen(ids, name, title, children, active=False, size=(1500, 860)):
    """A full-screen panel: a dark veil, a framed body and a title at the top."""
    frame = obj(ids, "Frame", [rect((0.5, 0.5), (size[0] + 16, size[1] + 16)), image(FRAME, "", False)],
                [obj(ids, "Body", [rect((0.5, 0.5), size), image(BODY, "", False)])])
    return obj(ids, name, [rect(stretch=True), image((0, 0, 0, 0.55))],
               [frame, label(ids, "Title", title, (0.5, 0.81), (1300, 100), font=64)] + children, active=active)


def backdrop(ids):
    return obj(ids, "Backdrop", [rect(stretch=True), image((0.09, 0.12, 0.17, 1), "", False)])


def scene_loader(ids, name, scene):
    return obj(ids, name, [{"type": "SceneLink", "scene": scene}])


def build_mode_menu():
    ids = Ids()
    handler_id = ids.take()
    H = handler_id
    home = scene_loader(ids, "HomeLoader", "LobbyScene")
    simple = scene_loader(ids, "SimpleMenuLoader", "SimpleMenu")

    main_id, modes_id, levels_id, versus_id = ids.take(), ids.take(), ids.take(), ids.take()
    main = screen(ids, "MainScreen", "LEVEL MODE", [
        # Four stacked buttons, then RATE US and MORE GAMES on a row of their own below HOME.
        big_button(ids, "PlayButton", "PLAY", (0.5, 0.67), calls((H, "playButton")), size=(460, 100), icon="play"),
        big_button(ids, "ModesButton", "GAME MODES", (0.5, 0.56), calls(switch(main_id, False), switch(modes_id, True)),
                   size=(460, 100), icon="flag"),
        big_button(ids, "SimpleMenuButton", "QUICK MENU", (0.5, 0.45), calls((simple["id"], "Load")),
                   size=(460, 100), icon="gear"),
        big_button(ids, "HomeButton", "HOME", (0.5, 0.34), calls((home["id"], "Load")), size=(460, 100),
                   colour=GREY, icon="back"),
        big_button(ids, "RateUsButton", "RATE US", (0.385, 0.2), calls((H, "OnRateUsMarket")), size=(340, 80),
                   colour=GREY, font=34, icon="star"),
        big_button(ids, "MoreAppsButton", "MORE GAMES", (0.615, 0.2), calls((H, "MoreAppsClick")), size=(340, 80),
                   colour=GREY, font=34, icon="grid"),
    ], active=True)
    main["id"] = main_id

    modes = screen(ids, "GameModeScreen", "CHOOSE A MODE", [
        big_button(ids, "LevelsButton", "LEVELS", (0.35, 0.55),
                   calls((H, "lvlmodebtn"), (H, "level_selection_initaliztion")), size=(480, 200), font=56),
        big_button(ids, "VersusButton", "VERSUS", (0.65, 0.55), calls((H, "VSMode_btn")), size=(480, 200),
                   colour=GREEN, font=56),
        label(ids, "LevelsHint", "twelve missions, one after another", (0.35, 0.4), (600, 50), font=30),
        label(ids, "VersusHint", "you and your squad against the groups you choose", (0.65, 0.4), (640, 50),
              font=30),
        big_button(ids, "BackButton", "BACK", (0.5, 0.18), calls(switch(modes_id, False), switch(main_id, True)),
                   size=(320, 90), colour=GREY, icon="back"),
    ])
    modes["id"] = modes_id

    level_buttons, locks = [], []
    for n in range(1, LEVELS + 1):
        col, row = (n - 1) % 6, (n - 1) // 6
        lock = obj(ids, "Lock", [rect((0.8, 0.75), (60, 60)), image((1, 1, 1, 0.95), "lock", False)])
        b = obj(ids, "Level%d" % n, [rect((0.5, 0.5), (190, 170), (-550 + col * 220, 120 - row * 220)), image(BLUE),
                                     dict(calls((H, "PlayLevel", {"mode": "Int", "intArgument": n})),
                                          interactable=False)],
                [label(ids, "Number", str(n), (0.5, 0.45), (190, 120), font=72), lock])
        level_buttons.append(b)
        locks.append(lock)
    levels = screen(ids, "LevelScreen", "SELECT A LEVEL", level_buttons + [
        label(ids, "LockHint", "finish a level to open the next", (0.5, 0.28), (900, 50), font=30),
        big_button(ids, "BackButton", "BACK", (0.5, 0.16), calls((H, "BackButton_lvlslction")), size=(320, 90),
                   colour=GREY, icon="back"),
    ])
    levels["id"] = levels_id

    caption = label(ids, "Caption", "CHOOSE", (0.5, 0.5), (520, 100), font=44)
    dropdown = obj(ids, "EnemyCount", [rect((0.5, 0.58), (520, 100)), image((0.2, 0.22, 0.26, 1)),
                                       {"type": "Dropdown", "options": ["CHOOSE"] + [str(k) for k in
                                                                                    range(1, VERSUS_GROUPS + 1)],
                                        "value": 0, "captionText": caption["id"]}], [caption])
    warning = label(ids, "Warning", "CHOOSE HOW MANY ENEMY GROUPS TO FIGHT", (0.5, 0.44), (1100, 60), font=36,
                    active=False)
    for c in warning["components"]:
        if c["type"] == "Text":
            c["color"] = [1, 0.35, 0.25, 1]
    versus = screen(ids, "VersusScreen", "VERSUS", [
        label(ids, "Question", "ENEMY GROUPS", (0.5, 0.7), (900, 70), font=44),
        dropdown, warning,
        big_button(ids, "FightButton", "FIGHT", (0.62, 0.24), calls((H, "enemy_input")), size=(360, 110),
                   colour=GREEN),
        big_button(ids, "BackButton", "BACK", (0.38, 0.24), calls((H, "CompEnedialogbackbtn")), size=(360, 110),
                   colour=GREY, icon="back"),
    ])
    versus["id"] = versus_id

    loading = obj(ids, "LoadingScreen", [rect(stretch=True), image((0.03, 0.04, 0.06, 1))],
                  [label(ids, "Loading", "LOADING...", (0.5, 0.5), (900, 120), font=72)], active=False)
    canvas = obj(ids, "Canvas", [CANVAS, rect(stretch=True)], [backdrop(ids), main, modes, levels, versus, loading])
    handler = {"id": handler_id, "name": "MenusHandler", "components": [{
        "type": "Menus_Script_Handler", "main_menu_screen": main_id, "gamemode": modes_id,
        "level_selection": levels_id, "CompEne_dialog": versus_id, "gunselect": levels_id,
        "level": [b["id"] for b in level_buttons], "level2": [lk["id"] for lk in locks],
        "loadingScreenObject": loading["id"], "dropdown": dropdown["id"], "warningEnemy": warning["id"]}]}
    return {"objects": [handler, home, simple, canvas]}


def build_simple_menu():
    ids = Ids()
    menu_id = ids.take()
    M = menu_id
    home = scene_loader(ids, "HomeLoader", "LobbyScene")
    modes = scene_loader(ids, "ModeMenuLoader", "ModeMenu")
    main_id, weapons_id, exit_id, privacy_id, video_id = (ids.take() for _ in range(5))
    balance = label(ids, "Balance", "0", (0.5, 0.5), (260, 70), pos=(40, 0), font=44)
    coins = obj(ids, "Coins", [rect((0.86, 0.95), (340, 90)), image((0, 0, 0, 0.5), "", False)],
                [obj(ids, "CoinIcon", [rect((0, 0.5), (64, 64), (50, 0)), image((1, 0.8, 0.2, 1), "coins", False)]),
                 balance])
    play = big_button(ids, "PlayButton", "PLAY", (0.5, 0.62), calls((M, "Play")), size=(480, 120), icon="play")
    quit_ = big_button(ids, "QuitButton", "EXIT", (0.5, 0.2), calls((M, "ExitFun")), size=(360, 90), colour=GREY,
                       icon="exit")
    main = screen(ids, "MainMenuPanel", "STRIKEHOUND", [
        play,
        big_button(ids, "CoinsButton", "FREE COINS", (0.5, 0.48), calls((M, "shop")), colour=GREEN, icon="coins"),
        big_button(ids, "HomeButton", "HOME", (0.5, 0.34), calls((home["id"], "Load")), colour=GREY, icon="back"),
        quit_,
        big_button(ids, "PrivacyButton", "PRIVACY", (0.26, 0.17), calls((M, "PrivacyPolicyShowPanel")),
                   size=(260, 70), colour=GREY, font=30),
        big_button(ids, "RateButton", "RATE US", (0.74, 0.17), calls((M, "RateUs")), size=(260, 70), colour=GREY,
                   font=30),
    ], active=True)
    main["id"] = main_id
    weapons = screen(ids, "GunSelectionPanel", "CHOOSE YOUR FIGHT", [
        big_button(ids, "Mode%d" % k, caption, (0.5, 0.66 - 0.14 * k),
                   calls((M, "ModeSelection", {"mode": "Int", "intArgument": k}), (modes["id"], "Load")),
                   size=(560, 110), icon=icon)
        for k, (caption, icon) in enumerate((("SNIPER", "gun"), ("BOMB", "flag"), ("SQUAD", "shield")))
    ] + [big_button(ids, "BackButton", "BACK", (0.5, 0.16), calls(switch(weapons_id, False), switch(main_id, True),
                                                                    (M, "Back_To_MainMenu")),
                    size=(320, 90), colour=GREY, icon="back")])
    weapons["id"] = weapons_id
    exit_panel = screen(ids, "ExitPanel", "QUIT THE GAME?", [
        big_button(ids, "YesButton", "YES", (0.38, 0.4), calls((M, "YesExit")), size=(320, 110), colour=GREY),
        big_button(ids, "NoButton", "NO", (0.62, 0.4), calls((M, "NoQuit")), size=(320, 110), colour=GREEN),
    ], size=(1000, 520))
    exit_panel["id"] = exit_id
    privacy = screen(ids, "PrivacyPolicyPanel", "PRIVACY POLICY", [
        label(ids, "Text", "We collect only what the game and its ads need. Read the whole policy on our site.",
              (0.5, 0.6), (1200, 160), font=36),
        big_button(ids, "ReadButton", "READ THE POLICY", (0.38, 0.3), calls((M, "visitPrivacyPolicy")),
                   size=(420, 100)),
        big_button(ids, "OkButton", "OK", (0.62, 0.3), calls((M, "HidePrivacyPolicypanel")), size=(420, 100),
                   colour=GREEN),
    ])
    privacy["id"] = privacy_id
    video = screen(ids, "WatchVideoPanel", "FREE COINS", [
        label(ids, "Offer", "WATCH A SHORT VIDEO FOR 100 COINS", (0.5, 0.6), (1200, 80), font=44),
        big_button(ids, "WatchButton", "WATCH", (0.62, 0.34), calls((M, "WatchVideoForCoins")), size=(360, 110),
                   colour=GREEN),
        big_button(ids, "NoButton", "NO THANKS", (0.38, 0.34), calls((M, "Nowatchvideo")), size=(360, 110),
                   colour=GREY),
    ], size=(1200, 700))
    video["id"] = video_id
    loading = obj(ids, "Loading", [rect(stretch=True), image((0.03, 0.04, 0.06, 1))],
                  [label(ids, "Text", "LOADING...", (0.5, 0.5), (900, 120), font=72)], active=False)
    click = obj(ids, "ButtonSound", [{"type": "AudioSource", "clip": "click", "playOnAwake": False}])
    canvas = obj(ids, "Canvas", [CANVAS, rect(stretch=True)], [backdrop(ids), main, weapons, video, privacy, exit_panel, loading,
                                                               coins])
    menu = {"id": menu_id, "name": "Menu", "components": [{
        "type": "Menu", "MainMenuPanel": main_id, "GunSelectionPanel": weapons_id, "exitPanel": exit_id,
        "privacyPolicyPanel": privacy_id, "WatchVideo": video_id, "loading": loading["id"],
        "playbutton": play["id"], "quitbutton": quit_["id"], "MusicButton": click["id"],
        "totalearning": balance["id"]}]}
    return {"objects": [menu, home, modes, click, canvas]}


def find(objects, test):
    for o in objects:
        if test(o):
            return o
        found = find(o.get("children", []), test)
        if found:
            return found
    return None


def mode_setup(ids, mode):
    return obj(ids, "ModeSetup", [{"type": "ModeSceneSetup", "mode": mode}])


def build_level_mode(levels):
    scene = build_gameplay(levels, "square rounder env")
    ids = Ids()
    ids.next = MODE_IDS
    scene["objects"].insert(0, mode_setup(ids, "level"))
    return scene


def companion(ids, k, at):
    """A squad mate in the player's colours who stands by the player's start."""
    body = [shape("Capsule", (0.2, 0.32, 0.55, 1), (0, 0.9, 0), (0.6, 1.8, 0.6)),
            shape("Sphere", (0.85, 0.7, 0.58, 1), (0, 1.95, 0), (0.32, 0.32, 0.32)),
            shape("Box", (0.12, 0.14, 0.16, 1), (0.25, 1.2, 0.35), (0.12, 0.12, 0.7))]
    return obj(ids, "Companion%d" % k, body, active=False, position=at, layer=ENEMY_LAYER)


def build_versus(levels):
    scene = build_gameplay(levels, "square rounder env")
    objects = scene["objects"]
    ids = Ids()
    ids.next = MODE_IDS
    runner = find(objects, lambda o: o["name"] == "ArcadeRunner")
    player = find(objects, lambda o: o.get("tag") == "Player")
    # Twelve groups of two round the square, in the order they join the fight; the player
    # starts near the middle, a little further out the more groups come.
    groups, markers = [], []
    for g in range(VERSUS_GROUPS):
        a = math.radians(15 + 30 * ((g * 5) % VERSUS_GROUPS))
        x, z = 34 * math.cos(a), 34 * math.sin(a)
        side = (-math.sin(a) * 1.5, math.cos(a) * 1.5)
        soldiers = [placed(ids, "Soldier", "VsEnemy%d_%d" % (g, s), (round(x + d * side[0], 2), 0,
                                                                       round(z + d * side[1], 2)))
                    for s, d in enumerate((-1, 1))]
        groups.append(obj(ids, "EnemyGroup%d" % g, [], soldiers, active=False))
        m = math.radians(200 + 13 * g)
        markers.append(obj(ids, "PlayerStart%d" % g, [], position=(round(3 * math.cos(m), 2), 0,
                                                                   round(3 * math.sin(m), 2))))
    companions = [companion(ids, k, at) for k, at in enumerate(((-1.5, 0, -1.5), (1.5, 0, -1.5), (0, 0, -3)))]
    runner["components"] = [{"type": "EnemiesGen_PPvsMode", "EnimiesSpawnArray": [g["id"] for g in groups],
                             "P_PosvsMod": [m["id"] for m in markers],
                             "CompanionSpawnArray": [c["id"] for c in companions],
                             "PlayervsMod": player["id"]}]
    objects.insert(0, mode_setup(ids, "versus"))
    objects.append(obj(ids, "Versus", [], [obj(ids, "EnemyGroups", [], groups), obj(ids, "PlayerStarts", [], markers),
                                           obj(ids, "Companions", [], companions)]))
    return scene
