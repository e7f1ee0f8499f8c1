"""The hub's settings panel (menu panel 4) and its key bindings screen (menu panel 5).

    settings_panel(ids, hub) -> dict
    keys_panel(ids, hub) -> dict

Both are inactive full-screen panels for the hub's canvas (1920x1080 reference). The panels
open each other and the main panel through MainMenuScript.EnableMenu on hub["menu"], so each
needs the others' object ids before they exist: hub["main_panel"] (menu panel 0),
hub["settings_panel"] and hub["keys_panel"] are read when the composer set them and taken
(and written back into hub) when it did not, so the two builders agree in either order and
the panel each returns carries the id hub names for it.

    python3 tools/scenegen/settings.py --write PATH   # both panels in a scene of their own
"""
import json
import os
import sys

if __package__ in (None, ""):
    sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    from scenegen.parts import Ids, image, label, obj, rect, text  # noqa: E402
else:
    from .parts import Ids, image, label, obj, rect, text

# The quality levels the buttons set, in the engine's numbering.
QUALITY = ("LOW", "MEDIUM", "HIGH", "VERY HIGH")
# The inputs a player rebinds, in the screen's order (KeyBindingsScreen::Rebindable).
REBINDABLE = ("Forward", "Back", "Left", "Right", "Fire", "Zoom", "Reload", "Jump", "Sprint", "Crouch",
              "Throw Grenade", "Use", "Melee Attack", "Select Next Weapon", "Free Cursor", "Escape")

BODY = (0.06, 0.08, 0.11, 0.94)
BORDER = (0.55, 0.62, 0.7, 1)
BUTTON = (0.15, 0.35, 0.6, 1)
GLOW = (1, 0.8, 0.2, 1)


def panel_id(ids, hub, key):
    """The object id hub names for a panel, taken now (and kept in hub) when it names none."""
    if hub.get(key) is None:
        hub[key] = ids.take()
    return hub[key]


def call(target, method, component=None, **argument):
    """One onClick / onValueChanged binding; `argument` is e.g. intArgument=2 or objectArgument=id."""
    c = {"target": target, "methodName": method, "mode": "Void"}
    if component:
        c["component"] = component
    for k, v in argument.items():
        c[k] = v
        c["mode"] = {"intArgument": "Int", "floatArgument": "Float", "stringArgument": "String",
                     "objectArgument": "Object", "boolArgument": "Bool", "event": "EventDefined"}[k]
    if "event" in c:
        del c["event"]
    return c


def open_panel(hub, panel):
    return call(hub["menu"], "EnableMenu", objectArgument=panel)


# The panel's own clear raycast target over the whole screen: it is a panel in front (no click
# reaches the menu behind it, the cursor is free).
CLEAR = (0, 0, 0, 0)


# Both panels stand between the hub's coin balance (top right) and its loading tip (bottom
# right), which are drawn over them: a panel this tall keeps its frame clear of both.
PANEL_HEIGHT = 860
# The settings rows, in reference pixels from the panel's middle: each caption's centre, and
# the span its control fills (a slider, its value after it), so every row lines up.
CAPTION_X = -430
CONTROL_LEFT, CONTROL_RIGHT = -210, 650
SLIDER_WIDTH = 640


def frame(ids, size):
    """A dark body on a slightly larger border, centred."""
    return [obj(ids, "Border", [rect((0.5, 0.5), (size[0] + 12, size[1] + 12)), image(BORDER, "", False)]),
            obj(ids, "Body", [rect((0.5, 0.5), size), image(BODY, "", False)])]


def title(ids, caption):
    return label(ids, "Title", caption, (0.5, 0.84), (900, 90), font=64)


def icon_button(ids, name, caption, anchor, calls, icon=None, size=(300, 90), sound=None, font=34, margin=40):
    """A button with its icon left of the caption; `calls` are its onClick bindings, the click
    sound first when the hub has one. The caption wraps at the button's width less `margin`."""
    on_click = ([call(sound, "PlaySound", intArgument=0)] if sound is not None else []) + calls
    children = [label(ids, "Caption", caption, (0.5, 0.5), (size[0] - margin, size[1]), pos=(24 if icon else 0, 0),
                      font=font)]
    if icon:
        children.insert(0, obj(ids, "Icon", [rect((0, 0.5), (56, 56), (44, 0)), image((1, 1, 1, 1), icon, False)]))
    return obj(ids, name, [rect(anchor, size), image(BUTTON), {"type": "Button", "onClick": on_click}], children)


