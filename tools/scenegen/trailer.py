"""The trailer: a fixed-time film on the town square. A wide shot of the square, then the
second camera: the dog runs at a soldier, brings him down, and the game proper loads."""
from .actors import SKIN, SOLDIER, TROUSERS, dog_legs, dog_shapes, soldier
from .parts import ENEMY_LAYER, Ids, camera_component, image, label, obj, rect, shape
from .place import build_scenery


def figure(ids, name, at, lying=False, active=True, color=SOLDIER):
    """A soldier as a film extra: his body only, no mind of his own."""
    shapes = soldier() + [shape("Box", TROUSERS, (-0.15, 0.45, 0), (0.2, 0.9, 0.24)),
                          shape("Box", TROUSERS, (0.15, 0.45, 0), (0.2, 0.9, 0.24))]
    if color != SOLDIER:
        shapes[0] = shape("Capsule", color, (0, 1.2, 0), (0.66, 0.5, 0.5))
    return obj(ids, name, shapes, active=active, position=at, rotation=(-90, 0, 0) if lying else (0, 200, 0))


def build_trailer(levels):
    place = levels["places"]["square rounder env"]
    shot = levels["trailer"]
    ids = Ids()
    objects = []
    wide = obj(ids, "MainCamera", [camera_component(place.get("sky")), {"type": "AudioSource", "playOnAwake": False}],
               tag="MainCamera", position=shot["wide"]["at"], rotation=shot["wide"]["turn"])
    close = obj(ids, "Camera", [camera_component(place.get("sky")), {"type": "AudioSource", "playOnAwake": False}],
                tag="MainCamera", position=shot["close"]["at"], rotation=shot["close"]["turn"])
    target = obj(ids, "SoliderDogTarget", [], position=shot["soldier"])
    alive = figure(ids, "SoliderAlive", shot["soldier"])
    dead = figure(ids, "SoliderDead", shot["soldier"], lying=True, active=False)
    player = figure(ids, "Player", shot["player"], color=(0.2, 0.26, 0.34, 1))
    spot = obj(ids, "TPSObject", [], position=(1.2, 0, 1.5))
    player["children"] = [spot]
    legs = dog_legs(ids)
    dog = obj(ids, "Dog", [], legs, tag="Dog", layer=ENEMY_LAYER, position=shot["dog"])
    dog["components"] = [
        {"type": "NavMeshAgent", "speed": 5, "acceleration": 20, "angularSpeed": 360, "stoppingDistance": 2,
         "radius": 0.3, "height": 0.9},
        {"type": "CapsuleCollider", "center": [0, 0.5, 0], "radius": 0.3, "height": 1.0, "direction": 2},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "Animator", "controller": "Dog"},
        {"type": "AudioSource", "clip": "growl", "playOnAwake": False},
        {"type": "AggrasiveDogPet", "tps_player": spot["id"], "fps_player": spot["id"], "navstopdistance": 2,
         "punchRate": 2, "max_followdistance": 40, "barksound": "bark_1", "attacksound": "growl"},
        {"type": "Gait", "legs": [leg["id"] for leg in legs], "stride": 32, "stepsPerMetre": 1.4, "runSpeed": 5}] + dog_shapes()
    attack = obj(ids, "AttackAudio", [{"type": "AudioSource", "clip": "growl", "playOnAwake": True, "loop": True}],
                 active=False)
    loading = obj(ids, "Loading", [rect(stretch=True), image((0, 0, 0, 1))],
                  [label(ids, "Caption", "Loading...", (0.5, 0.3), (600, 80), font=56)], active=False)
    title = label(ids, "Title", shot["title"], (0.5, 0.85), (1400, 120), font=72)
    canvas = obj(ids, "Canvas", [{"type": "Canvas", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080]},
                                 rect(stretch=True)], [title, loading])
    director = obj(ids, "Trailer", [
        # Wider than the distance the dog stops at from its target, so its arrival is felt.
        {"type": "BoxCollider", "center": [0, 1, 0], "size": [9, 2, 9], "isTrigger": True},
        {"type": "TrailerScene", "MainCamera": wide["id"], "Camera": close["id"], "Dog": dog["id"],
         "soliderAlive": alive["id"], "soliderDead": dead["id"], "player": player["id"],
         "soliderDogObj": target["id"], "AttackAudio": attack["id"], "Loading": loading["id"]}],
        position=shot["soldier"])
    objects += [wide, close, target, alive, dead, player, dog, attack, canvas, director, build_scenery(ids, place)]
    return {"objects": objects}
