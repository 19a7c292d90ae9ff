"""Pedestrians: the walkers a gameplay scene pools (several body shapes and clothes), their animator
and clips (walk, alert, idle, fall), the interaction sphere the pool hangs on the bus, and the spawn
points with their walking routes on the pavements beside a level's route."""

import math

from .objects import empty, mesh, r

POOL_TEMPLATE = "pedestrians/Walker%d"
SENSOR_TEMPLATE = "pedestrians/Sensor"
DEATH_EFFECT = "pedestrians/DeathEffect"
ANIMATOR = "Pedestrian"

SENSOR_RADIUS = 60  # metres around the bus where pedestrians are placed
ALERT_RANGE = 1.5  # metres from the bus's body: only a bus that brushes the pavement alarms them
WALK_SPEED = 1.3  # metres per second; a walk cycle (two steps) covers 1.3 m in one second

# Along a level's route: a spawn point every SPACING metres, by turns on either pavement, each
# walking ROUTE_HALF metres either way; none nearer than LEG_END_CLEAR to a junction.
SPACING = 18.0
ROUTE_HALF = 6.0
LEG_END_CLEAR = 16.0
TRACK_END_CLEAR = 9.0  # a dirt track's legs are short bends of one track, seldom junctions
STOP_CLEAR = 18.0  # metres from a stop, its shelter and its queue
JUNCTION_CLEAR = 24.0  # metres from where three roads or more meet
ITEM_CLEAR = 6.0  # metres from anything else the level places beside the road
# The level's groups that stand beside the road (the others lie on the carriageway).
BESIDE_THE_ROAD = ("Hazards", "Fuel", "SpeedChecks", "Landmines", "CreditStations", "PointsOfInterest", "TownSquare")
CITY_PAVEMENT_MIDDLE = 1.25  # metres beyond the kerb: the middle of a 2.5 m pavement
CITY_PAVEMENT_TOP = 0.15
VERGE = 3.0  # metres beyond a dirt track's edge
KERB_EDGE = 0.5  # metres beyond the kerb: the walker beside the bus's start stands at the kerb's edge
KERB_WALK = 4.0  # metres either way that walker strolls

SHIRTS = ["Shirt0", "Shirt1", "Shirt2", "Shirt3", "PedShirt4", "PedShirt5", "PedShirt6", "PedShirt7"]

SKIN_TONE = (0.93, 0.75, 0.60)  # the models' own skin colour; the skin materials tint it
SKINS = {"PedSkinLight": (1.0, 1.0, 1.0), "PedSkinTan": (0.86, 0.74, 0.66), "PedSkinDark": (0.55, 0.45, 0.40)}


def _hex(rgb):
    return "#%02X%02X%02X" % tuple(int(round(min(1.0, c) * 255)) for c in rgb)


def materials():
    m = {
        "PedShirt4": {"color": "#F2F2F2"},
        "PedShirt5": {"color": "#7B4FB0"},
        "PedShirt6": {"color": "#E8772E"},
        "PedShirt7": {"color": "#2A9D8F"},
        "PedTrousersNavy": {"color": "#2E3A5C"},
        "PedTrousersGrey": {"color": "#5F6470"},
        "PedTrousersKhaki": {"color": "#A08A5C"},
        "PedTrousersDenim": {"color": "#4A6FA5"},
        "PedLeggingsPlum": {"color": "#5C2E4A"},
        "PedHairBrown": {"color": "#4A2E18"},
        "PedHairBlack": {"color": "#1C1712"},
        "PedHairBlond": {"color": "#D8B860"},
        "PedHairGrey": {"color": "#B8B4AE"},
        "PedHairRed": {"color": "#9A3A1E"},
        # Unlit, so the warning reads at night and in the rain.
        "PedAlertMark": {"shader": "Unlit", "color": "#FFD21F"},
        "PedPuff": {"shader": "Unlit", "color": "#E8E8E8A0"},
    }
    for name, tint in SKINS.items():
        m[name] = {"color": _hex(tint)}
        # Bare arms: the skin itself as the paint.
        m[name + "Bare"] = {"color": _hex([s * t for s, t in zip(SKIN_TONE, tint)])}
    return m