def slider_row(ids, name, caption, y, lo, hi, value, target, method, component):
    """A caption, the slider and its value beside it; returns (row, slider, value label)."""
    slider = obj(ids, name + "Slider",
                 [rect((0.5, 0.5), (SLIDER_WIDTH, 44), (CONTROL_LEFT + SLIDER_WIDTH / 2, 0)), image((1, 1, 1, 0.3)),
                  {"type": "Slider", "minValue": lo, "maxValue": hi, "value": value,
                   "onValueChanged": [call(target, method, component, event=True)]}])
    value_label = label(ids, name + "Value", "", (0.5, 0.5), (180, 60),
                        pos=((CONTROL_LEFT + SLIDER_WIDTH + CONTROL_RIGHT) / 2, 0))
    row = obj(ids, name, [rect((0.5, y), (1400, 70))],
              [label(ids, "Caption", caption, (0.5, 0.5), (360, 60), pos=(CAPTION_X, 0)), slider, value_label])
    return row, slider, value_label


def settings_panel(ids, hub):
    """Menu panel 4: volume, look speeds, quality, invert look and full screen, KEYS, SAVE, CANCEL."""
    me = panel_id(ids, hub, "settings_panel")
    keys = panel_id(ids, hub, "keys_panel")
    main = panel_id(ids, hub, "main_panel")
    sound = hub.get("sound")

    volume, volume_slider, volume_value = slider_row(ids, "Volume", "VOLUME", 0.74, 0, 1, 1, me,
                                                     "OnSliderValueChanged", "GameSettingsManager")
    mouse, mouse_slider, mouse_value = slider_row(ids, "MouseLook", "MOUSE LOOK", 0.645, 0.2, 3, 1, me,
                                                  "OnMouseSensitivityChanged", "DesktopSettings")
    touch, touch_slider, touch_value = slider_row(ids, "TouchLook", "TOUCH LOOK", 0.55, 0.2, 2, 1, me,
                                                  "OnTouchSensitivityChanged", "DesktopSettings")

    # The four quality buttons share the sliders' span, its value column included.
    gap = 20
    width = (CONTROL_RIGHT - CONTROL_LEFT - gap * (len(QUALITY) - 1)) / len(QUALITY)
    glows, quality_buttons = [], []
    for level, caption in enumerate(QUALITY):
        glow = obj(ids, "Glow", [rect((0.5, 0.5), (width + 16, 102)), image(GLOW, "", False)])
        glow["components"][1]["enabled"] = False
        glows.append(glow)
        b = icon_button(ids, "Quality" + str(level), caption, (0.5, 0.45),
                        [call(me, "SetQuality", "GameSettingsManager", intArgument=level)], size=(width, 86),
                        sound=sound, font=28, margin=16)
        b["components"][0]["anchoredPosition3D"] = [CONTROL_LEFT + width / 2 + level * (width + gap), 0, 0]
        # The highlight frames its button from behind.
        b["children"].insert(0, glow)
        quality_buttons.append(b)
    quality = obj(ids, "Quality", [rect(stretch=True)],
                  [label(ids, "Caption", "QUALITY", (0.5, 0.45), (360, 60), pos=(CAPTION_X, 0))] + quality_buttons)

    # The two switches span the row from the captions' column to the values'.
    left, right = CAPTION_X - 180, CONTROL_RIGHT
    half = (right - left - gap) / 2
    invert = icon_button(ids, "InvertLook", "INVERT LOOK: OFF", (0.5, 0.34),
                         [call(me, "ToggleInvertLook", "DesktopSettings")], size=(half, 86), sound=sound)
    invert["components"][0]["anchoredPosition3D"] = [left + half / 2, 0, 0]
    full = icon_button(ids, "FullScreen", "FULL SCREEN: OFF", (0.5, 0.34),
                       [call(me, "ToggleFullScreen", "DesktopSettings")], size=(half, 86), sound=sound)
    full["components"][0]["anchoredPosition3D"] = [right - half / 2, 0, 0]

    keys_button = icon_button(ids, "Keys", "KEYS", (0.3, 0.2), [open_panel(hub, keys)], "keyboard", size=(320, 90),
                              sound=sound)
    save = icon_button(ids, "Save", "SAVE", (0.5, 0.2), [open_panel(hub, main)], "tick", size=(320, 90), sound=sound)
    # Cancel puts back what was in force when the panel opened, then leaves.
    cancel = icon_button(ids, "Cancel", "CANCEL", (0.7, 0.2),
                         [call(me, "CancelSettings", "GameSettingsManager"),
                          call(me, "CancelSettings", "DesktopSettings"), open_panel(hub, main)], "back",
                         size=(320, 90), sound=sound)

    panel = obj(ids, "SettingsPanel", [rect(stretch=True), image(CLEAR)],
                frame(ids, (1500, PANEL_HEIGHT)) + [title(ids, "SETTINGS"), volume, mouse, touch, quality, invert, full,
                                           keys_button, save, cancel], active=False)
    panel["id"] = me
    panel["components"] += [
        {"type": "GameSettingsManager", "SliderValue": volume_slider["id"],
         "GlowImages": [g["id"] for g in glows], "ValueText": volume_value["id"]},
        {"type": "DesktopSettings", "mouseSlider": mouse_slider["id"], "touchSlider": touch_slider["id"],
         "mouseValue": mouse_value["id"], "touchValue": touch_value["id"],
         "invertCaption": caption_of(invert), "fullScreenCaption": caption_of(full)},
        {"type": "BackKey", "button": cancel["id"]},
    ]
    return panel


