"""The prefabs levels place by name and the game spawns."""
from .actors import (barrel_object, bomber_object, crate_object, grenadier_object, health_pickup, soldier_object,
                     squad_soldier_object)
from .device import connectivity_prefab
from .parts import PLAYER_LAYER, PLAYER_SHOTS, Ids, mask, obj, shape

def ad_controller_prefab():
    """The persistent ad-controller object: both ad controllers and the rewarded-video
    dispatcher, kept across loads, made once per run by AdControllerLoader."""
    ids = Ids()
    return {"objects": [obj(ids, "AdController", [{"type": "Adscaller"}, {"type": "AdmobMedAdscaller"},
                                                    {"type": "RewardedVideos"}])]}


def prefabs():
    ids = Ids()
    enemy = {"objects": [soldier_object(ids, "Soldier", (0, 0, 0))]}
    ids = Ids()
    health = {"objects": [health_pickup(ids, "HealthPickup", (0, 0, 0))]}
    ids = Ids()
    notice = {"objects": [obj(ids, "KillNotice", [{"type": "SelfDestruct", "seconds": 1.5}])]}
    ids = Ids()
    # The off-hand grenade: a heavy little ball that bounces and goes off on its fuse.
    grenade = {"objects": [obj(ids, "Grenade", [
        {"type": "Rigidbody", "mass": 0.4, "drag": 0.1},
        {"type": "SphereCollider", "radius": 0.08},
        {"type": "ThrownGrenade", "fuse": 2.5, "radius": 7, "damage": 150, "force": 8,
         "hitMask": mask(PLAYER_SHOTS), "explosionSound": "explosion"},
        shape("Sphere", (0.2, 0.26, 0.16, 1), size=(0.16, 0.16, 0.16))], layer=2)]}
    ids = Ids()
    # The glow round the player when a first-aid kit is used.
    heal = {"objects": [obj(ids, "HealthPickuphealEffect", [
        {"type": "SelfDestruct", "seconds": 0.8},
        shape("Sphere", (0.3, 1, 0.45, 0.35), (0, 1, 0), (1.6, 1.6, 1.6))])]}
    crate = {"objects": [crate_object(Ids(), "Crate")]}
    grenadier = {"objects": [grenadier_object(Ids(), "Grenadier")]}
    squad_soldier = {"objects": [squad_soldier_object(Ids(), "SquadSoldier")]}
    bomber = {"objects": [bomber_object(Ids(), "Bomber")]}
    # What a grenadier throws: its blast reaches only the player's layer, so soldiers standing
    # by come to no harm; its fuse gives a player who sees it come time to run.
    enemy_grenade = {"objects": [obj(Ids(), "EnemyGrenade", [
        {"type": "Rigidbody", "mass": 0.4, "drag": 0.1},
        {"type": "SphereCollider", "radius": 0.08},
        {"type": "ThrownGrenade", "fuse": 2.6, "radius": 5, "damage": 45, "force": 6,
         "hitMask": 1 << PLAYER_LAYER, "explosionSound": "explosion"},
        shape("Sphere", (0.2, 0.26, 0.16, 1), size=(0.16, 0.16, 0.16))], layer=2)]}
    barrel = {"objects": [barrel_object(Ids(), "Barrel")]}
    return {"Crate": crate, "Barrel": barrel, "Grenadier": grenadier, "SquadSoldier": squad_soldier, "Bomber": bomber, "EnemyGrenade": enemy_grenade, "Soldier": enemy, "HealthPickup": health, "KillNotice": notice, "Grenade": grenade,
            "HealthPickuphealEffect": heal, "Connectivity": connectivity_prefab(),
            "AdController": ad_controller_prefab()}

