"""A place's scenery from its level data: ground, buildings, walls, cover, barrels and the sun."""
from .parts import box_collider, obj, placed, shape


def build_scenery(ids, place, name="Scenery"):
    # Every piece of scenery is solid where it is drawn: bullets stop on it, walkers stand on
    # and slide along it, and the navigation mesh is cut from these colliders.
    wall = place["wall"]
    roof = (wall[0] * 0.6, wall[1] * 0.55, wall[2] * 0.5, 1)
    ground = place["ground"]
    # The ground is a thin slab whose top is the drawn plane (10 m a unit). It runs on to the
    # horizon, but the fight stays near the start: the navigation mesh is cut only within
    # `navArea`, at cells of the enemies' radius.
    size, area = ground["size"], ground["navArea"]
    tiles = size // 10 if size % 10 == 0 else size / 10
    parts = [obj(ids, "Floor", [shape("Plane", ground["color"], size=(tiles, 1, tiles)),
                                box_collider((0, -0.05, 0), (size, 0.1, size)),
                                {"type": "NavMeshArea", "size": [area, 0, area], "cellSize": ground["cellSize"]}])]
    for i, b in enumerate(place["buildings"]):
        (x, z), (w, h, d) = b["at"], b["size"]
        parts.append(obj(ids, "Building%d" % i,
                         [shape("Box", wall, (0, h / 2, 0), (w, h, d)),
                          shape("Box", roof, (0, h + 0.3, 0), (w + 0.6, 0.6, d + 0.6)),
                          box_collider((0, h / 2, 0), (w, h, d)),
                          box_collider((0, h + 0.3, 0), (w + 0.6, 0.6, d + 0.6))], position=(x, 0, z)))
    for i, wl in enumerate(place["walls"]):
        (x, z), length = wl["at"], wl["length"]
        parts.append(obj(ids, "Wall%d" % i, [shape("Box", wall, (0, 1.2, 0), (length, 2.4, 0.5)),
                                             box_collider((0, 1.2, 0), (length, 2.4, 0.5))],
                         position=(x, 0, z), rotation=(0, wl["turn"], 0)))
    for i, (x, z) in enumerate(place["crates"]):
        parts.append(placed(ids, "Crate", "Crate%d" % i, (x, 0, z), rotation=(0, 17 * i, 0)))
    for i, (x, z) in enumerate(place["barrels"]):
        parts.append(placed(ids, "Barrel", "Barrel%d" % i, (x, 0, z)))
    sun = place["sun"]
    sun = obj(ids, "Sun", [{"type": "Light", "color": sun["color"], "intensity": sun["intensity"],
                            "ambientColor": sun["ambient"]}], rotation=sun["rotation"])
    return obj(ids, name, [], parts + [sun])
