"""The layout every gameplay scene shares: the player rig, its weapons, the HUD, the touch layer,
the panels and the gameplay controller's wiring."""
from .actors import SKIN
from .shop import LateIds, guns_layer, hud_gun_button
from .parts import (OFF, PLAYER_LAYER, PLAYER_SHOTS, button, camera_component, filled, image, label, mask, obj,
                    panel_button, panel_rows, push_button, rect, shape, text)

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


def build_rig(ids, effects, sky=None):
    weapons = [weapon_object(ids, i, w) for i, w in enumerate(WEAPONS)]
    fpsweapon = obj(ids, "Fpsweapon", [], weapons)
    # A grenade held up in the off hand, shown while the grenade missions teach the throw.
    grenade_hand = obj(ids, "GrenadeHand", [shape("Sphere", (0.2, 0.26, 0.16, 1), (-0.28, -0.22, 0.5), (0.1, 0.1, 0.1)),
                                            shape("Box", SKIN, (-0.3, -0.3, 0.45), (0.09, 0.14, 0.09))], active=False)
    camera = obj(ids, "Main Camera", [camera_component(sky)], [fpsweapon, grenade_hand], tag="MainCamera")
    fpscamera = obj(ids, "FpsCamera", [], [camera], position=(0, 1.6, 0))
    player = obj(ids, "Player", [
        # The input bindings first: the walker and the weapons read this frame's intentions.
        {"type": "InputControl"},
        {"type": "CharacterMover", "radius": 0.4, "height": 1.8},
        {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.4, "height": 1.8, "direction": 1},
        {"type": "Walker"},
        {"type": "Footsteps"},
        {"type": "AudioSource", "playOnAwake": False},
        {"type": "AudioSource", "playOnAwake": False},
    ], tag="Player", layer=PLAYER_LAYER)
    # What a holding zone feels for (a zone that fills its bar while the player stays in it):
    # a trigger of its own that moves with him, on his layer so shots and sight lines pass it.
    player["children"] = [obj(ids, "parkcollider", [
        {"type": "SphereCollider", "center": [0, 0.9, 0], "radius": 0.45, "isTrigger": True},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False}], layer=PLAYER_LAYER)]
    fpsweapon["components"] += [{"type": "WeaponPivot", "childTransform": fpsweapon["id"]}, {"type": "Ironsights"},
                                {"type": "WeaponSet", "weaponOrder": [w["id"] for w in weapons],
                                 "cameraObj": camera["id"], "grenadeIndex": 11}]
    camera["components"].append({"type": "LookSmoother", "body": player["id"]})
    fpscamera["components"].append({"type": "CameraController", "playerObj": player["id"], "weaponObj": fpsweapon["id"]})
    rig = obj(ids, "Player Rig", [], [player, fpscamera, effects])
    return rig, player, fpscamera, camera, fpsweapon, grenade_hand



# --- the player's heads-up display ---------------------------------------------------------
RED = (0.85, 0.12, 0.1, 1)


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
    # Which way a hit came from: a bar along that edge of the screen, where it reads as a
    # warning and not as a post in the scenery.
    bars = {side: obj(ids, "Hit" + side.capitalize(), [rect(anchor, size), image((1, 0.12, 0.05, 0), "", False)])
            for side, anchor, size in (("front", (0.5, 0.97), (600, 18)), ("back", (0.5, 0.03), (600, 18)),
                                       ("left", (0.012, 0.5), (18, 420)), ("right", (0.988, 0.5), (18, 420)))}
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


def arm_player(player, weapon, pr_refs, crosshair):
    """The player's vitals over its HUD readouts, and the ammunition readout of its weapons."""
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