# Body shapes and clothes: (model scale, trousers, hair, skin).
VARIANTS = [
    ((1.0, 1.0, 1.0), "PedTrousersNavy", "PedHairBrown", "PedSkinLight"),
    ((1.15, 1.02, 1.12), "PedTrousersGrey", "PedHairBlack", "PedSkinTan"),
    ((0.92, 1.08, 0.92), "PedTrousersKhaki", "PedHairBlond", "PedSkinLight"),
    ((1.02, 0.93, 1.02), "PedTrousersGrey", "PedHairGrey", "PedSkinDark"),
    ((0.88, 0.97, 0.88), "PedLeggingsPlum", "PedHairBlack", "PedSkinDark"),
    ((0.9, 0.9, 0.9), "PedTrousersDenim", "PedHairRed", "PedSkinTan"),
]

HIP, SHOULDER, NECK = 0.88, 1.42, 1.47
LIMBS = ("LegL", "LegR", "ArmL", "ArmR")


def figure(index, shirt=SHIRTS[0]):
    """A walker's posable body (Model, with the limbs the clips move), in one of the variants."""
    scale, trousers, hair, skin = VARIANTS[index % len(VARIANTS)]
    bare = skin + "Bare"
    return empty("Model", scale=list(scale), children=[
        mesh("Torso", "Person/Torso", materials=[shirt, skin]),
        mesh("Head", "Person/Head", (0, NECK, 0), materials=[hair, skin]),
        mesh("ArmL", "Person/Arm", (-0.28, SHOULDER, 0), materials=[bare, skin]),
        mesh("ArmR", "Person/Arm", (0.28, SHOULDER, 0), materials=[bare, skin]),
        mesh("LegL", "Person/Leg", (-0.11, HIP, 0), materials=[trousers]),
        mesh("LegR", "Person/Leg", (0.11, HIP, 0), materials=[trousers]),
    ])


def walker(index):
    """A pooled pedestrian: the root carries the tag the bus's collision count knows; its Body walks,
    watches and falls, and its Model is what the animator poses."""
    scale = VARIANTS[index][0]
    model = figure(index)
    mark_height = 1.95 * scale[1] + 0.25
    mark = mesh("Mark", "Sign/Exclamation", (0, mark_height, 0), materials=["PedAlertMark"], scale=[1.8, 1.8, 1.8],
                active=False)
    npc = {"type": "NPC", "rb": "Body", "animator": "Body", "aiMover": "Body", "audioSource": "Body",
           "exclamationMark": "Body/Mark", "rendrer": "Body/Model/Torso", "deathEffect": DEATH_EFFECT,
           "allMaterial": SHIRTS, "alertRange": ALERT_RANGE, "deathsoundfx": "ped_cry",
           "ground_impactfx": "ped_impact", "Comment": ["ped_comment_%d" % k for k in range(1, 5)]}
    body = empty("Body", tag="Pedestrian", children=[model, mark], components=[
        # Walked by its velocity, upright; it falls under gravity only once hit.
        {"type": "Rigidbody", "mass": 70, "useGravity": False, "constraints": 112},
        {"type": "BoxCollider", "size": [0.5, 1.6, 0.4], "center": [0, 0.9, 0]},
        {"type": "AIMover", "speed": WALK_SPEED},
        {"type": "Animator", "controllerName": ANIMATOR},
        {"type": "AudioSource", "playOnAwake": False},
        npc,
    ])
    return empty("Walker%d" % index, tag="Pedestrian", children=[body])


def sensor():
    # The sphere's collider gives the reach; CheckNPC measures it.
    return empty("PedestrianSensor", components=[
        {"type": "SphereCollider", "isTrigger": True, "radius": SENSOR_RADIUS},
        {"type": "CheckNPC"},
    ])


def death_effect():
    puff = {"type": "ParticleSystem", "looping": False, "duration": 0.5, "startLifetime": 1.2, "startSpeed": 1.5,
            "startSize": 0.6, "startColor": "#F0F0F0C0", "gravityModifier": -0.05, "maxParticles": 40,
            "emission": {"enabled": True, "rateOverTime": 0, "bursts": [{"time": 0, "count": 30}]},
            "shape": 0, "simulationSpace": 1, "playOnAwake": True}
    return empty("DeathEffect", components=[puff])


