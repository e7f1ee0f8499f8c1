"""The start-up scene "Start": three splash cards that fade in and out on the controller's cue,
a hint that the game is getting ready, the privacy notice (hidden until needed), the ad space,
and the object that brings up the ad side (it starts the consent flow)."""
from .parts import Ids, button, image, label, obj, rect

PRIVACY_URL = "https://strikehound.games/privacy"


def card(ids, name, colour, children, active=True):
    """A full-screen splash card: its animator's "fadeout"/"fadein" drive its canvas group."""
    return obj(ids, name, [rect(stretch=True), image(colour, "", False),
                           {"type": "CanvasGroup", "alpha": 1, "interactable": False, "blocksRaycasts": False},
                           {"type": "Animator", "controller": "SplashImage"}, {"type": "SplashFade"}],
               children, active=active)


def notice_button(ids, name, caption, anchor, size, target, method, colour):
    return obj(ids, name, [rect(anchor, size), image(colour), button(target, method)],
               [label(ids, "Caption", caption, (0.5, 0.5), size, font=40)])


def build_start():
    ids = Ids()
    controller_id = ids.take()
    title = card(ids, "TitleCard", (0.05, 0.06, 0.08, 1), [
        obj(ids, "Emblem", [rect((0.5, 0.64), (220, 220)), image((0.85, 0.55, 0.12, 1), "shield", False)]),
        label(ids, "Title", "STRIKEHOUND", (0.5, 0.42), (1400, 170), font=150),
        label(ids, "Tagline", "THE HUNT BEGINS", (0.5, 0.3), (1000, 70), font=44),
    ])
    headphones = card(ids, "HeadphonesCard", (0.02, 0.02, 0.03, 1), [
        obj(ids, "Headphones", [rect((0.5, 0.6), (240, 240)), image((0.9, 0.9, 0.9, 1), "headphones", False)]),
        label(ids, "Advice", "FOR A BETTER EXPERIENCE", (0.5, 0.4), (1400, 90), font=64),
        label(ids, "Advice2", "PLAY WITH HEADPHONES", (0.5, 0.31), (1400, 90), font=64),
    ], active=False)
    studio = card(ids, "StudioCard", (0.9, 0.9, 0.88, 1), [
        obj(ids, "StudioLogo", [rect((0.5, 0.58), (360, 360)), image((0.12, 0.14, 0.18, 1), "company_logo", False)]),
        label(ids, "Studio", "HOUND WORKS STUDIO", (0.5, 0.3), (1200, 90), font=64,
              extra=[]),
        label(ids, "Presents", "PRESENTS", (0.5, 0.22), (800, 60), font=36),
    ], active=False)
    for child in studio["children"][1:]:
        for c in child["components"]:
            if c["type"] == "Text":
                c["color"] = [0.12, 0.14, 0.18, 1]
    # The hint stays over every card, the light studio card too: a dark strip keeps it readable.
    hint_strip = obj(ids, "ProgressStrip", [rect((0.5, 0.15), (520, 64)), image((0.03, 0.04, 0.06, 0.7), "", False)])
    hint = label(ids, "Progress", "GETTING READY...", (0.5, 0.15), (900, 60), font=34)
    ad_space = obj(ids, "NativeBan", [rect((0.5, 0.0), (728, 90), (0, 45)), image((0.16, 0.17, 0.2, 0.9), "", False)],
                   [label(ids, "AdLabel", "AD", (0.5, 0.5), (728, 90), font=30)], active=False)
    privacy = obj(ids, "PrivacyObj", [rect(stretch=True), image((0.03, 0.04, 0.06, 0.95))], [
        obj(ids, "Frame", [rect((0.5, 0.52), (1240, 700)), image((0.3, 0.34, 0.4, 1), "", False)], [
            obj(ids, "Body", [rect((0.5, 0.5), (1220, 680)), image((0.1, 0.12, 0.15, 1), "", False)]),
            label(ids, "Title", "PRIVACY AND ADS", (0.5, 0.86), (1100, 90), font=60),
            label(ids, "Text", "This free game shows ads. By agreeing, you accept our privacy policy and allow our "
                  "ad partners to use your device's advertising identifier.", (0.5, 0.58), (1080, 220), font=36),
            notice_button(ids, "AgreeButton", "AGREE", (0.5, 0.24), (420, 110), controller_id, "On_AgreeButton",
                          (0.1, 0.5, 0.25, 1)),
            notice_button(ids, "PrivacyButton", "PRIVACY POLICY", (0.5, 0.08), (420, 70), controller_id,
                          "On_PrivacyButton", (0.15, 0.35, 0.6, 1)),
        ]),
    ], active=False)
    canvas = obj(ids, "Canvas", [{"type": "Canvas", "uiScaleMode": "ScaleWithScreenSize",
                                  "referenceResolution": [1920, 1080]}, rect(stretch=True)],
                 [title, headphones, studio, hint_strip, hint, ad_space, privacy])
    ad_loader = obj(ids, "AddLoder", [{"type": "ConsentRequest"}, {"type": "AdControllerLoader"}], active=False)
    controller = {"id": controller_id, "name": "StartImagecontroller", "components": [
        {"type": "StartImagecontroller", "startimage": title["id"], "rend1": headphones["id"], "rend2": studio["id"],
         "AddLoder": ad_loader["id"], "NativeBan": ad_space["id"], "PrivacyObj": privacy["id"],
         "privacyPolicyUrl": PRIVACY_URL}]}
    return {"objects": [controller, ad_loader, canvas]}
