"""A place's scenery from its level data: ground and roads, buildings, walls, props, cover,
barrels, first-aid kits, the sun and the sky."""
from .parts import box_collider, obj, placed, shape


def ground_xz(at):
    """[x, z] or [x, y, z] as a position on the ground (or at the height given)."""
    return (at[0], 0, at[1]) if len(at) == 2 else tuple(at)


def darker(color, by):
    return [round(color[0] * by, 3), round(color[1] * by, 3), round(color[2] * by, 3), 1]


def sky_tint(place):
    sky = place.get("sky")
    if not sky:
        return []
    return [{"type": "SkyTint", "top": sky["top"], "horizon": sky["horizon"], "fogDensity": sky["fog"]}]


def build_building(ids, i, b, wall):
    """A block with a roof slab; `door` puts a dark doorway on its front (-z) face, `windows`
    rows of windows on its front and back."""
    w, h, d = b["size"]
    color = b.get("color", wall)
    roof = b.get("roof", darker(color, 0.55) if "color" in b else (wall[0] * 0.6, wall[1] * 0.55, wall[2] * 0.5, 1))
    comps = [shape("Box", color, (0, h / 2, 0), (w, h, d)),
             shape("Box", roof, (0, h + 0.3, 0), (w + 0.6, 0.6, d + 0.6)),
             box_collider((0, h / 2, 0), (w, h, d)),
             box_collider((0, h + 0.3, 0), (w + 0.6, 0.6, d + 0.6))]
    glass = b.get("glass", [0.16, 0.2, 0.26, 1])
    for row in range(b.get("windows", 0)):
        y = 2.2 + row * 3.2
        if y + 1 > h:
            break
        for side in (-1, 1):
            comps.append(shape("Box", glass, (0, y, side * (d / 2 + 0.03)), (w * 0.8, 1.1, 0.06)))
    if b.get("door"):
        comps.append(shape("Box", (0.12, 0.09, 0.07, 1), (0, 1.1, -(d / 2 + 0.04)), (1.4, 2.2, 0.08)))
    rotation = (0, b["turn"], 0) if "turn" in b else None
    return obj(ids, b.get("name", "Building%d" % i), comps, position=ground_xz(b["at"]), rotation=rotation)


def build_prop(ids, i, p):
    """Anything else a place stands full of: a box, sphere or cylinder standing on the ground,
    `size` its full width, height and depth; solid unless told otherwise. `top` adds shapes
    drawn with it (a palm's crown, a tank's lid) at centres relative to its foot."""
    kind, (w, h, d), color = p["shape"], p["size"], p["color"]
    center = (0, h / 2, 0)
    # The unit cylinder is 2 m tall; every other shape's unit is 1 m.
    drawn = (w, h / 2, d) if kind == "Cylinder" else (w, h, d)
    comps = [shape(kind, color, center, drawn)]
    if p.get("solid", True):
        comps.append(box_collider(center, (w, h, d)))
    for extra in p.get("top", []):
        comps.append(shape(extra["shape"], extra["color"], extra["center"], extra["size"]))
    # Whatever else it does (a crane that slowly turns, a radar that sweeps).
    comps += p.get("components", [])
    rotation = (0, p["turn"], 0) if "turn" in p else None
    return obj(ids, p.get("name", "Prop%d" % i), comps, position=ground_xz(p["at"]), rotation=rotation)


def build_scenery(ids, place, name="Scenery", extra_components=None, active=True):
    # Every piece of scenery is solid where it is drawn: bullets stop on it, walkers stand on
    # and slide along it, and the navigation mesh is cut from these colliders.
    wall = place["wall"]
    ground = place["ground"]
    # The ground is a thin slab whose top is the drawn plane (10 m a unit). It runs on to the
    # horizon, but the fight stays near the start: the navigation mesh is cut only within
    # `navArea`, at cells of the enemies' radius.
    size, area = ground["size"], ground["navArea"]
    tiles = size // 10 if size % 10 == 0 else size / 10
    parts = [obj(ids, "Floor", [shape("Plane", ground["color"], size=(tiles, 1, tiles)),
                                box_collider((0, -0.05, 0), (size, 0.1, size)),
                                {"type": "NavMeshArea", "size": [area, 0, area], "cellSize": ground["cellSize"]}])]
    # Roads and paving are drawn just above the ground and walked on like it.
    for i, r in enumerate(place.get("roads", [])):
        w, d = r["size"]
        rotation = (0, r["turn"], 0) if "turn" in r else None
        # Each a hair above the one before, so crossings draw cleanly.
        lift = 0.01 + 0.006 * i
        parts.append(obj(ids, "Road%d" % i, [shape("Box", r["color"], (0, lift, 0), (w, 0.02, d))],
                         position=ground_xz(r["at"]), rotation=rotation))
    for i, b in enumerate(place["buildings"]):
        parts.append(build_building(ids, i, b, wall))
    for i, wl in enumerate(place["walls"]):
        length = wl["length"]
        height = wl.get("height", 2.4)
        color = wl.get("color", wall)
        parts.append(obj(ids, "Wall%d" % i, [shape("Box", color, (0, height / 2, 0), (length, height, 0.5)),
                                             box_collider((0, height / 2, 0), (length, height, 0.5))],
                         position=ground_xz(wl["at"]), rotation=(0, wl["turn"], 0)))
    for i, p in enumerate(place.get("props", [])):
        parts.append(build_prop(ids, i, p))
    for i, at in enumerate(place["crates"]):
        parts.append(placed(ids, "Crate", "Crate%d" % i, ground_xz(at), rotation=(0, 17 * i, 0)))
    for i, at in enumerate(place["barrels"]):
        parts.append(placed(ids, "Barrel", "Barrel%d" % i, ground_xz(at)))
    for i, at in enumerate(place.get("firstAid", [])):
        parts.append(placed(ids, "HealthPickup", "FirstAid%d" % i, ground_xz(at)))
    sun = place["sun"]
    sun = obj(ids, "Sun", [{"type": "Light", "color": sun["color"], "intensity": sun["intensity"],
                            "ambientColor": sun["ambient"]}], rotation=sun["rotation"])
    return obj(ids, name, (extra_components or []), parts + [sun], active=active)