def caption_of(button):
    return next(c["id"] for c in button["children"] if c["name"] == "Caption")


def keys_panel(ids, hub):
    """Menu panel 5: a row per rebindable input with its keys and CHANGE; RESET and BACK."""
    me = panel_id(ids, hub, "keys_panel")
    settings = panel_id(ids, hub, "settings_panel")
    sound = hub.get("sound")
    rows, children = [], []
    per_column = (len(REBINDABLE) + 1) // 2
    # Two columns of rows, each row its caption, the keys bound to it and CHANGE side by side,
    # wide enough that the longest of each ("SELECT NEXT WEAPON", a stick and two shift keys)
    # stays on one line.
    column_x = (-460, 460)
    for n, name in enumerate(REBINDABLE):
        column, line = divmod(n, per_column)
        keys_text = label(ids, "Keys", "", (0.5, 0.5), (420, 58), pos=(60, 0), font=22)
        change = icon_button(ids, "Change", "CHANGE", (0.5, 0.5),
                             [call(me, "Change", "KeyBindingsScreen", stringArgument=name)], size=(140, 52),
                             sound=sound, font=24, margin=12)
        change["components"][0]["anchoredPosition3D"] = [360, 0, 0]
        row = obj(ids, name, [rect((0.5, 0.764 - line * 0.0595), (860, 58), (column_x[column], 0))],
                  [label(ids, "Caption", name.upper(), (0.5, 0.5), (270, 58), pos=(-295, 0), font=22),
                   keys_text, change])
        children.append(row)
        rows.append({"input": name, "keys": keys_text["id"]})
    prompt = label(ids, "Prompt", "", (0.5, 0.27), (1200, 60), font=36)
    reset = icon_button(ids, "Reset", "RESET", (0.35, 0.18),
                        [call(me, "Reset", "KeyBindingsScreen")], "reset", sound=sound)
    back = icon_button(ids, "Back", "BACK", (0.65, 0.18), [open_panel(hub, settings)], "back", sound=sound)
    panel = obj(ids, "KeysPanel", [rect(stretch=True), image(CLEAR)],
                frame(ids, (1840, PANEL_HEIGHT)) + [title(ids, "CONTROLS")] + children + [prompt, reset, back],
                active=False)
    panel["id"] = me
    panel["components"] += [{"type": "KeyBindingsScreen", "rows": rows, "prompt": prompt["id"]},
                            {"type": "BackKey", "button": back["id"]}]
    return panel


def preview_scene():
    """Both panels on a canvas of their own, with stand-ins for the hub's menu object and main
    panel: what the game's tests load to press the panels' buttons."""
    ids = Ids()
    menu = obj(ids, "MainMenu", [])
    hub = {"menu": menu["id"], "sound": None}
    settings = settings_panel(ids, hub)
    keys = keys_panel(ids, hub)
    main = obj(ids, "MainPanel", [rect(stretch=True)], active=False)
    main["id"] = hub["main_panel"]
    canvas = obj(ids, "Canvas", [{"type": "Canvas", "uiScaleMode": "ScaleWithScreenSize",
                                  "referenceResolution": [1920, 1080]}, rect(stretch=True)],
                 [main, settings, keys])
    return {"objects": [menu, canvas]}


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] != "--write":
        sys.exit("usage: settings.py --write PATH")
    with open(sys.argv[2], "w") as f:
        json.dump(preview_scene(), f, indent=1)
        f.write("\n")