def templates():
    t = {POOL_TEMPLATE % i: walker(i) for i in range(len(VARIANTS))}
    t[SENSOR_TEMPLATE] = sensor()
    t[DEATH_EFFECT] = death_effect()
    return t


def _key(t, v):
    return {"time": r(t), "value": [r(c) for c in v]}


def _swing(path, t0, amplitude, length, steps=4):
    """A limb swinging about its joint's x axis, a sine over the cycle."""
    keys = [_key(length * k / steps, (amplitude * math.sin(2 * math.pi * k / steps + t0), 0, 0))
            for k in range(steps + 1)]
    return {"path": path, "property": "localEulerAngles", "keys": keys}


def _hold(path, angles, length):
    return {"path": path, "property": "localEulerAngles", "keys": [_key(0, angles), _key(length, angles)]}


def _model_at(length, position=(0, 0, 0), angles=(0, 0, 0)):
    return [{"path": "Model", "property": "localPosition", "keys": [_key(0, position), _key(length, position)]},
            _hold("Model", angles, length)]


def animations():
    """The walkers' clips (content/animations/<name>.json): the Body poses its Model's limbs."""
    walk = [_swing("Model/LegL", 0, 28, 1.0), _swing("Model/LegR", math.pi, 28, 1.0),
            _swing("Model/ArmL", math.pi, 20, 1.0), _swing("Model/ArmR", 0, 20, 1.0),
            {"path": "Model", "property": "localPosition",
             "keys": [_key(k * 0.25, (0, 0.03 * (k % 2), 0)) for k in range(5)]},
            _hold("Model", (0, 0, 0), 1.0)]
    # Alert: one arm up in warning, waving a little; the other on the hip.
    alert = [_hold("Model/LegL", (0, 0, 0), 1.0), _hold("Model/LegR", (0, 0, 0), 1.0),
             _hold("Model/ArmL", (0, 0, -25), 1.0),
             {"path": "Model/ArmR", "property": "localEulerAngles",
              "keys": [_key(0, (0, 0, 150)), _key(0.5, (0, 0, 165)), _key(1.0, (0, 0, 150))]},
             *_model_at(1.0)]
    idle = [_hold("Model/LegL", (0, 0, 3), 3.0), _hold("Model/LegR", (0, 0, -3), 3.0),
            {"path": "Model/ArmL", "property": "localEulerAngles",
             "keys": [_key(0, (0, 0, -4)), _key(1.5, (4, 0, -6)), _key(3.0, (0, 0, -4))]},
            {"path": "Model/ArmR", "property": "localEulerAngles",
             "keys": [_key(0, (0, 0, 4)), _key(1.5, (4, 0, 6)), _key(3.0, (0, 0, 4))]},
            *_model_at(3.0)]
    # The fall: backwards onto the ground, arms thrown up.
    fall = [{"path": "Model", "property": "localEulerAngles", "keys": [_key(0, (0, 0, 0)), _key(0.6, (-88, 0, 0))]},
            {"path": "Model", "property": "localPosition", "keys": [_key(0, (0, 0, 0)), _key(0.6, (0, 0.14, 0))]},
            {"path": "Model/ArmL", "property": "localEulerAngles", "keys": [_key(0, (0, 0, 0)), _key(0.6, (-160, 0, -20))]},
            {"path": "Model/ArmR", "property": "localEulerAngles", "keys": [_key(0, (0, 0, 0)), _key(0.6, (-150, 0, 25))]},
            {"path": "Model/LegL", "property": "localEulerAngles", "keys": [_key(0, (0, 0, 0)), _key(0.6, (-15, 0, 8))]},
            {"path": "Model/LegR", "property": "localEulerAngles", "keys": [_key(0, (0, 0, 0)), _key(0.6, (10, 0, -6))]}]
    return {"PedestrianWalk": {"length": 1.0, "wrapMode": 1, "curves": walk},
            "PedestrianAlert": {"length": 1.0, "wrapMode": 1, "curves": alert},
            "PedestrianIdle": {"length": 3.0, "wrapMode": 1, "curves": idle},
            "PedestrianFall": {"length": 0.6, "wrapMode": 0, "curves": fall},
            # The same walk and stand for the figures that play clips by name ("walk", "idle").
            LEGACY_WALK: {"length": 1.0, "wrapMode": 1, "curves": walk},
            LEGACY_IDLE: {"length": 3.0, "wrapMode": 1, "curves": idle}}


