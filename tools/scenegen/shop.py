"""The shops: the menu weapon shop (a panel of the lobby), the weapon-choice layer inside a level,
the vehicle showroom ("Garage"), the loadout ("Levelselection") and the short way back to the
lobby's mode choice ("LevelSelection").

The window draws the world first and the UI over it, so a weapon or vehicle turning in 3D is
seen through a part of the screen the UI leaves clear: each screen frames an empty showcase and
brings its own camera, switched on with the screen itself."""
from .parts import Ids, image, label, obj, rect, shape

REF = [1920, 1080]
BORDER = (0.85, 0.62, 0.18, 1)
BODY = (0.05, 0.07, 0.1, 0.94)
BLUE = (0.15, 0.35, 0.6, 1)
GREEN = (0.16, 0.5, 0.22, 1)
GOLD = (0.85, 0.62, 0.18, 1)
GREY = (0.3, 0.3, 0.32, 1)
COIN = (1, 0.84, 0.2, 1)
WHITE = (1, 1, 1, 1)
LOCKED_ALPHA = 0.45

# The weapon shop's catalogue in entry order: name and price. Entry 0 is always owned.
SHOP_WEAPONS = [("M1911", 0), ("MACHINEGUN", 1099), ("AK47", 1200), ("SNIPER", 1500), ("SHOTGUN", 1800),
                ("MP5", 2100), ("SMG", 1900), ("SC RIFLE", 1099), ("HMG", 2500)]
IMAGE_FIELDS = ["M1991_img", "Machinegun_img", "Ak47_img", "Sniper_img", "ShotGun_img", "MP5_img", "SMG_img",
                "SCRifle_img", "HMG_img"]
LEVEL_PRICE_FIELDS = ["PriceOfMachingun", "PriceOfAk47", "PriceOfSniper", "PriceOfShotGun", "PriceOfMP5",
                      "PriceOfSMG", "PriceOfSCRifle", "PriceOfHMG"]

# How each weapon model is put together, in metres along its length (x): body length and
# height, barrel length and radius, stock length, magazine (width, height, or None), scope
# length (0 for none), an overall scale, and the stock's colour.
METAL = (0.24, 0.25, 0.27, 1)
DARK = (0.11, 0.11, 0.12, 1)
WOOD = (0.46, 0.28, 0.14, 1)
OLIVE = (0.3, 0.33, 0.2, 1)
GUN_BUILDS = {
    "M1911": (0.2, 0.07, 0.04, 0.012, 0, None, 0, 2.0, DARK),
    "MACHINEGUN": (0.5, 0.12, 0.42, 0.02, 0.3, (0.12, 0.16), 0, 1.0, DARK),
    "AK47": (0.4, 0.1, 0.34, 0.016, 0.3, (0.07, 0.2), 0, 1.0, WOOD),
    "SNIPER": (0.46, 0.09, 0.6, 0.014, 0.36, (0.06, 0.08), 0.3, 0.95, OLIVE),
    "SHOTGUN": (0.4, 0.1, 0.5, 0.024, 0.32, None, 0, 1.0, WOOD),
    "MP5": (0.3, 0.1, 0.14, 0.016, 0.2, (0.05, 0.18), 0, 1.3, DARK),
    "SMG": (0.26, 0.1, 0.1, 0.015, 0, (0.05, 0.22), 0, 1.4, DARK),
    "SC RIFLE": (0.44, 0.1, 0.34, 0.016, 0.3, (0.07, 0.16), 0.16, 1.0, METAL),
    "HMG": (0.6, 0.16, 0.6, 0.03, 0.2, (0.16, 0.16), 0, 0.9, OLIVE),
}


class LateIds:
    """Takes ids from the late range, so objects added among existing ones move no other id."""

    def __init__(self, ids):
        self.ids = ids

    def take(self):
        return self.ids.late()


def canvas_component():
    return {"type": "Canvas", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": REF,
            "matchWidthOrHeight": 0.5}


def inset(px):
    """A rect that fills its parent less `px` on every side."""
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-2 * px, -2 * px],
            "anchoredPosition3D": [0, 0, 0]}


def frame(ids, name, anchor, size, children=None, pos=(0, 0), active=True, body=BODY, border=BORDER):
    """A framed box: a border a little larger than its dark body, the children on the body."""
    inner = obj(ids, "Body", [inset(6), image(body)], children)
    return obj(ids, name, [rect(anchor, size, pos), image(border)], [inner], active=active)


def span(anchor, size):
    """Anchors (min, max) of a rect given at 1920x1080, so it covers the same part of any screen."""
    (ax, ay), (w, h) = anchor, size
    return (ax - w / 2 / REF[0], ay - h / 2 / REF[1]), (ax + w / 2 / REF[0], ay + h / 2 / REF[1])


def spanned(lo, hi):
    return {"type": "RectTransform", "anchorMin": list(lo), "anchorMax": list(hi), "sizeDelta": [0, 0],
            "anchoredPosition3D": [0, 0, 0]}


