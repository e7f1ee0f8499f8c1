"""The scenes outside a level: the lobby and the engine's demo."""
from .parts import Ids, image, label, obj, push_button, rect

def build_lobby():
    ids = Ids()
    lobby_id = ids.take()
    buttons = [push_button(ids, name, name.upper(), (0.5, y), lobby_id, method, size=(420, 110))
               for name, method, y in (("Campaign", "PlayCampaign", 0.6), ("Survival", "PlaySurvival", 0.45),
                                       ("Arcade", "PlayArcade", 0.3), ("Tutorial", "PlayTutorial", 0.15))]
    return {"objects": [
        {"id": lobby_id, "name": "Lobby", "components": [{"type": "LobbyPlaceholder"}]},
        obj(ids, "Canvas", [{"type": "Canvas", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080]},
                            rect(stretch=True)],
            [label(ids, "Title", "STRIKEHOUND", (0.5, 0.85), (1000, 140), font=90)] + buttons),
    ]}


def build_demo():
    ids = Ids()
    crate = obj(ids, "Crate", [], position=(0, 0, 0))
    return {"objects": [crate, obj(ids, "Narrator", [{"type": "DemoStory", "crate": crate["id"]}])]}

