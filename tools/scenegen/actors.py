"""The characters and things that levels place: soldiers, first-aid kits, the jeep, the dog's body."""
from .parts import ENEMY_LAYER, box_collider, obj, shape

SOLDIER = (0.33, 0.38, 0.22, 1)
SKIN = (0.78, 0.6, 0.45, 1)
GROUND = (0.44, 0.5, 0.32, 1)


TROUSERS = (0.27, 0.3, 0.18, 1)


def soldier():
    """A stand-in soldier: torso, head and a rifle held across the chest (the legs are children)."""
    return [shape("Capsule", SOLDIER, (0, 1.2, 0), (0.66, 0.5, 0.5)),
            shape("Sphere", SKIN, (0, 1.72, 0), (0.32, 0.32, 0.32)),
            shape("Box", (0.12, 0.12, 0.12, 1), (0.2, 1.15, 0.35), (0.08, 0.1, 0.8))]


def soldier_legs(ids):
    """Two legs from the hips, left then right, that the gait swings in turn."""
    return [{"id": ids.late(), "name": name, "position": [x, 0.9, 0],
             "components": [shape("Box", TROUSERS, (0, -0.45, 0), (0.2, 0.9, 0.24))]}
            for name, x in (("LegL", -0.15), ("LegR", 0.15))]


def soldier_object(ids, name, position, active=True):
    """A soldier of the first-person kit: it walks the navigation mesh to the player and
    shoots; its body is the collider that shots hit (tagged "Flesh", as automatic fire
    looks for)."""
    body = obj(ids, "Body", [{"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.35, "height": 1.8,
                              "direction": 1}], tag="Flesh", layer=ENEMY_LAYER)
    comps = [{"type": "NavMeshAgent", "speed": 3.2, "acceleration": 8, "angularSpeed": 240,
              "stoppingDistance": 1.0, "radius": 0.4, "height": 1.8},
             {"type": "EnemyAI", "sightRange": 70, "attackRange": 14, "fireRate": 0.8, "damage": 4,
              "spread": 2},
             {"type": "EnemyDamage", "hitPoints": 100, "healthDrop": "HealthPickup", "dropLife": 15},
             {"type": "DeadBodyRemover", "removeAfter": 8}] + soldier()
    legs = soldier_legs(ids)
    for leg in legs:
        leg["layer"] = ENEMY_LAYER
    comps.append({"type": "Gait", "legs": [leg["id"] for leg in legs], "stride": 26, "stepsPerMetre": 0.8,
                  "runSpeed": 3.2})
    return obj(ids, name, comps, [body] + legs, active=active, position=position, tag="Enemy",
               layer=ENEMY_LAYER)


def health_pickup(ids, name, position):
    """A first-aid kit on the ground: walking into it stores a kit, using it heals."""
    return obj(ids, name, [{"type": "HealthPickup", "healthToAdd": 25, "pickupSound": "pickup_health",
                            "fullSound": "pickup", "healthPickupReticle": "kit"},
                           {"type": "BoxCollider", "center": [0, 0.25, 0], "size": [0.7, 0.5, 0.7], "isTrigger": True},
                           shape("Box", (0.85, 0.85, 0.85, 1), (0, 0.15, 0), (0.5, 0.3, 0.35)),
                           shape("Box", (0.8, 0.1, 0.1, 1), (0, 0.31, 0), (0.3, 0.02, 0.1)),
                           shape("Box", (0.8, 0.1, 0.1, 1), (0, 0.31, 0), (0.1, 0.02, 0.3))],
               position=position, tag="Usable")


def jeep():
    return [shape("Box", (0.3, 0.34, 0.2, 1), (0, 0.75, 0), (1.8, 0.8, 3.6)),
            shape("Box", (0.2, 0.22, 0.15, 1), (0, 1.4, -0.3), (1.7, 0.6, 1.4)),
            shape("Cylinder", (0.08, 0.08, 0.08, 1), (0.95, 0.4, 1.2), (0.8, 0.15, 0.8)),
            shape("Cylinder", (0.08, 0.08, 0.08, 1), (-0.95, 0.4, 1.2), (0.8, 0.15, 0.8)),
            shape("Cylinder", (0.08, 0.08, 0.08, 1), (0.95, 0.4, -1.2), (0.8, 0.15, 0.8)),
            shape("Cylinder", (0.08, 0.08, 0.08, 1), (-0.95, 0.4, -1.2), (0.8, 0.15, 0.8))]


DOG_COAT = (0.55, 0.38, 0.2, 1)
DOG_DARK = (0.25, 0.16, 0.09, 1)


def dog_legs(ids):
    """Four legs hanging from the hips, in the gait's order: front left, front right, back
    right, back left (even ones swing together)."""
    return [obj(ids, "Leg" + name, [shape("Box", DOG_COAT, (0, -0.2, 0), (0.1, 0.4, 0.1))], position=(x, 0.4, z))
            for name, x, z in (("FL", -0.12, 0.3), ("FR", 0.12, 0.3), ("BR", 0.12, -0.3), ("BL", -0.12, -0.3))]


