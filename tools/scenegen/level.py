"""A gameplay scene compiled from level data: the shared rig and HUD, the scene's place, the
campaign missions, the arcade maps and survival, and the dog."""
from .actors import dog_legs, dog_shapes, jeep
from .parts import ENEMY_LAYER, PLAYER_SHOTS, Ids, button, image, mask, obj, placed, rect, shape
from .place import build_scenery, sky_tint
from .rig import build_canvas, build_rig


# As the objectives play them: three campaign levels play another level's mission.
MISSION_OF_LEVEL = {1: 4, 4: 8, 8: 1}
SURVIVAL_LEVEL = 8


def mission_of_level(level):
    return MISSION_OF_LEVEL.get(level, level)


def build_point_path(ids, name, point_name, points):
    return obj(ids, name, [{"type": "WaypointPath"}],
               [obj(ids, point_name % i, [], position=p) for i, p in enumerate(points)])


def build_step_object(ids, entry, step_objects, rosters_of_mission):
    """One object a mission step switches on; returns it with whether clearing the step
    switches it off again."""
    if "soldier" in entry:
        extra = [{"type": "PulseScale", "enabled": False}] if entry.get("pulse") else None
        o = placed(ids, "Soldier", entry["soldier"], entry["at"], active=False, components=extra)
        rosters_of_mission.append(o["id"])
        return o, entry.get("offWhenCleared", False)
    if "marker" in entry:
        return obj(ids, entry["marker"], [], active=False, position=entry["at"]), entry.get("offWhenCleared", True)
    if "convoy" in entry:
        route = build_point_path(ids, entry["convoy"] + "Route", "C%d", entry["route"])
        step_objects.append(route)
        o = obj(ids, entry["convoy"], [{"type": "PathMover", "path": route["id"], "speed": entry["speed"]},
                                       {"type": "MinimapMarker", "enabled": False, "icon": "convoy"}] + jeep(),
                active=False, position=entry["at"])
        return o, entry.get("offWhenCleared", False)
    raise ValueError("a mission step's object needs 'soldier', 'marker' or 'convoy': %r" % (entry,))


def build_missions(ids, campaign):
    mission_roots, all_missions = [], []
    rosters = []  # each mission's soldiers, for the dog's choice of enemy
    for m, mission in enumerate(campaign["missions"]):
        steps_json, step_objects, roster = [], [], []
        for step in mission["steps"]:
            assoc = []
            for entry in step:
                o, off = build_step_object(ids, entry, step_objects, roster)
                step_objects.append(o)
                assoc.append({"DeActivateAfterCompletion": off, "AssociatedObject": o["id"]})
            steps_json.append({"ObjectiveType": "kill", "AssociatedObjects": assoc})
        mission_roots.append(obj(ids, "Mission%d" % m, [], step_objects))
        all_missions.append({"Objectives": steps_json})
        rosters.append(roster)
    return obj(ids, "Missions", [], mission_roots), all_missions, rosters


def build_environments(ids, maps, scene):
    """The arcade maps by map number. A map of this scene is its own place, away from the
    campaign's ground, with its own light and sky, switched on only when it is played; the
    maps of other scenes are empty here."""
    envs, env_objects = [], []
    for e, m in enumerate(maps):
        ox, oz = m["origin"] if m["scene"] == scene else (0, 0)
        at = lambda p: (p[0] + ox, 0, p[1] + oz)  # noqa: E731
        here = m["scene"] == scene
        starts = build_point_path(ids, "PlayerStarts", "Start%d", [at(p) for p in m["starts"]] if here else [])
        spawns = build_point_path(ids, "EnemySpawns", "Spawn%d", [at(p) for p in m["spawns"]] if here else [])
        if here:
            scenery = build_scenery(ids, m["place"], "Map%d" % e, sky_tint(m["place"]), active=False)
            scenery["position"] = [ox, 0, oz]
        else:
            scenery = obj(ids, "Map%d" % e, [], active=False)
        env_objects.append(obj(ids, "Environment%d" % e, [], [scenery, starts, spawns]))
        envs.append({"Name": m["name"] if here else "map %d (another scene)" % e, "Map": scenery["id"],
                     "Player_Path": starts["id"], "spawn_Distance": m["spawnDistance"], "Enemy_path": spawns["id"],
                     "Enemies": m["enemies"]})
    return obj(ids, "Environments", [], env_objects), envs


