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