def showcase(ids, name, anchor, size, children=None, border=BORDER, width=6):
    """A frame with nothing inside: the world shows through it."""
    w, h = size
    edges = [obj(ids, edge, [rect(a, s, p), image(border, "", False)])
             for edge, a, s, p in (("Top", (0.5, 1), (w, width), (0, -width / 2)),
                                   ("Bottom", (0.5, 0), (w, width), (0, width / 2)),
                                   ("Left", (0, 0.5), (width, h), (width / 2, 0)),
                                   ("Right", (1, 0.5), (width, h), (-width / 2, 0)))]
    return obj(ids, name, [spanned(*span(anchor, size))], edges + (children or []))


def veil_around(ids, anchor, size, color=(0.03, 0.04, 0.06, 0.96)):
    """Four dark pieces covering the screen but for the showcase at `anchor`, `size`."""
    (x0, y0), (x1, y1) = span(anchor, size)
    pieces = (("VeilLeft", (0, 0), (x0, 1)), ("VeilRight", (x1, 0), (1, 1)),
              ("VeilBottom", (x0, 0), (x1, y0)), ("VeilTop", (x0, y1), (x1, 1)))
    return [obj(ids, n, [spanned(lo, hi), image(color)]) for n, lo, hi in pieces]


def title(ids, caption, anchor=(0.5, 0.92), width=760):
    return frame(ids, "Title", anchor, (width, 104),
                 [label(ids, "Caption", caption, (0.5, 0.5), (width - 20, 90), font=58)])


def icon(ids, name, sprite, anchor, size, pos=(0, 0), color=WHITE, active=True):
    return obj(ids, name, [rect(anchor, size, pos), image(color, sprite, False)], active=active)


def call(target, method, mode="Void", **arg):
    c = {"target": target, "methodName": method, "mode": mode}
    c.update(arg)
    return c


def icon_button(ids, name, caption, anchor, calls, sprite="", size=(300, 96), pos=(0, 0), color=BLUE,
                active=True, font=38, extra=None):
    """A button with its icon left of the caption; `calls` are its click bindings."""
    w, h = size
    kids = []
    if sprite:
        side = int(h * 0.62)
        # A coin is gold wherever it shows; white it reads as an empty ring.
        kids.append(icon(ids, "Icon", sprite, (0, 0.5), (side, side), (h * 0.5, 0),
                         color=COIN if sprite == "coins" else WHITE))
    shift = h * 0.3 if sprite and caption else 0
    if caption:
        kids.append(label(ids, "Caption", caption, (0.5, 0.5), (w - shift * 2, h), pos=(shift, 0), font=font))
    comps = [rect(anchor, size, pos), image(color), {"type": "Button", "onClick": calls}] + (extra or [])
    return obj(ids, name, comps, kids, active=active)


def back_key(button_id):
    # The back key ("Cancel") clicks this button when its panel is the top-most.
    return [{"type": "BackKey", "button": button_id}]


def coins_line(ids, name, value, anchor, pos=(0, 0), font=44, width=300):
    """A coin sprite and an amount; returns (the row, its Text object)."""
    amount = label(ids, "Amount", value, (0.5, 0.5), (width - 70, 64), pos=(35, 0), font=font)
    row = obj(ids, name, [rect(anchor, (width, 70), pos)],
              [icon(ids, "Coins", "coins", (0, 0.5), (56, 56), (34, 0), COIN), amount])
    return row, amount


# --- weapon and vehicle models -------------------------------------------------------------

def cylinder_along_x(ids, name, color, at, length, radius):
    # The unit cylinder stands 2 m tall on y; laid on its side it runs along x.
    return obj(ids, name, [shape("Cylinder", color, (0, 0, 0), (radius * 2, length / 2, radius * 2))],
               position=at, rotation=(0, 0, 90))


def gun_model(ids, name, at, speed=1.0, active=True):
    """One weapon as boxes and cylinders, turning on its stand."""
    body_len, body_h, barrel, radius, stock, mag, scope, scale, stock_color = GUN_BUILDS[name]
    half = body_len / 2
    comps = [shape("Box", METAL, (0, 0, 0), (body_len, body_h, 0.06)),
             # The grip under the back of the body.
             shape("Box", DARK, (-half * 0.45, -body_h * 0.9, 0), (body_h * 0.45, body_h * 1.2, 0.05))]
    if stock:
        comps.append(shape("Box", stock_color, (-half - stock / 2, -body_h * 0.15, 0), (stock, body_h * 0.8, 0.05)))
    if mag:
        mw, mh = mag
        comps.append(shape("Box", DARK, (half * 0.3, -body_h / 2 - mh / 2, 0), (mw, mh, 0.045)))
    if name == "SHOTGUN":
        comps.append(shape("Box", stock_color, (half + barrel * 0.35, -radius * 2.2, 0), (barrel * 0.4, 0.05, 0.06)))
    kids = [cylinder_along_x(ids, "Barrel", DARK, (half + barrel / 2, body_h * 0.2, 0), barrel, radius)]
    if scope:
        kids.append(cylinder_along_x(ids, "Scope", DARK, (0, body_h / 2 + 0.035, 0), scope, 0.025))
        comps.append(shape("Box", METAL, (0, body_h / 2 + 0.012, 0), (0.05, 0.025, 0.03)))
    comps.append({"type": "GunRotator", "speed": speed})
    o = obj(ids, "Gun_" + name.replace(" ", ""), comps, kids, active=active, position=at)
    o["scale"] = [scale, scale, scale]
    return o