LEGACY_WALK, LEGACY_IDLE = "walk", "idle"


def legacy_animation(first):
    """The clip player of a figure that walks and stands by clip name, starting with `first`."""
    return {"type": "Animation", "clip": first, "clips": [LEGACY_WALK, LEGACY_IDLE], "playAutomatically": True}


def animator():
    """The walkers' shared animator (content/animators/Pedestrian.json)."""
    def cond(name, on=True):
        return {"parameter": name, "mode": 0 if on else 1}
    return {
        "parameters": [{"name": n, "type": 2} for n in ("alert", "ideal", "die")],
        "states": [
            {"name": "Walk", "length": 1.0, "loop": True, "clip": "PedestrianWalk"},
            {"name": "Alert", "length": 1.0, "loop": True, "clip": "PedestrianAlert"},
            {"name": "Idle", "length": 3.0, "loop": True, "clip": "PedestrianIdle"},
            {"name": "Fall", "length": 0.6, "loop": False, "clip": "PedestrianFall"},
        ],
        "transitions": [
            {"from": "*", "to": "Fall", "conditions": [cond("die")]},
            {"from": "Fall", "to": "Walk", "conditions": [cond("die", False)]},
            {"from": "Walk", "to": "Alert", "conditions": [cond("alert"), cond("die", False)]},
            {"from": "Alert", "to": "Idle", "conditions": [cond("ideal")]},
            {"from": "Idle", "to": "Alert", "conditions": [cond("ideal", False), cond("alert")]},
            {"from": "Alert", "to": "Walk", "conditions": [cond("alert", False)]},
            {"from": "Idle", "to": "Walk", "conditions": [cond("alert", False)]},
        ],
        "defaultState": "Walk",
    }


def scene_object():
    """The scene's pool."""
    return {"name": "Pedestrians", "components": [
        {"type": "NPCManager", "IntrectionPrefeb": SENSOR_TEMPLATE, "radius": SENSOR_RADIUS,
         "npcPrefab": [POOL_TEMPLATE % i for i in range(len(VARIANTS))]}]}


# --- spawn points ------------------------------------------------------------------------------

def _positions(objects, origin=(0.0, 0.0, 0.0), yaw=0.0):
    """World positions of a level's objects and everything under them."""
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    for o in objects:
        x, y, z = o.get("position", [0, 0, 0])
        # An object turned by `yaw` about the vertical maps its local (x, z) so (see levels.local_to).
        wx, wz = origin[0] + x * c + z * s, origin[2] - x * s + z * c
        yield o.get("name", ""), (wx, origin[1] + y, wz)
        if o.get("children"):
            yield from _positions(o["children"], (wx, origin[1] + y, wz),
                                  yaw + o.get("rotation", [0, 0, 0])[1])


def _road_clearance(net):
    """A test that a point keeps clear of every road of the network: `margin` metres beyond each
    carriageway's edge, and JUNCTION_CLEAR metres from every junction (where buses cut corners)."""
    segments = []
    for e in net.edge_list:
        (ax, az), (bx, bz) = net.pos(e["from"]), net.pos(e["to"])
        segments.append((ax, az, bx, bz, e["lanes"] * e["laneWidth"]))
    degree = {}
    for e in net.edge_list:
        for nid in (e["from"], e["to"]):
            degree[nid] = degree.get(nid, 0) + 1
    junctions = [net.pos(nid) for nid, n in degree.items() if n >= 3]

    def clear(point, margin):
        px, _, pz = point
        for jx, jz in junctions:
            if (jx - px) ** 2 + (jz - pz) ** 2 < JUNCTION_CLEAR ** 2:
                return False
        for ax, az, bx, bz, half in segments:
            dx, dz = bx - ax, bz - az
            t = max(0.0, min(1.0, ((px - ax) * dx + (pz - az) * dz) / (dx * dx + dz * dz)))
            if math.hypot(px - ax - t * dx, pz - az - t * dz) < half + margin:
                return False
        return True
    return clear


