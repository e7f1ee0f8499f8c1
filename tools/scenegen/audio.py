"""The sound objects every scene carries: the one-shot sound player tagged "Sound" and the
music, both kept across loads (a scene that opens again finds them and its own copies step
aside)."""
from .parts import Ids, obj

# Their ids come from a range of their own, so adding them to a scene moves no other id.
SOUND_IDS = 700000


def sound_objects(music):
    ids = Ids()
    ids.next = SOUND_IDS
    source = obj(ids, "SoundSource", [{"type": "AudioSource", "playOnAwake": False}])
    sound = obj(ids, "SoundManager", [{"type": "SoundManager", "buttonClickSound": "click",
                                       "levelSuccessSound": "complete", "levelFailSound": "defeat",
                                       "RobotConvert": "beep", "Goodjob": "praise", "great": "victory",
                                       "excellent": "mission_complete_1", "menuMusic": "music_menu",
                                       "gamePlayMusic": "music_battle", "SoundAudioSource": source["id"]}],
                [source], tag="Sound")
    tune = obj(ids, "Music", [{"type": "GameMusic", "clip": music, "volume": 0.45}])
    return [sound, tune]


CLICK_IDS = 710000


def with_clicks(scene):
    """Every button of a menu scene clicks as it is pressed: one sound source of the scene's
    own (a button bound to the kept sound player by id would lose it on the next entry, where
    the scene's copy steps aside) and one more binding on each button."""
    ids = Ids()
    ids.next = CLICK_IDS
    clicker = obj(ids, "ClickSound", [{"type": "AudioSource", "clip": "click", "playOnAwake": False}])
    call = {"target": clicker["id"], "methodName": "PlayOneShot", "mode": "String", "stringArgument": "click"}

    def walk(o):
        for c in o.get("components", []):
            if c.get("type") == "Button":
                c.setdefault("onClick", []).append(dict(call))
        for child in o.get("children", []):
            walk(child)

    for o in scene["objects"]:
        walk(o)
    scene["objects"].append(clicker)
    return scene
