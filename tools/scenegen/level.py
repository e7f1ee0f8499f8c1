"""A gameplay scene compiled from level data: the shared rig and HUD, the scene's place, the
campaign missions, the arcade maps and survival, and the dog."""
from .actors import dog_legs, dog_shapes, jeep
from .parts import ENEMY_LAYER, box_collider, camera_component, PLAYER_SHOTS, Ids, button, image, mask, obj, placed, rect, shape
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


def build_jeep(ids, entry, rosters_of_mission):
    """An enemy jeep driving `route`, with `soldiers` aboard (offsets from the jeep) who get off
    when it stops; its name ("Car01".."Car07") sets when it stops by itself. Blown up, it
    counts each soldier still aboard or on foot."""
    route = build_point_path(ids, entry["jeep"] + "Route", "R%d", entry["route"])
    soldiers = []
    for i, offset in enumerate(entry.get("soldiers", [])):
        o = placed(ids, "Soldier", "%s%s" % (entry.get("crew", entry["jeep"] + "Crew"), i), offset, active=False)
        rosters_of_mission.append(o["id"])
        soldiers.append(o)
    # What drives: the engine's rumble and the dust behind, gone once the jeep has stopped.
    engine = obj(ids, "Engine", [shape("Box", (0.5, 0.45, 0.35, 0.6), (0, 0.3, -2.2), (1.4, 0.5, 0.6))])
    panels = [obj(ids, "Panel%d" % i, [shape("Box", (0.28, 0.32, 0.19, 1), (0, 0, 0), size),
                                       dict(box_collider((0, 0, 0), size), enabled=False)], position=at)
              for i, (at, size) in enumerate((((0, 1.9, -0.3), (1.6, 0.08, 1.3)), ((0.92, 0.9, 0), (0.06, 0.6, 3.2)),
                                              ((-0.92, 0.9, 0), (0.06, 0.6, 3.2))))]
    # A hull that stays solid after the crew is off, so a grenade still finds the jeep.
    hull = obj(ids, "Hull", [box_collider((0, 0.75, 0), (1.7, 0.9, 3.4))])
    comps = [box_collider((0, 0.9, 0), (1.9, 1.8, 3.8)),
             {"type": "SphereCollider", "center": [0, 1, 0], "radius": 3, "isTrigger": True},
             {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
             {"type": "NavMeshExclude"},
             {"type": "PathMover", "path": route["id"], "speed": entry.get("speed", 5)},
             {"type": "Explosive", "hitPoints": entry.get("hitPoints", 120), "radius": 7, "damage": 120,
              "explosionSound": "explosion"},
             {"type": "JeepController", "Enemies": [o["id"] for o in soldiers],
              "Colliders": [o["id"] for o in panels], "Jeep": engine["id"]}] + jeep()
    o = obj(ids, entry["jeep"], comps, soldiers + [engine, hull] + panels, active=False,
            position=entry["route"][0])
    return route, o


def build_bomber(ids, entry, rosters_of_mission):
    o = placed(ids, "Bomber", entry["bomber"], entry["at"], active=False)
    rosters_of_mission.append(o["id"])
    return o


def build_step_object(ids, entry, step_objects, rosters_of_mission):
    """One object a mission step switches on; returns it with whether clearing the step
    switches it off again."""
    off = entry.get("offWhenCleared")
    if "soldier" in entry:
        extra = [{"type": "PulseScale", "enabled": False}] if entry.get("pulse") else []
        if "ai" in entry:
            extra.append(dict(entry["ai"], type="EnemyAI"))
        o = placed(ids, entry.get("prefab", "Soldier"), entry["soldier"], entry["at"], active=False,
                   components=extra)
        rosters_of_mission.append(o["id"])
        return o, bool(off)
    if "bomber" in entry:
        return build_bomber(ids, entry, rosters_of_mission), bool(off)
    if "marker" in entry:
        o = obj(ids, entry["marker"], [], active=False, position=entry["at"])
        if "scale" in entry:
            o["scale"] = entry["scale"]
            o["components"] = [shape("Sphere", (1, 0.85, 0.2, 0.8), (0, 1.2, 0), (0.6, 0.6, 0.6))]
        return o, True if off is None else off
    if "checkpoint" in entry:
        w, h, d = entry.get("size", (6, 3, 6))
        o = obj(ids, entry["checkpoint"], [{"type": "BoxCollider", "center": [0, h / 2, 0], "size": [w, h, d],
                                            "isTrigger": True},
                                           {"type": "Checkpoint"},
                                           {"type": "MinimapMarker", "icon": "checkpoint"},
                                           shape("Cylinder", (0.2, 0.9, 0.4, 0.35), (0, 0.05, 0), (w, 0.05, d))],
                active=False, position=entry["at"])
        # A checkpoint never switches itself off: its step does.
        return o, True if off is None else off
    if "route" in entry and "markers" in entry:
        # Route markers: each, once reached, shows the next.
        markers = [obj(ids, "%s%d" % (entry["route"], i),
                       [{"type": "BoxCollider", "center": [0, 1.5, 0], "size": [5, 3, 5], "isTrigger": True},
                        {"type": "MinimapMarker", "icon": "route"},
                        shape("Cylinder", (1, 0.8, 0.2, 0.4), (0, 0.05, 0), (4, 0.05, 4))], position=at)
                   for i, at in enumerate(entry["markers"])]
        for i, m in enumerate(markers):
            m["components"].insert(1, {"type": "FinalDestination", "NextPath": markers[i + 1]["id"]}
                                   if i + 1 < len(markers) else {"type": "FinalDestination"})
        return obj(ids, entry["route"], [], markers, active=False), bool(off)
    if "convoy" in entry:
        route = build_point_path(ids, entry["convoy"] + "Route", "C%d", entry["route"])
        step_objects.append(route)
        o = obj(ids, entry["convoy"], [{"type": "PathMover", "path": route["id"], "speed": entry["speed"]},
                                       {"type": "MinimapMarker", "enabled": False, "icon": "convoy"}] + jeep(),
                active=False, position=entry["at"])
        return o, bool(off)
    if "squad" in entry:
        # A tactical squad: a leader walking its patrol route, the members in a wedge behind.
        route = build_point_path(ids, entry["squad"] + "Patrol", "P%d", entry["route"])
        step_objects.append(route)
        start = entry["route"][0]
        members = []
        for i in range(entry["members"]):
            m = placed(ids, "SquadSoldier", "%s%d" % (entry.get("prefix", entry["squad"] + "Soldier"), i),
                       (start[0] - 2 - 2 * (i // 2), 0, start[2] + (2 if i % 2 else -2)))
            rosters_of_mission.append(m["id"])
            members.append(m)
        leader = obj(ids, "Leader", [{"type": "SquadLeader", "spacing": 2.5},
                                     {"type": "PathMover", "path": route["id"], "speed": entry.get("speed", 2.2),
                                      "loop": True},
                                     {"type": "SquadMemberSetter", "squadMembers": [m["id"] for m in members]}],
                     position=start)
        leader["components"][2]["captain"] = leader["id"]
        return obj(ids, entry["squad"], [], [leader] + members, active=False), bool(off)
    if "parking" in entry:
        # A zone to hold: the bar fills while the player stands in it, and once full it counts
        # one progress event and goes.
        w, h, d = entry.get("size", (8, 3, 8))
        o = obj(ids, entry["parking"], [
            {"type": "BoxCollider", "center": [0, h / 2, 0], "size": [w, h, d], "isTrigger": True},
            {"type": "AudioSource", "playOnAwake": False},
            {"type": "ParksDetector", "Background": "Canvas/HUD/ParkingBar", "Foreground": "Canvas/HUD/ParkingBar/Fill",
             "carParkedAudio": "complete"},
            {"type": "MinimapMarker", "icon": "hold"},
            shape("Cylinder", (0.3, 0.85, 0.35, 0.35), (0, 0.05, 0), (w, 0.05, d))], active=False, position=entry["at"])
        o["components"][2]["audioSource"] = o["id"]
        return o, bool(off)
    if "jeep" in entry:
        route, o = build_jeep(ids, entry, rosters_of_mission)
        step_objects.append(route)
        return o, bool(off)
    raise ValueError("a mission step's object needs 'soldier', 'bomber', 'marker', 'checkpoint', 'route', "
                     "'convoy' or 'jeep': %r" % (entry,))


def build_missions(ids, campaign, scene):
    """Every mission index has its entry; a mission played in another scene has no steps here."""
    mission_roots, all_missions = [], []
    rosters = []  # each mission's soldiers, for the dog's choice of enemy
    for m, mission in enumerate(campaign["missions"]):
        steps_json, step_objects, roster = [], [], []
        if scene not in mission["scenes"]:
            mission_roots.append(obj(ids, "Mission%d" % m, []))
            all_missions.append({"Objectives": []})
            rosters.append(roster)
            continue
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
    missions, all_missions, rosters = build_missions(ids, campaign, place_name)
    objects.append(missions)
    environments, envs = build_environments(ids, levels["maps"], place_name)
    objects.append(environments)

    # Each play mode's runner sits in that mode's object set, so only the mode's own runner
    # ever wakes: the objectives in campaign and survival, the spawner in arcade.
    campaign_runner = obj(ids, "ObjectivesRunner", [], active=False)
    arcade_runner = obj(ids, "ArcadeRunner", [], active=False)
    # The intro camera opens the campaign levels that start on a shot, then hands over.
    # It comes before the rig, so that while it is on its camera is the one drawn; on levels
    # and modes without a shot it switches itself off.
    intro = obj(ids, "AnimCamera", [camera_component(place.get("sky")), {"type": "Animator", "controller": "IntroCamera"},
                                    {"type": "CameraShot", "shots": place.get("intro", [])},
                                    {"type": "AnimationCamera"}],
                position=place["intro"][0]["points"][0] if place.get("intro") else (0, 10, -20))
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
    gm["AnimCamera"] = intro["id"]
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
    objects.insert(1, intro)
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
