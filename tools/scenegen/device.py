"""The device overlays that live on the persistent object: the no-connection panel and its
"still checking" notice, the no-video notice, the black cover behind app-open ads and the
ad-break notice, each laid out for portrait and for landscape, and the star-rating panel.
`device_objects` returns the canvases and the components that drive them, for whichever
persistent object carries them (the "Connectivity" prefab until the ad controller does)."""
from .menuparts import BUTTON, frame, icon, icon_button, int_arg, title
from .parts import Ids, button, image, label, obj, rect

# Over every scene's own canvases, the loading screen's included.
SORTING_ORDER = 500
SHADE = (0, 0, 0, 0.75)
OK_GREEN = (0.1, 0.5, 0.25, 1)
STAR_DIM = (0.3, 0.3, 0.32, 1)
STAR_LIT = (1, 0.82, 0.2, 1)


def canvas(ids, name, reference, children):
    return obj(ids, name, [{"type": "Canvas", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": list(reference),
                            "sortingOrder": SORTING_ORDER}, rect(stretch=True)], children, active=False)


def shade(ids, name, children, active=False, colour=SHADE):
    """A full-screen cover that takes every tap, so nothing under the panel can be pressed."""
    return obj(ids, name, [rect(stretch=True), image(colour)], children, active=active)


def message_panel(ids, name, size, heading, lines, caption, sprite, handler, method, colour, active):
    w, h = size
    body = [title(ids, heading, w, font=58),
            label(ids, "Message", lines, (0.5, 0.55), (w - 80, h * 0.35), font=36),
            icon_button(ids, "Button", caption, sprite, (0.5, 0), handler, method, size=(360, 100), pos=(0, 90),
                        color=colour)]
    return frame(ids, name, (0.5, 0.5), size, body, active=active)


def connection_set(ids, suffix, handler, size):
    """One orientation's canvas: the no-connection panel with RETRY, and the notice shown while
    the connection is checked again."""
    no_wifi = message_panel(ids, "PanelNoWifi" + suffix, size, "NO CONNECTION",
                            "Check your Wi-Fi or mobile data, then try again.", "RETRY", "reset", handler,
                            "wifi_okbtn", BUTTON, True)
    w, h = size
    alert = frame(ids, "PanelAlertWifi" + suffix, (0.5, 0.5), (w, h * 0.6), [
        title(ids, "STILL NO CONNECTION", w, font=50),
        label(ids, "Message", "Checking again...", (0.5, 0.4), (w - 80, 80), font=38)], active=False)
    return canvas(ids, "WifiCanvas" + suffix, (1080, 1920) if suffix == "portrait" else (1920, 1080),
                  [shade(ids, "Shade", [no_wifi, alert], active=True)])


def no_ad_panel(ids, suffix, handler, size):
    return shade(ids, "PanelNoAd" + suffix, [
        message_panel(ids, "Frame", size, "NO VIDEO RIGHT NOW", "There is no video to watch just now. Please try again "
                      "in a moment.", "OK", "tick", handler, "NoAd_okbtn", OK_GREEN, True)])


def star_button(ids, index, rater):
    lit = obj(ids, "Lit", [rect((0.5, 0.5), (110, 110)), image(STAR_LIT, "star", False)], active=False)
    return obj(ids, "Star%d" % (index + 1), [rect((0.5, 0.36), (130, 130), ((index - 2) * 150, 0)),
                                             image((0, 0, 0, 0), raycast=True), button(rater, "RateUsStart",
                                                                                      int_arg(index))],
               [icon(ids, "star", (0.5, 0.5), (110, 110), color=STAR_DIM, name="Dim"), lit]), lit["id"]


def rate_panel(ids, rater):
    stars, lit = [], []
    for i in range(5):
        b, lit_id = star_button(ids, i, rater)
        stars.append(b)
        lit.append(lit_id)
    # A player who would rather not rate closes it (the back key too); it asks again another time.
    later = icon_button(ids, "NotNow", "NOT NOW", "back", (0.5, 0), None, "SetActive",
                        {"mode": "Bool", "boolArgument": False}, size=(300, 80), pos=(0, 70))
    panel = shade(ids, "RateUs_Panel", [frame(ids, "Frame", (0.5, 0.5), (1000, 520), [
        title(ids, "ENJOYING STRIKEHOUND?", 1000, font=54),
        label(ids, "Message", "Tap a star to rate the game.", (0.5, 0.7), (900, 60), font=36)] + stars + [later],
        active=True)])
    for c in later["components"]:
        if c["type"] == "Button":
            c["onClick"][0]["target"] = panel["id"]
    panel["components"].append({"type": "BackKey", "button": later["id"]})
    return panel, lit


def device_objects(ids, host_id):
    """The overlays' canvases and the three components for the persistent object `host_id`.
    Returns (children, components)."""
    handler = host_id
    portrait = connection_set(ids, "portrait", handler, (900, 700))
    landscape = connection_set(ids, "Landscape", handler, (1100, 620))
    no_ad_portrait = no_ad_panel(ids, "Portrait", handler, (900, 640))
    no_ad_landscape = no_ad_panel(ids, "Landscape", handler, (1100, 580))
    black = obj(ids, "BlackFScreen", [rect(stretch=True), image((0, 0, 0, 1))], active=False)
    ad_break = shade(ids, "AdBreak", [frame(ids, "Frame", (0.5, 0.5), (760, 260), [
        label(ids, "Message", "AD BREAK", (0.5, 0.5), (700, 120), font=72)], active=True)])
    rate, lit = rate_panel(ids, host_id)
    overlays = obj(ids, "Overlays", [{"type": "Canvas", "uiScaleMode": "ScaleWithScreenSize",
                                      "referenceResolution": [1920, 1080], "sortingOrder": SORTING_ORDER},
                                     rect(stretch=True)], [black, ad_break, no_ad_portrait, no_ad_landscape, rate])

    def child(o, name):
        return next(c for c in o["children"] if c["name"] == name)

    def panel(canvas_obj, name):
        return next(c for c in child(canvas_obj, "Shade")["children"] if c["name"].startswith(name))

    components = [
        {"type": "InternetCK_Handler",
         "WifiCanvasportrait": portrait["id"], "WifiCanvasLandscape": landscape["id"],
         "PanelNoWifiportrait": panel(portrait, "PanelNoWifi")["id"],
         "PanelNoWifiLandscape": panel(landscape, "PanelNoWifi")["id"],
         "PanelAlertWifiportait": panel(portrait, "PanelAlertWifi")["id"],
         "PanelAlertWifiLandscape": panel(landscape, "PanelAlertWifi")["id"],
         "PanelNoAdPortrait": no_ad_portrait["id"], "PanelNoAdLandscape": no_ad_landscape["id"],
         "BlackFScreen": black["id"], "AdBreak": ad_break["id"], "RateUsPanel": rate["id"]},
        {"type": "MobileQualityManager"},
        {"type": "RateUs", "stars": lit, "RateUs_Panel": rate["id"]},
    ]
    return [portrait, landscape, overlays], components


def connectivity_prefab():
    """The persistent object the start scene makes once a run, until the ad controller's object
    carries these components and canvases."""
    ids = Ids()
    host_id = ids.take()
    children, components = device_objects(ids, host_id)
    return {"objects": [{"id": host_id, "name": "Connectivity", "components": components, "children": children}]}