def stage_camera(ids, name, at, background=(0.05, 0.06, 0.09, 1), horizon=(0.2, 0.22, 0.27, 1), fov=40,
                 rotation=(0, 0, 0), depth=0):
    camera = {"type": "Camera", "fieldOfView": fov, "nearClipPlane": 0.05, "farClipPlane": 60,
              "backgroundColor": list(background), "horizonColor": list(horizon), "fogDensity": 0}
    if depth:
        camera["depth"] = depth
    return obj(ids, name, [camera], position=at, rotation=rotation)


def gun_stage(ids, name, at, show, active=True, camera_depth=0):
    """A camera, a light and the nine weapons, one shown; the weapon sits at screen point `show`
    (fractions of the screen) seen at 16:9. A stage opened over a scene that keeps its own
    camera on gives its camera a `camera_depth` above that one. Returns (the stage, the
    weapon objects)."""
    fov, depth = 40.0, 2.0
    tan_v = 0.364  # tan(20 degrees)
    gx = (show[0] - 0.5) * 2 * tan_v * 16 / 9 * depth
    gy = (show[1] - 0.5) * 2 * tan_v * depth
    guns = [gun_model(ids, n, (gx, gy, depth), active=(i == 0)) for i, (n, _) in enumerate(SHOP_WEAPONS)]
    stand = obj(ids, "Stand", [shape("Cylinder", (0.16, 0.17, 0.2, 1), (0, 0, 0), (0.9, 0.02, 0.9))],
                position=(gx, gy - 0.32, depth))
    light = obj(ids, "Light", [{"type": "Light", "color": [1, 0.96, 0.9, 1], "intensity": 1.1,
                                "ambientColor": [0.35, 0.36, 0.4, 1]}], rotation=(40, -30, 0))
    camera = stage_camera(ids, "Camera", (0, 0, 0), fov=fov, depth=camera_depth)
    return obj(ids, name, [], [camera, light, stand] + guns, position=at, active=active), guns


# --- the menu weapon shop (the lobby's panel 3) ---------------------------------------------

def menu_shop_panel(ids, hub):
    """The lobby's weapon shop: one weapon turning in the showcase, its name and price, buy or
    select, free coins for a video, and back. `hub` gives "menu", "earning_text", "sound",
    "loading", and may give "main_panel" (what BACK opens)."""
    pid = ids.take()
    menu = hub.get("menu")
    # The lobby's backdrop camera stays on behind the shop: the showcase's camera outranks it.
    # The weapon stands a little above the window's middle, so its stand clears the name card.
    stage, guns = gun_stage(ids, "GunsObject", (0, -200, 0), (0.37, 0.57), camera_depth=1)

    cards = [frame(ids, IMAGE_FIELDS[i], (0.5, 0), (640, 84), [label(ids, "Name", n, (0.5, 0.5), (600, 76), font=48)],
                   pos=(0, 60), active=(i == 0), border=GOLD) for i, (n, _) in enumerate(SHOP_WEAPONS)]
    window = showcase(ids, "Showcase", (0.37, 0.5), (1060, 640), cards)
    # The arrows stand in the gaps either side of the window (x 180 to 1240), clear of its edge.
    prev_btn = icon_button(ids, "PreviousBtn", "", (90 / 1920, 0.5), [call(pid, "ChangeWeapon", "Int", intArgument=-1)],
                           "arrow_left", size=(120, 120), active=False)
    next_btn = icon_button(ids, "NextBtn", "", (1316 / 1920, 0.5), [call(pid, "ChangeWeapon", "Int", intArgument=1)],
                           "arrow_right", size=(120, 120))

    price_row, price_text = coins_line(ids, "Price", "0", (0.5, 0.72), font=56, width=380)
    buy = icon_button(ids, "Buy", "BUY", (0.5, 0.5), [call(pid, "Buy_Weapon")], "coins", size=(380, 110),
                      color=GREEN, active=False)
    select = icon_button(ids, "select", "SELECT", (0.5, 0.5), [call(pid, "SelectWeapon")], "gun", size=(380, 110))
    free = icon_button(ids, "FreeCoins", "FREE +100", (0.5, 0.24), [call(pid, "RewardedVideo")], "video",
                       size=(380, 100), color=GOLD)
    info = frame(ids, "Info", (0.85, 0.5), (480, 640),
                 [label(ids, "PriceTitle", "PRICE", (0.5, 0.86), (400, 60), font=40), price_row, buy, select, free])

    # The lobby's coin balance stands at the top right over every panel and the shop writes
    # it; a second one of the shop's own would sit on top of it.
    extra = []
    if hub.get("earning_text") is None:
        balance_row, balance = coins_line(ids, "Balance", "0", (0.88, 0.92), font=48, width=320)
        extra = [balance_row]
    back_calls = [call(pid, "Back_Btn_GunSelction")]
    if hub.get("main_panel") is not None and menu is not None:
        back_calls.append(call(menu, "EnableMenu", "Object", objectArgument=hub["main_panel"]))
    back = icon_button(ids, "Back", "BACK", (0.08, 0.08), back_calls, "back", size=(240, 90))
    notice = frame(ids, "NoEnoughCoins", (0.5, 0.5), (820, 220),
                   [icon(ids, "Coins", "coins", (0.5, 0.72), (70, 70), color=COIN),
                    label(ids, "Text", "NOT ENOUGH COINS", (0.5, 0.36), (760, 80), font=52)],
                   active=False, border=(0.8, 0.2, 0.15, 1))

    script = {"type": "GunSelectionScript", "Guns": [g["id"] for g in guns], "index": 0, "gunselection": pid,
              "Buy": buy["id"], "select": select["id"], "NoEnoughCoins": notice["id"],
              "NextBtn": next_btn["id"], "PreviousBtn": prev_btn["id"], "PriceofGun": price_text["id"],
              "GunsObject": stage["id"]}
    for field, card in zip(IMAGE_FIELDS, cards):
        script[field] = card["id"]
    if hub.get("earning_text") is not None:
        script["EarningText"] = hub["earning_text"]
    else:
        script["TotalEarning"] = balance["id"]
    if hub.get("loading") is not None:
        script["MainLoading"] = hub["loading"]
    for (n, price), field in zip(SHOP_WEAPONS[1:], ["priceofmachinegun", "priceofAk47", "priceofSniper",
                                                   "priceofShotGun", "priceofMP5", "priceofSmg", "priceofScRifle",
                                                   "priceofHmg"]):
        script[field] = price
    return {"id": pid, "name": "WeaponShop", "active": False,
            # A clear raycast target over the whole screen: the shop is a panel in front (a
            # click never reaches the menu behind it, the cursor is free), and the model shows.
            "components": [rect(stretch=True), image((0, 0, 0, 0)), script] + back_key(back["id"]),
            "children": [stage] + veil_around(ids, (0.37, 0.5), (1060, 640)) +
                        [title(ids, "WEAPON SHOP"), window, prev_btn, next_btn, info] + extra + [back, notice]}