def _clear(point, stops, items):
    px, _, pz = point
    near = lambda q, d: (q[0] - px) ** 2 + (q[2] - pz) ** 2 < d * d  # noqa: E731
    return not any(near(q, STOP_CLEAR) for q in stops) and not any(near(q, ITEM_CLEAR) for q in items)


def kerbside(route, start, stops, items):
    """A walker on the kerb's edge beside where the bus starts, who watches it while it waits there:
    (its place, its two route points, its yaw), or None where a stop or another item is too near."""
    from .levels import side  # levels imports this module

    leg, t = start
    length = route.leg_length(leg)
    frames = [route.frame(leg, t + k * KERB_WALK / length) for k in (0, -1, 1)]
    places = [(g["x"], route.net.height(g["x"], g["z"]) + CITY_PAVEMENT_TOP, g["z"])
              for g in (side(f, KERB_EDGE) for f in frames)]
    if not all(_clear(p, stops, items) for p in places):
        return None
    return places, frames[0]["yaw"]


def spawn_points(route, level_children, on_terrain, start=None):
    """Spawn points along a level's route, on the pavements of city streets or beside dirt tracks,
    each with its two route points along the road; clear of junctions, stops and everything else the
    level places. Returns the group object, or None."""
    from .levels import far_side, side  # levels imports this module

    stops, items = [], []
    for group in level_children:
        if group.get("name") == "Stops":
            stops += [p for _, p in _positions(group.get("children", []))]
        elif group.get("name") in BESIDE_THE_ROAD:
            items += [p for _, p in _positions(group.get("children", []))]
    beyond = VERGE if on_terrain else CITY_PAVEMENT_MIDDLE
    end_clear = TRACK_END_CLEAR if on_terrain else LEG_END_CLEAR
    lift = 0.0 if on_terrain else CITY_PAVEMENT_TOP
    height = route.net.height
    off_roads = _road_clearance(route.net)
    margin = beyond - 0.5  # every road's edge stays as far as the walker's own road's
    spawns, taken = [], []

    def add(places, yaw):
        taken.append(places[0])
        name = "Spawn%03d" % (len(spawns) + 1)
        path = "Pedestrians/" + name
        points = [empty("A", _local(places[0], yaw, places[1])), empty("B", _local(places[0], yaw, places[2]))]
        spawns.append(empty(name, places[0], yaw, children=points, components=[
            {"type": "SpawnPoint", "Points": [path + "/A", path + "/B"]}]))

    if start is not None and not on_terrain:
        watcher = kerbside(route, start, stops, items)
        if watcher:
            add(*watcher)
    count = 0
    for leg in range(route.legs()):
        length = route.leg_length(leg)
        d = end_clear + ROUTE_HALF
        while d <= length - end_clear - ROUTE_HALF:
            count += 1
            right = count % 2 == 0
            frames = [route.frame(leg, (d + k * ROUTE_HALF) / length) for k in (0, -1, 1)]
            spots = [side(f, beyond) if right else far_side(f, beyond) for f in frames]
            places = [(g["x"], height(g["x"], g["z"]) + lift, g["z"]) for g in spots]
            d += SPACING
            if not all(_clear(p, stops, items) and off_roads(p, margin) for p in places):
                continue
            if any((p[0] - places[0][0]) ** 2 + (p[2] - places[0][2]) ** 2 < (SPACING / 2) ** 2 for p in taken):
                continue  # a street the route drives twice
            add(places, frames[0]["yaw"] if right else frames[0]["yaw"] + 180)
    return empty("Pedestrians", children=spawns) if spawns else None


def _local(origin, yaw, point):
    """A world point in the frame of an object at `origin` turned by `yaw` degrees."""
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    x, y, z = (p - o for p, o in zip(point, origin))
    return (x * c - z * s, y, x * s + z * c)