def build_touch_layer(ids):
    """The on-screen controls of a phone: the move stick, run, grenade and the buttons that each hold
    their named input while a finger is on them. Children in this order: the scenes address them by position."""
    return obj(ids, "TouchControls", [rect(stretch=True), {"type": "TouchLayer"}],
               [obj(ids, "Joystick", [rect((0.12, 0.25), (240, 240)), image((1, 1, 1, 0.1)), {"type": "TouchStick"}]),
                obj(ids, "RunButton", [rect((0.85, 0.45), (130, 130)), image((1, 1, 1, 0.1)),
                                       {"type": "TouchButton", "buttonName": "Sprint"}],
                    [label(ids, "Caption", "RUN", (0.5, 0.5), (130, 50), font=28)]),
                # Every level has grenades, so a thumb can always throw one; the counter and the
                # video refill beside it are the HUD's, for every kind of player.
                obj(ids, "GrenadeButton", [rect((0.9, 0.17), (130, 130)), image((1, 1, 1, 0.2)),
                                           {"type": "TouchButton", "buttonName": "Throw Grenade"}],
                    [label(ids, "Caption", "NADE", (0.5, 0.5), (130, 50), font=28)]),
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


def build_canvas(ids, C, r, level):
    """The in-level canvas and the controller's wiring; `r` holds the rig's objects and `level` the
    level's object sets. Returns (canvas, the GameManager component, the level clock, the HUD)."""
    player, weapon, camera, effects, grenade_hand = r["player"], r["weapon"], r["camera"], r["effects"], r["grenade_hand"]
    jets, story, normal, survival = level["jets"], level["story"], level["normal"], level["survival"]
    campaign_runner, arcade_runner, effect_objs = level["campaign_runner"], level["arcade_runner"], level["effect_objs"]
    controller_id = C
    C = controller_id
    # Under the clock, wide enough for the longest mission text on two lines.
    mission_label = obj(ids, "MissionStatement",
                        [rect((0.5, 0.5), (1560, 120)), text("", 36), {"type": "Typing"},
                         {"type": "AudioSource", "clip": "typing", "loop": True, "playOnAwake": True, "enabled": False}])
    mission_bg = obj(ids, "MissionBackground", [rect((0.5, 0.8), (1600, 140)), image((0, 0, 0, 0.5), "", False)],
                     [mission_label])
    mission_bg["components"][1]["enabled"] = False
    clock = label(ids, "Clock", "", (0.5, 0.95), (300, 60), font=44, extra=[{"type": "PulseScale", "enabled": False}])
    kill_counter = label(ids, "EnemyCount", "", (0.1, 0.95), (300, 60))
    # The grenade counter with its picture, and the video refill that takes its place when
    # none are left: on the HUD, so a mouse, a pad's cursor and a finger all reach it.
    grenades = label(ids, "GrenadeCount", "6", (0.5, 0.5), (120, 60), pos=(30, 0))
    grenade_count = obj(ids, "Count", [rect(stretch=True)],
                        [grenades, obj(ids, "GrenadeIcon", [rect((0.5, 0.5), (56, 56), (-40, 0)),
                                                            image((1, 1, 1, 0.85), "grenade", False)])])
    grenade_offer = obj(ids, "VideoAdNade", [rect((0.5, 0.5), (90, 64)), image((1, 0.8, 0.1, 1), "video"),
                                             button(C, "AdVideogenerade")], active=False)
    grenade_btn = obj(ids, "GrenadeBtn", [rect((0.9, 0.3), (200, 70))], [grenade_count, grenade_offer])
    crosshair = obj(ids, "Crosshair", [rect((0.5, 0.5), (48, 48)), image((1, 1, 1, 0.8), "crosshair", False)])
    mocking = obj(ids, "MockingImage", [rect((0.5, 0.7), (520, 160)), image((1, 1, 1, 0), "", False)])
    player_hud, player_panels, pr_refs = build_player_hud(ids, C, player["id"])
    arm_player(player, weapon, pr_refs, crosshair)
    # The holding zone's bar, shown while the player stands in one.
    parking_fill = obj(ids, "Fill", [rect((0.5, 0.5), (392, 20)), filled((0.3, 0.85, 0.35, 1), amount=0)], active=False)
    parking_bar = obj(ids, "ParkingBar", [rect((0.5, 0.24), (400, 28)), image((0, 0, 0, 0.6), "", False)],
                      [label(ids, "Caption", "HOLD THE POSITION", (0.5, 0.5), (400, 40), pos=(0, 36), font=28),
                       parking_fill], active=False)
    hud = obj(ids, "HUD", [rect(stretch=True)],
              [clock, kill_counter, grenade_btn, crosshair, mocking, mission_bg, parking_bar] + player_hud)
    hud["children"].append(hud_gun_button(LateIds(ids), C))

    pause_button = push_button(ids, "PauseButton", "II", (0.95, 0.92), C, "OnPause", size=(110, 110))
    # The level's own controls slide in from their edges as it opens.
    pause_button["components"].append({"type": "tweens", "buttonTween": 3, "startpos_anim": 300, "delaytime": 0.2,
                                       "complete_animtime": 0.6, "easetype": "OutBack"})
    slider = obj(ids, "SensitivitySlider",
                 [rect((0.2, 0.1), (400, 40)), image((1, 1, 1, 0.3)),
                  {"type": "Slider", "minValue": 1, "maxValue": 10, "wholeNumbers": True, "value": 4,
                   "onValueChanged": [{"target": C, "methodName": "SliderValueFunction", "mode": "Void"}]}])
    slider_value = label(ids, "SensitivityValue", "20", (0.2, 0.15), (200, 50))
    # The look pad's speed is a phone's control: with a mouse it only covers the view, and the
    # settings panel holds both speeds.
    controls = obj(ids, "Controls", [rect(stretch=True), {"type": "TouchLayer"}], [slider, slider_value])
    touch = build_touch_layer(ids)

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
    # A paused player sees the bottom-right banner, as on the lobby.
    paused["components"].append({"type": "Banner1"})

    timeup_panel = obj(ids, "TimeUpPanel", [rect(stretch=True), image((0, 0, 0, 0.85))],
                       [push_button(ids, "Restart", "RESTART", (0.4, 0.3), C, "OnRestart"),
                        push_button(ids, "Home", "HOME", (0.6, 0.3), C, "OnMainMenu")], active=False)
    mission_panel = obj(ids, "MissionPanel", [rect(stretch=True), image((0, 0, 0, 0.85))],
                        [label(ids, "Description", "Complete the mission", (0.5, 0.6), (1200, 200)),
                         push_button(ids, "Start", "START", (0.5, 0.3), C, "OnMissionStart")], active=False)
    # The weapon choice: the list of owned weapons and the shop, over a weapon turning on its
    # stand (seen through the layer, so the layer's own picture is clear).
    guns = obj(ids, "GunsCanvas", [rect(stretch=True), image((0, 0, 0, 0))], active=False)
    guns_comps, guns["children"] = guns_layer(LateIds(ids), guns["id"], C, touch["id"], camera["id"], weapon["id"])
    guns["components"] += guns_comps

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
        "GrenadeBtn": grenade_btn["id"], "Grenadeimage": touch["children"][3]["id"],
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
    return canvas, gm, clock_c, hud
