"""The menu screens' shared looks: framed panels with a title, buttons with an icon left of
the caption, the greyed lock over a locked item, the coin balance. Sprite names are the
window's painters (engine/render/gl/GlSprites.cpp); screens may add helpers at the end."""
from .parts import button, image, label, obj, rect

FRAME = (0.78, 0.62, 0.3, 1)        # the border, a brass line round every panel
BODY = (0.07, 0.09, 0.11, 0.92)     # the panel's dark body
BUTTON = (0.15, 0.35, 0.6, 1)
BUTTON_DANGER = (0.6, 0.18, 0.14, 1)
ICON = (1, 1, 1, 1)
LOCKED_ALPHA = 0.45
TITLE_FONT = 64
CAPTION_FONT = 38


def frame(ids, name, anchor, size, children=None, active=False, border=6, components=None):
    """A panel: a border image a little larger than the dark body on it. The border takes the
    raycasts, so what lies under the panel is out of reach while it is up."""
    w, h = size
    body = obj(ids, "Body", [rect((0.5, 0.5), (w - 2 * border, h - 2 * border)), image(BODY, raycast=False)])
    return obj(ids, name, [rect(anchor, size), image(FRAME)] + (components or []),
               [body] + (children or []), active=active)


def title(ids, text, width, name="Title", font=TITLE_FONT):
    """The panel's title across its top."""
    return label(ids, name, text, (0.5, 1), (width - 40, 90), pos=(0, -60), font=font)


def icon(ids, sprite, anchor=(0.5, 0.5), size=(64, 64), pos=(0, 0), color=ICON, name="Icon"):
    return obj(ids, name, [rect(anchor, size, pos), image(color, sprite, False)])


def icon_button(ids, name, caption, sprite, anchor, target, method, arg=None, size=(520, 86), pos=(0, 0),
                color=BUTTON, calls=None, font=CAPTION_FONT, active=True, interactable=True, extra=None):
    """A button with its icon at the left and its caption beside it. `calls` are further
    bindings run after the first, in order (for example a click sound)."""
    w, h = size
    b = button(target, method, arg)
    b["onClick"] += calls or []
    if not interactable:
        b["interactable"] = False
    icon_size = min(h - 18, 64)
    children = [icon(ids, sprite, (0, 0.5), (icon_size, icon_size), (18 + icon_size / 2, 0)),
                label(ids, "Caption", caption, (0.5, 0.5), (w - icon_size - 40, h), pos=(icon_size / 2 + 10, 0),
                      font=font)]
    return obj(ids, name, [rect(anchor, size, pos), image(color), b] + (extra or []), children, active=active)


def small_button(ids, name, sprite, anchor, target, method, arg=None, size=(96, 96), pos=(0, 0), color=BUTTON,
                 components=None):
    """A square button that is only its icon."""
    w, h = size
    return obj(ids, name, [rect(anchor, size, pos), image(color), button(target, method, arg)] + (components or []),
               [icon(ids, sprite, (0.5, 0.5), (w * 0.66, h * 0.66))])


def back_button(ids, target, method, arg=None, anchor=(0, 0), pos=(150, 70), name="Back", caption="BACK"):
    return icon_button(ids, name, caption, "back", anchor, target, method, arg, size=(260, 86), pos=pos)


def lock_overlay(ids, size, line, target, method, name="Lock"):
    """What lies over a locked item: a grey cover (alpha 0.45 over the item) with the lock and
    a line saying what unlocks it. The cover is itself a button, so a tap on the locked item
    asks for what unlocks it."""
    w, h = size
    cover = image((0.2, 0.2, 0.2, LOCKED_ALPHA))
    return obj(ids, name, [rect((0.5, 0.5), size), cover, button(target, method)],
               [icon(ids, "lock", (1, 1), (56, 56), (-40, -40), name="LockIcon"),
                label(ids, "Unlocks", line, (0.5, 0), (w - 20, 30), pos=(0, 18), font=22)])


def object_arg(object_id):
    """A binding's argument that is a scene object."""
    return {"mode": "Object", "objectArgument": object_id}


def int_arg(value):
    return {"mode": "Int", "intArgument": value}


def string_arg(value):
    return {"mode": "String", "stringArgument": value}


def call(target, method, arg=None):
    """One more binding for a button's onClick."""
    c = {"target": target, "methodName": method, "mode": "Void"}
    if arg is not None:
        c.update(arg)
    return c


def coin_balance(ids, name, anchor, pos, text_name="Earning"):
    """The coin balance: the coin picture and the number beside it. Returns (object, text id)."""
    amount = label(ids, text_name, "0", (0, 0.5), (220, 70), pos=(200, 0), font=44)
    holder = obj(ids, name, [rect(anchor, (320, 90), pos), image((0, 0, 0, 0.55), raycast=False)],
                 [icon(ids, "coins", (0, 0.5), (64, 64), (48, 0), color=(1, 0.82, 0.2, 1)), amount])
    return holder, amount["id"]


def placeholder_panel(ids, name, caption, target, back_method, back_arg=None):
    """An empty framed panel with its title and a back button, for a screen not built yet."""
    back = back_button(ids, target, back_method, back_arg, anchor=(0.5, 0), pos=(0, 80))
    return frame(ids, name, (0.5, 0.5), (1100, 700), [title(ids, caption, 1100), back])