# --- the weapon-choice layer inside a level -----------------------------------------------

def guns_layer(ids, guns_id, gm, touch_id, camera_id, weapons_id):
    """What the level's GunsCanvas holds: the list of weapons the player owns, each handed to him
    by its button, and the in-level shop. `ids` should give late ids; `guns_id` is the layer's
    own object id, `gm` the GameManager's object."""
    shop_id = ids.take()
    sound = obj(ids, "ClickSound", [{"type": "AudioSource", "clip": "click", "playOnAwake": False}])

    # The list: eight weapons, each usable once owned.
    rows = []
    for p, (n, _) in enumerate(SHOP_WEAPONS[1:]):
        x = 0.27 if p % 2 == 0 else 0.73
        y = 0.8 - (p // 2) * 0.15
        lock = obj(ids, "GunLock", [rect(stretch=True), image((0, 0, 0, 1 - LOCKED_ALPHA), "", False)],
                   [icon(ids, "Lock", "lock", (1, 0.5), (48, 48), (-40, 0)),
                    label(ids, "Why", "BUY IN THE SHOP", (0.5, 0.5), (300, 30), pos=(30, -28), font=20)])
        rows.append(icon_button(ids, "Weapon%d" % (p + 1), n, (x, y),
                                # The camera and the weapons under it come back on first.
                                [call(guns_id, "OffGunSelection"),
                                 call(guns_id, "SelectthisWeapon", "Int", intArgument=p + 3)], "gun", size=(400, 96),
                                font=34))
        rows[-1]["children"][-1]["components"][0]["anchoredPosition3D"][1] = 12  # room for the lock's line
        rows[-1]["children"].append(lock)
    pick = icon_button(ids, "ShopPick", "SHOP PICK", (0.27, 0.19),
                       [call(guns_id, "OffGunSelection"), call(guns_id, "SelectinWeapons")], "gun", size=(400, 90),
                       color=GOLD, font=34)
    list_id = ids.take()
    # The shop's showcase must see through to its weapon: the list steps aside while it is open.
    open_shop = icon_button(ids, "OpenShop", "SHOP", (0.73, 0.19),
                            [call(guns_id, "Btn_GunSelction"), call(list_id, "SetActive", "Bool", boolArgument=False)],
                            "coins", size=(400, 90), color=GREEN, font=34)
    close = icon_button(ids, "Close", "CLOSE", (0.5, 0.07), [call(guns_id, "OffGunSelection")], "back",
                        size=(260, 76), font=32)
    weapon_list = {"id": list_id, "name": "ListLayer", "components": [rect(stretch=True), image((0, 0, 0, 0.88))],
                   "children": [frame(ids, "WeaponList", (0.5, 0.5), (1000, 900),
                                      [label(ids, "Title", "CHOOSE A WEAPON", (0.5, 0.95), (900, 70), font=50)] +
                                      rows + [pick, open_shop, close])]}

    # The shop, over the list when opened.
    stage, guns = gun_stage(ids, "GunStage", (0, -300, 0), (0.36, 0.52))
    cards = [frame(ids, IMAGE_FIELDS[i], (0.5, 0), (560, 76), [label(ids, "Name", n, (0.5, 0.5), (520, 70), font=44)],
                   pos=(0, 54), active=(i == 0), border=GOLD) for i, (n, _) in enumerate(SHOP_WEAPONS)]
    prices = [coins_line(ids, field, str(price), (0.5, 1), pos=(0, -54), font=44, width=300)[0]
              for field, (_, price) in zip(LEVEL_PRICE_FIELDS, SHOP_WEAPONS[1:])]
    for row in prices:
        row["active"] = False
    window = showcase(ids, "Showcase", (0.36, 0.52), (1000, 620), cards + prices)
    prev_btn = icon_button(ids, "Previous", "", (0.06, 0.52), [call(guns_id, "Previous")], "arrow_left",
                           size=(120, 120))
    next_btn = icon_button(ids, "Next", "", (0.66, 0.52), [call(guns_id, "Next")], "arrow_right", size=(120, 120))
    buy = icon_button(ids, "Buy", "BUY", (0.5, 0.62), [call(guns_id, "Buy_Weapon")], "coins", size=(380, 110),
                      color=GREEN, active=False)
    owned = frame(ids, "select", (0.5, 0.62), (380, 110),
                  [icon(ids, "Icon", "gun", (0, 0.5), (64, 64), (56, 0)),
                   label(ids, "Caption", "OWNED", (0.5, 0.5), (300, 90), pos=(30, 0), font=40)], border=GREEN)
    balance_row, balance = coins_line(ids, "Balance", "0", (0.5, 0.86), font=48, width=340)
    free = icon_button(ids, "FreeCoins", "FREE +100", (0.5, 0.4), [call(guns_id, "RewardedVideo")], "video",
                       size=(380, 100), color=GOLD)
    done = icon_button(ids, "Done", "CLOSE", (0.5, 0.14),
                       [call(guns_id, "Back_Btn_GunSelction"), call(list_id, "SetActive", "Bool", boolArgument=True)],
                       "back", size=(380, 96))
    info = frame(ids, "Info", (0.86, 0.52), (440, 640), [balance_row, buy, owned, free, done])
    notice = frame(ids, "NoEnoughCoins", (0.5, 0.5), (820, 220),
                   [icon(ids, "Coins", "coins", (0.5, 0.72), (70, 70), color=COIN),
                    label(ids, "Text", "NOT ENOUGH COINS", (0.5, 0.36), (760, 80), font=52)],
                   active=False, border=(0.8, 0.2, 0.15, 1))
    shop = {"id": shop_id, "name": "GunShop", "active": False,
            "components": [rect(stretch=True)] + back_key(done["id"]),
            "children": [stage] + veil_around(ids, (0.36, 0.52), (1000, 620)) +
                        [title(ids, "WEAPON SHOP"), window, prev_btn, next_btn, info, notice]}

    shop_c = {"type": "GunSelectionScript1", "Guns": [g["id"] for g in guns], "index": 0, "gunselection": shop_id,
              "Buy": buy["id"], "select": owned["id"], "TotalEarning": balance["id"], "NoEnoughCoins": notice["id"],
              "SoundManager": sound["id"]}
    for field, card in zip(IMAGE_FIELDS, cards):
        shop_c[field] = card["id"]
    for field, row in zip(LEVEL_PRICE_FIELDS, prices):
        shop_c[field] = row["id"]
    list_c = {"type": "SelectedWeapons", "weaponorder": [r["id"] for r in rows], "weapons": weapons_id,
              "CF2PaneL": touch_id, "FpsCamera": camera_id, "GunsCanvas": guns_id}
    return [shop_c, list_c] + back_key(close["id"]), [sound, weapon_list, shop]


def hud_gun_button(ids, gm):
    """The HUD's way into the weapon choice."""
    return icon_button(ids, "GunButton", "", (0.79, 0.92), [call(gm, "OnGunSelection")], "gun", size=(110, 110),
                       color=(1, 1, 1, 0.18))


# --- the vehicle showroom -----------------------------------------------------------------

VEHICLES = [  # name, price, (acceleration, handling, grip), body colour
    ("JEEP", 0, (55, 60, 50), (0.32, 0.42, 0.24, 1)),
    ("HUMVEE", 1500, (62, 55, 70), (0.62, 0.55, 0.38, 1)),
    ("TRUCK", 3000, (40, 45, 85), (0.3, 0.32, 0.36, 1)),
    ("BUGGY", 5000, (92, 85, 60), (0.75, 0.3, 0.12, 1)),
]
WHEEL = (0.08, 0.08, 0.09, 1)
GLASS = (0.35, 0.5, 0.62, 1)


def vehicle_model(ids, name, color, at, active):
    """A vehicle of boxes on four cylinder wheels, facing the camera's right."""
    # length (x), body height, width, cab (x offset, length, height), wheel radius, clearance
    builds = {"JEEP": (3.6, 0.8, 1.8, (-0.3, 1.6, 0.7), 0.42, 0.35),
              "HUMVEE": (4.4, 0.9, 2.1, (-0.2, 2.2, 0.75), 0.45, 0.4),
              "TRUCK": (5.4, 1.1, 2.2, (1.6, 1.6, 1.1), 0.5, 0.45),
              "BUGGY": (3.0, 0.45, 1.6, (-0.2, 1.1, 0.65), 0.4, 0.3)}
    length, height, width, (cab_x, cab_len, cab_h), r, clear = builds[name]
    base = clear + r * 0.3
    comps = [shape("Box", color, (0, base + height / 2, 0), (length, height, width))]
    if name == "BUGGY":
        # An open frame: roll-bar posts instead of a closed cab.
        for dx in (-cab_len / 2, cab_len / 2):
            for dz in (-width / 2 + 0.1, width / 2 - 0.1):
                comps.append(shape("Box", WHEEL, (cab_x + dx, base + height + cab_h / 2, dz), (0.08, cab_h, 0.08)))
        comps.append(shape("Box", WHEEL, (cab_x, base + height + cab_h, 0), (cab_len, 0.08, width - 0.1)))
    else:
        comps.append(shape("Box", color, (cab_x, base + height + cab_h / 2, 0), (cab_len, cab_h, width * 0.92)))
        comps.append(shape("Box", GLASS, (cab_x + cab_len / 2 + 0.01, base + height + cab_h * 0.55, 0),
                           (0.04, cab_h * 0.6, width * 0.8)))
    if name == "TRUCK":
        comps.append(shape("Box", (0.22, 0.24, 0.2, 1), (-0.9, base + height + 0.5, 0), (3.2, 1.0, width)))
    wheels = []
    for i, dx in enumerate((-length * 0.32, length * 0.32)):
        for j, dz in enumerate((-width / 2, width / 2)):
            wheels.append(obj(ids, "Wheel%d%d" % (i, j), [shape("Cylinder", WHEEL, (0, 0, 0), (r * 2, 0.14, r * 2))],
                              position=(dx, r, dz), rotation=(90, 0, 0)))
    return obj(ids, name.capitalize(), comps, wheels, position=at, active=active)


def notice_rail(ids, name, caption):
    """A notice parked to the left of the screen, slid in and out along its x. Its rail is drawn
    at twice the size, so the code's 1000 units to the left take it well off screen."""
    notice = frame(ids, name, (0.5, 0.5), (430, 110),
                   [label(ids, "Text", caption, (0.5, 0.5), (410, 100), font=26)], pos=(-1000, 0),
                   border=(0.8, 0.2, 0.15, 1))
    rail = obj(ids, "NoticeRail", [rect((0.5, 0.5), (960, 540))], [notice])
    rail["scale"] = [2, 2, 1]
    return rail, notice


def build_garage():
    ids = Ids()
    cid = ids.take()
    ground = obj(ids, "Ground", [shape("Plane", (0.16, 0.17, 0.19, 1), (0, 0, 0), (3, 1, 3))])
    vehicles = [vehicle_model(ids, n, c, (0, 0.25, 0), i == 0) for i, (n, _, _, c) in enumerate(VEHICLES)]
    turntable = obj(ids, "Turntable", [shape("Cylinder", (0.28, 0.29, 0.32, 1), (0, 0.12, 0), (8, 0.12, 8)),
                                       {"type": "GunRotator", "speed": 0.6}], vehicles)
    camera = stage_camera(ids, "Camera", (0, 3.2, -9.5), (0.12, 0.14, 0.2, 1), (0.4, 0.42, 0.46, 1), fov=50,
                          rotation=(12, 0, 0))
    light = obj(ids, "Light", [{"type": "Light", "color": [1, 0.97, 0.92, 1], "intensity": 1.1,
                                "ambientColor": [0.35, 0.36, 0.4, 1]}], rotation=(45, -35, 0))
    # The three rating bars ride with the camera, under their captions at the screen's right:
    # each marker slides from 0 to 1 along its rail's x, the rating / 100.
    bars, rails = [], []
    for k, (caption, rating) in enumerate(zip(("ACCELERATION", "HANDLING", "GRIP"), VEHICLES[0][2])):
        marker = obj(ids, caption.capitalize() + "Bar", [shape("Box", GOLD, (0, 0, 0), (0.03, 0.1, 0.05))],
                     position=(rating / 100.0, 0, -0.02))
        rail = obj(ids, caption.capitalize(), [shape("Box", (0.2, 0.21, 0.24, 1), (0.5, 0, 0), (1.04, 0.05, 0.03))],
                   [marker], position=(0, 1.13 - k * 0.33, 0))
        bars.append(marker)
        rails.append(rail)
    bar_group = obj(ids, "RatingBars", [], rails, position=(1.35, 0, 4.0))
    bar_group["scale"] = [1.65, 1, 1]
    camera["children"] = [bar_group]

    price_labels, specs = [], []
    for i, (n, price, ratings, _) in enumerate(VEHICLES):
        row = obj(ids, "Price%d" % (i + 1), [rect((0.5, 0.5), (420, 90), (0, -10))],
                  [icon(ids, "Coins", "coins", (0, 0.5), (60, 60), (40, 0), COIN),
                   label(ids, "Amount", "FREE" if price == 0 else str(price), (0.5, 0.5), (320, 80), pos=(40, 0),
                         font=54)], active=(i == 0))
        price_labels.append(row)
        specs.append(obj(ids, "Spec%d" % (i + 1), [rect(stretch=True)],
                         [label(ids, "Name", n, (0.5, 0.78), (420, 80), font=60)], active=(i == 0)))
    plate = frame(ids, "Plate", (0.18, 0.7), (480, 260), price_labels + specs)
    captions = showcase(ids, "Ratings", (0.83, 0.72), (560, 330),
                        [label(ids, c, c, (0.5, 1), (520, 40), pos=(0, -30 - k * 96), font=28)
                         for k, c in enumerate(("ACCELERATION", "HANDLING", "GRIP"))])

    left = icon_button(ids, "Left", "", (0.08, 0.45), [call(cid, "LeftFun"), call(cid, "setLocks")], "arrow_left",
                       size=(130, 130))
    right = icon_button(ids, "Right", "", (0.92, 0.45), [call(cid, "RightFun"), call(cid, "setLocks")],
                        "arrow_right", size=(130, 130))
    buy = icon_button(ids, "Buy", "BUY", (0.5, 0.1), [call(cid, "BuyFun")], "coins", size=(380, 110), color=GREEN,
                      active=False)
    play = icon_button(ids, "Continue", "CONTINUE", (0.5, 0.1), [call(cid, "NextBtnFun")], "jeep", size=(380, 110))
    free = icon_button(ids, "FreeCash", "FREE CASH", (0.82, 0.1), [call(cid, "showAd")], "video", size=(340, 96),
                       color=GOLD)
    home = icon_button(ids, "Home", "HOME", (0.08, 0.92), [call(cid, "Load")], "back", size=(240, 90))
    balance_row, balance = coins_line(ids, "Balance", "0", (0.16, 0.1), font=48, width=340)
    rail, notice = notice_rail(ids, "NotEnoughCash", "NOT ENOUGH COINS")
    loading = obj(ids, "Loading", [rect(stretch=True), image((0, 0, 0, 1))],
                  [label(ids, "Text", "LOADING...", (0.5, 0.5), (800, 120), font=72)], active=False)
    canvas = obj(ids, "Canvas", [canvas_component(), rect(stretch=True)],
                 [title(ids, "GARAGE", (0.5, 0.92), 560), plate, captions, left, right, buy, play, free, home,
                  balance_row, rail, loading])
    car = {"type": "CarSelection", "vehicleList": [v["id"] for v in vehicles],
           "carspec": [{"accel": a, "handling": h, "grip": g} for _, _, (a, h, g), _ in VEHICLES],
           "tweenobjs": [b["id"] for b in bars], "Car_Prices": [p["id"] for p in price_labels],
           "Car_Specs": [s["id"] for s in specs], "Vehicle2Price": VEHICLES[1][1], "Vehicle3Price": VEHICLES[2][1],
           "Vehicle4Price": VEHICLES[3][1], "activeObjectIdx": 0, "totalEarningTxt": balance["id"],
           "buyBtn": buy["id"], "playbtn": play["id"], "insuficientCash": notice["id"], "loading": loading["id"]}
    controller = {"id": cid, "name": "CarSelection",
                  "components": [car, {"type": "SceneLink", "scene": "LobbyScene"}]}
    return {"objects": [controller, camera, light, ground, turntable, canvas]}


# --- the loadout ----------------------------------------------------------------------------

# The loadout's guns: name, the model they are drawn as, price, and (damage, fire rate,
# accuracy, magazine) out of 100. The last is a gilded AK47.
LOADOUT = [
    ("M1911", "M1911", 0, (30, 40, 60, 20)), ("MP5", "MP5", 500, (40, 75, 55, 45)),
    ("SMG", "SMG", 800, (38, 85, 45, 50)), ("AK47", "AK47", 1200, (65, 60, 45, 45)),
    ("SC RIFLE", "SC RIFLE", 1600, (62, 62, 70, 45)), ("SHOTGUN", "SHOTGUN", 2000, (90, 20, 25, 15)),
    ("MACHINEGUN", "MACHINEGUN", 2600, (60, 80, 40, 90)), ("SNIPER", "SNIPER", 3200, (98, 12, 98, 10)),
    ("HMG", "HMG", 4000, (80, 78, 35, 100)), ("GOLDEN AK", "AK47", 5000, (70, 66, 55, 60)),
]
GILDED = (0.85, 0.66, 0.2, 1)


def spec_panel(ids, i, name, stats, active):
    rows = []
    for k, (caption, value) in enumerate(zip(("DAMAGE", "FIRE RATE", "ACCURACY", "MAGAZINE"), stats)):
        y = 0.7 - k * 0.17
        fill = obj(ids, "Fill", [rect((0, 0.5), (value * 2.4, 22), (value * 1.2, 0)), image(GOLD, "", False)])
        track = obj(ids, "Track", [rect((0.64, y), (240, 26)), image((0.15, 0.16, 0.2, 1), "", False)], [fill])
        rows += [label(ids, caption.title().replace(" ", ""), caption, (0.24, y), (200, 40), font=26), track]
    return frame(ids, "Spec%d" % (i + 1), (0.83, 0.62), (520, 400),
                 [label(ids, "Name", name, (0.5, 0.9), (480, 60), font=44)] + rows, active=active)


def build_loadout():
    ids = Ids()
    gid = ids.take()
    at = (-0.41, 0.17, 2.0)  # the showcase's middle, seen at 16:9 from two metres
    models = []
    for i, (_, build, _, _) in enumerate(LOADOUT):
        model = gun_model(ids, build, at, speed=0.8, active=(i == 0))
        model["name"] = "Gun%d" % (i + 1)
        if i == len(LOADOUT) - 1:
            for c in model["components"]:
                if c["type"] == "ShapeRenderer":
                    c["color"] = list(GILDED)
        models.append(model)
    glows = [obj(ids, "Glow%d" % (i + 1), [shape("Cylinder", (1, 0.75, 0.25, 0.5), (0, 0, 0), (0.7, 0.012, 0.7))],
                 position=(at[0], at[1] - 0.3, at[2]), active=(i == 0)) for i in range(len(LOADOUT))]
    camera = stage_camera(ids, "Camera", (0, 0, 0))
    light = obj(ids, "Light", [{"type": "Light", "color": [1, 0.96, 0.9, 1], "intensity": 1.1,
                                "ambientColor": [0.35, 0.36, 0.4, 1]}], rotation=(40, -30, 0))
    stage = obj(ids, "Stage", [], [camera, light] + models + glows)

    specs = [spec_panel(ids, i, name, stats, i == 0) for i, (name, _, _, stats) in enumerate(LOADOUT)]
    picks = [icon_button(ids, "Pick%d" % (i + 1), name, (0.09 + (i % 5) * 0.12, 0.24 if i < 5 else 0.12),
                         [call(gid, "SelectGun", "Int", intArgument=i)], size=(224, 84), font=26)
             for i, (name, _, _, _) in enumerate(LOADOUT)]
    price_row, price_text = coins_line(ids, "Price", "0", (0.5, 0.78), font=50, width=340)
    lock = icon(ids, "Lock", "lock", (0.5, 0.78), (80, 80), (-220, 0), active=False)
    buy = icon_button(ids, "Buy", "BUY", (0.5, 0.32), [call(gid, "Play")], "coins", size=(360, 110), color=GREEN,
                      active=False)
    play = icon_button(ids, "Play", "PLAY", (0.5, 0.32), [call(gid, "Play")], "gun", size=(360, 110))
    actions = frame(ids, "Actions", (0.83, 0.2), (520, 300), [price_row, lock, buy, play])
    selection = obj(ids, "WeaponSelection", [rect(stretch=True)],
                    [showcase(ids, "Showcase", (0.34, 0.62), (1060, 520))] + picks + specs + [actions])

    home = icon_button(ids, "Home", "HOME", (0.08, 0.92), [call(gid, "Load")], "back", size=(240, 90))
    balance_row, balance = coins_line(ids, "Balance", "0", (0.88, 0.92), font=48, width=340)
    top = obj(ids, "MainMenu", [rect(stretch=True)], [title(ids, "LOADOUT", (0.5, 0.92), 560), home, balance_row])

    # The notice hides the screen's panels; its OK brings them back.
    ok = icon_button(ids, "Ok", "OK", (0.5, 0.18),
                     [call(gid, "No"), call(selection["id"], "SetActive", "Bool", boolArgument=True),
                      call(top["id"], "SetActive", "Bool", boolArgument=True)], size=(240, 80))
    notice = frame(ids, "InsufficientCash", (0.5, 0.5), (860, 300),
                   [icon(ids, "Coins", "coins", (0.5, 0.8), (70, 70), color=COIN),
                    label(ids, "Text", "NOT ENOUGH COINS FOR THIS GUN", (0.5, 0.55), (800, 80), font=40), ok],
                   active=False, border=(0.8, 0.2, 0.15, 1))
    loading = obj(ids, "LoadingPanel", [rect(stretch=True), image((0, 0, 0, 1))],
                  [label(ids, "Text", "LOADING...", (0.5, 0.5), (800, 120), font=72)], active=False)
    canvas = obj(ids, "Canvas", [canvas_component(), rect(stretch=True)], [selection, top, notice, loading])

    gun_c = {"type": "GunSelection", "GunsList": [m["id"] for m in models],
             "StatsPanels": [s["id"] for s in specs], "Glow": [g["id"] for g in glows],
             "GunsPrice": [p for _, _, p, _ in LOADOUT], "GunPrice": price_text["id"],
             "totalEarningTxt": balance["id"], "Lock": lock["id"], "BuyButton": buy["id"], "playButton": play["id"],
             "insuficientCash": notice["id"], "loadingpanel": loading["id"], "weaponselection": selection["id"],
             "MainMenu": top["id"]}
    controller = {"id": gid, "name": "GunSelection",
                  "components": [gun_c, {"type": "SceneLink", "scene": "LobbyScene"}]}
    return {"objects": [controller, stage, canvas]}


def build_hub_return():
    ids = Ids()
    return {"objects": [obj(ids, "HubReturn", [{"type": "HubReturn"}])]}