def dog_shapes():
    """A stand-in dog: body, head, snout, ears and a tail, facing +z (the legs are children)."""
    return [shape("Box", DOG_COAT, (0, 0.5, 0), (0.34, 0.3, 0.8)),
            shape("Box", DOG_COAT, (0, 0.72, 0.45), (0.26, 0.24, 0.26)),
            shape("Box", DOG_DARK, (0, 0.66, 0.62), (0.14, 0.12, 0.14)),
            shape("Box", DOG_DARK, (-0.09, 0.88, 0.42), (0.06, 0.12, 0.05)),
            shape("Box", DOG_DARK, (0.09, 0.88, 0.42), (0.06, 0.12, 0.05)),
            shape("Box", DOG_COAT, (0, 0.62, -0.5), (0.06, 0.06, 0.3))]



def crate_object(ids, name):
    return obj(ids, name, [shape("Box", (0.55, 0.4, 0.22, 1), (0, 0.6, 0), (1.2, 1.2, 1.2)),
                           box_collider((0, 0.6, 0), (1.2, 1.2, 1.2))])


def barrel_object(ids, name):
    """An explosive drum: drawn as a cylinder 0.7 m across and 1.1 m tall, with an upright
    capsule of the same width and height standing in for it."""
    return obj(ids, name, [shape("Cylinder", (0.6, 0.12, 0.08, 1), (0, 0.55, 0), (0.7, 0.55, 0.7)),
                           {"type": "CapsuleCollider", "center": [0, 0.55, 0], "radius": 0.35,
                            "height": 1.1, "direction": 1},
                           {"type": "Explosive", "hitPoints": 30, "radius": 6, "damage": 160,
                            "explosionSound": "explosion"}])


def grenadier_object(ids, name):
    """A soldier who also lobs grenades at the player."""
    o = soldier_object(ids, name, (0, 0, 0))
    o["components"].insert(2, {"type": "GrenadeThrower", "grenadePrefab": "EnemyGrenade"})
    # A grenade pouch across the chest tells him apart.
    o["components"].append(shape("Box", (0.2, 0.26, 0.16, 1), (0, 1.05, 0.27), (0.5, 0.12, 0.08)))
    return o


def bomber_object(ids, name):
    """A suicide bomber: he runs at the player without a shot and, close enough, lights a
    fuse that goes off two seconds later unless he is shot first."""
    o = soldier_object(ids, name, (0, 0, 0))
    for c in o["components"]:
        if c["type"] == "NavMeshAgent":
            c.update({"speed": 4.6, "stoppingDistance": 0.8})
        elif c["type"] == "EnemyAI":
            c.update({"attackRange": 1.2, "damage": 0, "fireRate": 30, "sightRange": 90})
        elif c["type"] == "EnemyDamage":
            c.update({"hitPoints": 60})
        elif c["type"] == "Gait":
            c.update({"runSpeed": 4.6})
    o["components"].append({"type": "Animator", "controller": "Bomber"})
    # The vest of charges, red, over the chest.
    o["components"].append(shape("Box", (0.7, 0.08, 0.06, 1), (0, 1.15, 0), (0.6, 0.4, 0.56)))
    fuse = obj(ids, "Fuse", [shape("Sphere", (1, 0.5, 0.1, 1), (0, 1.4, 0.3), (0.12, 0.12, 0.12))])
    trigger = obj(ids, "BombTrigger", [
        {"type": "SphereCollider", "center": [0, 1, 0], "radius": 2.2, "isTrigger": True},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "AudioSource", "clip": "beep", "loop": True, "playOnAwake": True, "enabled": False},
        {"type": "Bomber", "mainObject": o["id"], "DestroyOnZeroHealth": fuse["id"], "DamageOnExplosion": 30,
         "DestroyTime": 2, "ExplosionWaitTime": 2}])
    o["children"] += [fuse, trigger]
    return o


SQUAD_UNIFORM = (0.24, 0.27, 0.3, 1)


def squad_soldier_object(ids, name):
    """A soldier of a tactical squad: he walks in his leader's wedge until one of the squad
    sees the player, then the squad fights together. Grey-blue, to tell them apart."""
    o = soldier_object(ids, name, (0, 0, 0))
    kept = []
    for c in o["components"]:
        if c["type"] == "EnemyAI":
            kept.append({"type": "SquadMember", "sightRange": 60, "attackRange": 16, "fireRate": 0.9, "spread": 2.2})
        elif c["type"] == "EnemyDamage":
            kept.append({"type": "SquadHealth", "initialHitPoints": 100, "hitPoints": 100, "healthDrop": "HealthPickup",
                         "dropLife": 15, "bodyLife": 8})
            kept.append({"type": "SquadBullet", "damage": 4})
        elif c["type"] == "DeadBodyRemover":
            continue
        elif c.get("type") == "ShapeRenderer" and c["shape"] == "Capsule":
            kept.append(dict(c, color=list(SQUAD_UNIFORM)))
        else:
            kept.append(c)
    o["components"] = kept
    return o