def build_gameplay(levels, place_name):
    place = levels["places"][place_name]
    campaign, survival_data = levels["campaign"], levels["survival"]
    ids = Ids()
    controller_id = ids.take()  # referenced by every button before it is laid out
    objects = []

    effects = obj(ids, "FPSEffects", [])
    rig, player, camera, main_camera, weapon, grenade_hand = build_rig(ids, effects, place.get("sky"))
    objects.append(rig)

    player_path = build_point_path(ids, "PlayerPath", "P%d", campaign["playerPath"])
    objects.append(player_path)
    missions, all_missions, rosters = build_missions(ids, campaign)
    objects.append(missions)
    environments, envs = build_environments(ids, levels["maps"], place_name)
    objects.append(environments)

    # Each play mode's runner sits in that mode's object set, so only the mode's own runner
    # ever wakes: the objectives in campaign and survival, the spawner in arcade.
    campaign_runner = obj(ids, "ObjectivesRunner", [], active=False)
    arcade_runner = obj(ids, "ArcadeRunner", [], active=False)
    story = obj(ids, "CampaignProps", [], active=False)
    normal = obj(ids, "ArcadeProps", [], active=False)
    survivors = [placed(ids, "Soldier", s["name"], s["at"]) for s in survival_data["soldiers"]]
    survival = obj(ids, "SurvivalProps", [], survivors, active=False)
    effect_objs = [obj(ids, name, [], active=False) for name in ("Dust", "Rain", "Smoke")]
    jets = obj(ids, "Jets", [{"type": "AirStrike", "hitMask": mask(PLAYER_SHOTS)},
                             shape("Box", (0.3, 0.32, 0.36, 1), (0, 0, 0), (1.2, 1.0, 9)),
                             shape("Box", (0.3, 0.32, 0.36, 1), (0, 0, -0.5), (10, 0.25, 3))],
               active=False, position=(0, 60, 0))
    objects.append(jets)
    objects += [campaign_runner, arcade_runner, story, normal, survival, obj(ids, "Effects", [], effect_objs)]

    C = controller_id
    rig_refs = {"player": player, "weapon": weapon, "camera": camera, "effects": effects,
                "grenade_hand": grenade_hand}
    level_refs = {"jets": jets, "story": story, "normal": normal, "survival": survival,
                  "campaign_runner": campaign_runner, "arcade_runner": arcade_runner, "effect_objs": effect_objs}
    canvas, gm, clock_c, hud = build_canvas(ids, C, rig_refs, level_refs)
    objects.append(canvas)

    campaign_runner["components"].append(
        {"type": "ObjectivesHandler", "EnemyAnimation": "KillNotice",
         "totalenemies": [m["target"] for m in campaign["missions"]],
         "Player_Path": player_path["id"], "AllMissions": all_missions})
    arcade_runner["components"].append({"type": "GameControllerMap", "All_Environment": envs,
                                        "EnemyAnimation": "KillNotice"})
    controller = {"id": controller_id, "name": "GameController", "tag": "GameManger",
                  "components": [gm, {"type": "AudioSource", "playOnAwake": False}, clock_c,
                                 {"type": "SOundControllerL1"}]}
    objects.insert(0, controller)
    objects.append(build_scenery(ids, place))
    # The dog's roster is filed by the level index it is read by: the level's mission's soldiers,
    # and in survival (which plays the survival level's index) the soldiers standing there.
    level_rosters = [list(rosters[mission_of_level(k)]) if mission_of_level(k) < len(rosters) else []
                     for k in range(len(campaign["dogs"]))]
    if SURVIVAL_LEVEL < len(level_rosters):
        level_rosters[SURVIVAL_LEVEL] += [s["id"] for s in survivors]
    objects.append(build_dog(ids, controller, hud, player, level_rosters, campaign["dogs"]))
    return {"objects": objects}


def build_dog(ids, controller, hud, player, rosters, dog_types):
    """The dog, its place beside the player, the send-dog button and the bite's flash; and the
    level set-up on the controller that picks the dog (0 none, 1 the tracker, 2 the attacker)
    and the roster per campaign level; levels without an entry have no dog."""
    # The dog keeps to a spot ahead on the player's right, in view; the spot turns with the body.
    spot = obj(ids, "TPSObject", [], position=(1.2, 0, 2.5))
    player.setdefault("children", []).append(spot)
    flash = obj(ids, "DamageImage", [rect(stretch=True), image((0.8, 0.05, 0.02, 0.3), "", False)], active=False)
    bite = obj(ids, "Bite", [
        # Long enough to reach an enemy from where the dog stops when sent (3 m).
        {"type": "CapsuleCollider", "center": [0, 0.6, 1.7], "radius": 0.45, "height": 3.4, "direction": 2,
         "isTrigger": True, "enabled": False},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "damageGiver", "DamageToGive": 35}])
    legs = dog_legs(ids)
    dog = obj(ids, "Dog", [], [bite] + legs, position=(1.5, 0, -1.5), layer=ENEMY_LAYER)
    send = obj(ids, "AgressiveDog", [rect((0.05, 0.5), (120, 120)), image((1, 1, 1, 0.85), "dog"),
                                     button(dog["id"], "FollowTarget", {"component": "AggrasiveDogPet"})], active=False)
    tracker = obj(ids, "TrackerDog", [rect((0.05, 0.5), (120, 120)), image((1, 1, 1, 0.85), "dog"),
                                      button(dog["id"], "FollowTarget", {"component": "DogPet"})], active=False)
    hud["children"] += [send, tracker, flash]
    common = {"tps_player": spot["id"], "fps_player": spot["id"], "FollowEnemy": send["id"],
              "navstopdistance": 2, "punchRate": 2, "max_followdistance": 25, "enemycol": bite["id"],
              "barksound": "bark_1", "runningsound": "", "attacksound": "growl", "enabled": False}
    dog["components"] = [
        {"type": "NavMeshAgent", "speed": 5, "acceleration": 20, "angularSpeed": 360, "stoppingDistance": 2,
         "radius": 0.3, "height": 0.9},
        {"type": "Animator", "controller": "Dog"},
        {"type": "AudioSource", "playOnAwake": False},
        dict(common, type="AggrasiveDogPet"),
        dict(common, type="DogPet"),
        {"type": "Gait", "legs": [leg["id"] for leg in legs], "stride": 32, "stepsPerMetre": 1.4, "runSpeed": 5}] + dog_shapes()
    level = {"type": "LeveLManager", "DamageImage": flash["id"], "Dog": dog["id"], "AgressiveDog": send["id"],
             "TrackerDog": tracker["id"],
             "LevelWiseAnimals": [{"SelectDog": dog_types[k] if k < len(dog_types) else 0} for k in range(36)]}
    for k, roster in enumerate(rosters):
        level["Level%02d" % (k + 1)] = roster
    controller["components"].append(level)
    return dog
