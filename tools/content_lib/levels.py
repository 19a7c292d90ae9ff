"""Level content templates: the chain of stops, fare zones and the items a level's task needs,
placed along the level's route and rooted in a Level component."""

import math

from . import hazards, pedestrians, race, street_life, street_scenes
from .hazards import barrier
from .geometry import Route
from .objects import at, empty, mesh, r, sphere_trigger, trigger
from .stop_scenes import StopScene
from .stop_views import FIELD_OF_VIEW, Obstacles, StopFrame, stop_camera_view
from .buses import with_rotation
from .worlds import street_name

STOP_ZONE = (6.0, 4.0, 16.0)  # width, height, length of a stop's trigger zone on the kerb lane
BUS_REACH = 6.0  # metres from a bus's middle to its ends
DROP_CLEARANCE = 0.2  # a bus put back on uneven ground starts this much above its highest point
MINE_BESIDE = 1.4  # metres from a track's edge to a landmine's middle


def put_back_height(route, leg, t, f, ahead):
    """Height above the stop where the bus goes back on the track `ahead` metres on: level with the
    highest ground under its length, so on a climb no part of it starts inside the hill."""
    if not route.net.on_terrain:
        return 0.0
    length = f["length"]
    ts = [min(1.0, max(0.0, t + (ahead + d) / length)) for d in (-BUS_REACH, 0.0, BUS_REACH)]
    return max(route.surface(leg, u) for u in ts) + DROP_CLEARANCE - f["y"]


def stop_object(name, route, leg, t, index, last, next_name, screams, scene, obstacles):
    """One stop of the level's chain: its zone, marker, shelter and cameras, and the BusStop that
    plays its stop scene. Returns the object and the stop scene it plays."""
    f = route.frame(leg, t)
    shelter_x = to_kerb(f) + 1.6  # on the pavement, facing the road
    view, aim = stop_camera_view(StopFrame(f["x"], f["y"], f["z"], f["yaw"]), shelter_x, to_kerb(f) + 1.1,
                                 obstacles)
    after = max(min(f["length"] * (1 - t) - 4, 20.0), 6.0)  # where the bus goes back, still on this leg
    children = [
        mesh("PickPoint", "BusStop/Marker", (0, 0.02, 0), materials=["StopMarker"]),
        mesh("Shelter", "BusStop/Shelter", (shelter_x, 0.15, 0), -90),
        mesh("Sign", "SpeedSign", (shelter_x - 0.6, 0.15, 5), -90, materials=["StopSign"]),
        empty("NavPoint"),
        empty("BusPosition", (0, put_back_height(route, leg, t, f, after), r(after))),
        with_rotation(empty("StopCamera", view, active=False,
                            components=[{"type": "Camera", "fieldOfView": FIELD_OF_VIEW, "farClipPlane": 400}]),
                      aim),
    ]
    scene = scene._replace(kerb_x=r(shelter_x))
    base = "Stops/" + name + "/"
    bus_stop = {"type": "BusStop", "picPoint": base + "PickPoint", "CutSceen": scene.template(),
                "camera": base + "StopCamera", "navmeshPoint": base + "NavPoint", "busPosition": base + "BusPosition",
                "duration": scene.duration(), "EndPoint": last, "title": stop_title(route, leg, index, last)}
    if next_name:
        bus_stop["nextStop"] = "Stops/" + next_name
    if screams:
        children.append(empty("Screams", components=[
            {"type": "AudioSource", "clip": "announce_hold_on", "loop": True, "enabled": False}]))
        bus_stop["ScreamSounds"] = base + "Screams"
    o = empty(name, at(f), f["yaw"], children, components=[trigger(STOP_ZONE, (0, 2, 0)), bus_stop])
    if index:
        o["active"] = False  # armed by the stop before it
    return o, scene


def boarding_at(index):
    """Passengers who board at the stop with this index: 2 and 1 by turns, so that the bus is not
    crowded at the end of a long round."""
    return 2 - index % 2


def stop_chain(route, stops, screams_at_end, obstacles):
    """The level's stops, each arming the next; the last is the level's end point, where everyone
    who boarded on the way gets off."""
    names = ["Stop%d" % (i + 1) for i in range(len(stops) - 1)] + ["EndPoint"]
    objects, scenes = [], []
    aboard = 0
    for i, (leg, t) in enumerate(stops):
        last = i == len(stops) - 1
        scene = StopScene(0.0, aboard, True) if last else StopScene(0.0, boarding_at(i), False)
        aboard += 0 if last else scene.passengers
        o, scene = stop_object(names[i], route, leg, t, i, last, None if last else names[i + 1],
                               last and screams_at_end, scene, obstacles)
        objects.append(o)
        scenes.append(scene)
    return objects, scenes


CHECKPOINT_BURST = {"type": "ParticleSystem", "looping": False, "duration": 0.4, "startLifetime": 1.2,
                    "startSpeed": 8, "startSize": 0.5, "startColor": "#30D0FF", "gravityModifier": 0.6,
                    "maxParticles": 60, "emission": {"enabled": True, "rateOverTime": 150}, "shape": 0,
                    "simulationSpace": 1}
POI_MIN_LEG = 120.0  # metres from the start to the first stop below which the preview has no pause


def checkpoint(number, f):
    """A gate across the road; the bus counts it as it drives through its zone."""
    name = "Checkpoint%d" % number
    base = "Checkpoints/" + name + "/"
    return empty(name, at(middle(f)), f["yaw"], components=[
        trigger((f["carriageway"] + 2, 5, 3), (0, 2.5, 0)),
        {"type": "CheckPoint", "sprits": base + "Gate", "partical": base + "Burst", "bx": "Checkpoints/" + name}],
        children=[mesh("Gate", "Checkpoint"),
                  empty("Burst", (0, 3, 0), active=False, components=[CHECKPOINT_BURST])])


PICK_UP_BURST = dict(CHECKPOINT_BURST, startColor="#FFD84A", maxParticles=30, startSpeed=5)
# A credit station's coins per pick and the seconds it takes to refill; the display's credit timer
# shows its countdown.
CREDIT_STATION = {"credits": 500, "totalTime": 90}
CREDIT_TIMER = "/Canvas/CreditStationTimer"


def pick_up_item(name, group_name, f, model, material, pick_up, radius):
    """A pick-up floating over the lane: a trigger the bus drives through, the visible model and,
    for coins, a burst shown when it is taken."""
    base = group_name + "/" + name + "/"
    component = {"type": pick_up}
    kids = [mesh("Model", model, materials=[material])]
    if pick_up == "Coin":
        component.update({"coin": base + "Model", "partical": base + "Burst"})
        kids.append(empty("Burst", active=False, components=[PICK_UP_BURST]))
    else:
        component["sprite"] = base + "Model"
    return empty(name, at(f, 0.9), f["yaw"], components=[sphere_trigger(radius, (0, 0, 0)), component],
                 children=kids)


def credit_station(route):
    """A credit station half way along the route: a pay zone across the kerb lane with a pillar
    beside the kerb whose colour tells whether it is ready."""
    f = route.at_distance(route.length() / 2, lane="kerb")
    pillar = side(f, 1.0)
    dx, dz = pillar["x"] - f["x"], pillar["z"] - f["z"]
    yaw = math.radians(f["yaw"])
    # The pillar's place in the zone's own frame (x to the right of the road's direction).
    across = dx * math.cos(yaw) - dz * math.sin(yaw)
    component = dict(CREDIT_STATION, type="PickCredits", meshRendrer="CreditStations/CreditStation/Pillar",
                     tx=CREDIT_TIMER + "/Countdown", canvas=CREDIT_TIMER,
                     partical="CreditStations/CreditStation/Burst", enableColor="#33D94D", disabledColor="#808080")
    return empty("CreditStation", at(f), f["yaw"], components=[trigger((f["width"], 4, 4), (0, 2, 0)), component],
                 children=[mesh("Pillar", "Lamppost", (r(across), 0, 0), materials=["CreditReady"]),
                           mesh("Area", "Zone/Area", (0, 0.03, 0), materials=["CreditZone"], scale=[2, 1, 2]),
                           empty("Burst", (0, 2, 0), components=[dict(PICK_UP_BURST, playOnAwake=False)])])


def hazard_component(kind):
    """The behaviour of a hazard beside the road: it breaks (or bursts) when the bus hits it."""
    if kind == "Barrel":
        return {"type": "Barrel"}
    if kind == "Tree":
        return {"type": "Trees", "destroyedTree": hazards.BROKEN_TREE}
    return {"type": "Traffic_light", "destroyedLight": hazards.BROKEN_LIGHT}


def landmine(name, base, pos, yaw):
    """A mine: its model, the blast it shows when the bus drives onto it, and the crater left after."""
    blast = dict(hazards.templates()[hazards.EXPLOSION], name="Explosion", active=False)
    return empty(name, pos, yaw, components=[
        sphere_trigger(1.0),
        {"type": "landmines", "ExplosionEffect": base + "Explosion", "mesh": base + "Mine",
         "afterExplosion": base + "Crater"}], children=[
        mesh("Mine", "Landmine"),
        blast,
        mesh("Crater", "Cylinder", (0, -0.03, 0), materials=["Crater"], scale=[2.4, 0.05, 2.4], active=False)])


def points_of_interest(route, spec, stops):
    """Where the route preview pauses on its way to the first stop: half way there, on the road's
    middle, when the first stop is far enough for a pause to be worth it."""
    if not stops:
        return []
    start = spec.get("start_t", level_start(route)) * route.leg_length(0)
    leg, t = stops[0]
    first_stop = route.leg_start_distance(leg) + t * route.leg_length(leg)
    if first_stop - start < POI_MIN_LEG:
        return []
    f = middle(route.at_distance((start + first_stop) / 2))
    return [empty("PointOfInterest1", at(f), f["yaw"], components=[{"type": "InterMediate_Points_For_Preview"}])]


def stop_title(route, leg, index, last):
    """The stop's name as the stop scene's caption shows it: its number, or the last stop, and the
    street it stands on where the street has a name."""
    title = "Last stop" if last else "Stop %d" % (index + 1)
    street = street_name(route.chain[leg], route.chain[leg + 1])
    return "%s, %s" % (title, street) if street else title


def along(route, count, first, last_margin, lane="kerb"):
    """`count` frames spread evenly from `first` metres to `last_margin` metres before the end."""
    total = route.length()
    end = total - last_margin
    if count == 1:
        return [route.at_distance((first + end) / 2, lane=lane)]
    step = (end - first) / (count - 1)
    return [route.at_distance(first + i * step, lane=lane) for i in range(count)]


def to_kerb(f):
    """Metres from a frame to the kerb on its right: half a lane from the kerb lane's centre, more
    from an inner lane on a road with several lanes each way."""
    return f["carriageway"] - f["across"]


def shifted(f, d):
    """A frame moved `d` metres to its right (negative: to its left)."""
    yaw = math.radians(f["yaw"])
    g = dict(f)
    g["x"] += math.cos(yaw) * d
    g["z"] -= math.sin(yaw) * d
    g["across"] = f["across"] + d
    return g


def side(f, extra):
    """A frame moved `extra` metres beyond the kerb (onto the pavement or verge)."""
    return shifted(f, to_kerb(f) + extra)


def far_side(f, extra):
    """A frame moved `extra` metres beyond the kerb of the other direction's lanes."""
    return shifted(f, -f["across"] - f["carriageway"] - extra)


def middle(f):
    """A frame moved onto the road's centre line."""
    return shifted(f, -f["across"])


def build_level(root_name, world, spec, mode, rules):
    """world: (network, world description, props) of the level's scene; spec: an entry of the level
    tables (level_tables.py) with its places resolved to legs; rules: the level's rules. Returns
    (template, start frame, route, the stop scenes its stops play)."""
    net = world[0]
    route = Route(net, spec["route"])
    stops = spec.get("stops", [])
    children = []

    stop_objects, stop_scenes = stop_chain(route, stops, rules["brakeFailure"] or rules["timeBomb"],
                                           Obstacles(world[1], world[2], net.height))
    if stop_objects:
        children.append(empty("Stops", children=stop_objects))

    fares = []
    for i, (leg, t) in enumerate(spec.get("fares", [])):
        f = route.frame(leg, t)
        fares.append(empty("FareZone%d" % (i + 1), at(f), f["yaw"], tag="BusFare",
                           components=[trigger((f["width"] * f["lanes"] + 1, 4, 6), (0, 2, 0))],
                           children=[mesh("Area", "Zone/Area", (0, 0.03, 0), materials=["FareZone"],
                                          scale=[3, 1, 3])]))
    if fares:
        children.append(empty("FareZones", children=fares))

    def items(group_name, item_name, count, model, material, pick_up, first=50, margin=40, lane="kerb", radius=1.2):
        if not count:
            return
        objs = []
        for i, f in enumerate(along(route, count, first, margin, lane)):
            objs.append(pick_up_item("%s%02d" % (item_name, i + 1), group_name, f, model, material, pick_up, radius))
        children.append(empty(group_name, children=objs))

    items("Coins", "Coin", spec.get("coins", 0), "Coin", "CoinGold", "Coin")
    items("Cash", "Cash", spec.get("cash", 0), "Coin", "CashGreen", "CashPick", lane="inner")
    items("Gifts", "Gift", spec.get("gifts", 0), "Gift", "GiftRed", "PickGift", first=120, margin=250, radius=1.4)
    if spec.get("credits"):
        children.append(empty("CreditStations", children=[credit_station(route)]))

    checkpoints = [checkpoint(i + 1, f) for i, f in enumerate(along(route, spec.get("checkpoints", 0), 80, 60))]
    if checkpoints:
        children.append(empty("Checkpoints", children=checkpoints))

    interest = points_of_interest(route, spec, stops)
    if interest:
        children.append(empty("PointsOfInterest", children=interest))

    hazards = []
    kinds = [("Barrel", "Barrel", 0.5), ("Tree", "Tree", 1.3), ("TrafficLight", "TrafficLight", 0.9)]
    for i, f in enumerate(along(route, spec.get("hazards", 0), 70, 50)):
        name, model, extra = kinds[i % 3]
        g = side(f, extra)
        hazards.append(mesh("%s%d" % (name, i // 3 + 1), model, at(g, 0.15), f["yaw"],
                            extra=[trigger((1.0, 3, 1.0), (0, 1.5, 0)), hazard_component(name)]))
    if hazards:
        children.append(empty("Hazards", children=hazards))

    fuel = []
    for i, (leg, t) in enumerate(spec.get("fuel", [])):
        f = route.frame(leg, t)
        name = "FillingStation%d" % (i + 1)
        fuel.append(empty(name, at(f), f["yaw"], components=[trigger((5, 4, 14), (0, 2, 0)),
                                                             {"type": "PatrolPump", "refillPartical": "Fuel/%s/Area" % name}],
                          children=[mesh("Pump", "FuelPump", (r(pump_offset(f)), 0.15, 0), -90),
                                    mesh("Area", "Zone/Area", (0, 0.03, 0), materials=["FuelZone"],
                                         scale=[2.5, 1, 6])]))
    for i, (leg, t) in enumerate(spec.get("fuelcans", [])):
        f = route.frame(leg, t)
        fuel.append(mesh("FuelCan%d" % (i + 1), "FuelCan", at(f, 0.3), f["yaw"],
                         extra=[sphere_trigger(1.5), {"type": "ReFill"}]))
    if fuel:
        children.append(empty("Fuel", children=fuel))

    checks = []
    for i, (leg, t) in enumerate(spec.get("speedchecks", [])):
        f = route.frame(leg, t)
        ahead = route.frame(leg, max(0.0, t - 120.0 / f["length"]))
        sign = side(ahead, 1.2)
        centre = middle(f)
        checks.append(empty("SpeedCheck%d" % (i + 1), at(centre), f["yaw"],
                            components=[trigger((2 * f["carriageway"] + 1, 4, 4), (0, 2, 0)), {"type": "SpeedCheck"}],
                            children=[mesh("Camera", "Lamppost", (r(f["carriageway"] + 1.5), 0, 0), -90)]))
        checks.append(mesh("SpeedSign%d" % (i + 1), "SpeedSign", at(sign), sign["yaw"] - 90,
                           materials=["SpeedSign"]))
    if checks:
        children.append(empty("SpeedChecks", children=checks))

    # Landmines lie beside the track, by turns on either side, clear of a bus keeping to its lane.
    mines = []
    for i, f in enumerate(along(route, spec.get("mines", 0), 120, 80)):
        g = far_side(f, MINE_BESIDE) if i % 2 else side(f, MINE_BESIDE)
        name = "Landmine%d" % (i + 1)
        mines.append(landmine(name, "Landmines/" + name + "/", at(g, 0.05), f["yaw"]))
    if mines:
        children.append(empty("Landmines", children=mines))

    barriers = []
    for i, f in enumerate(along(route, spec.get("barriers", 0), 150, 100)):
        g = shifted(f, 0.6)  # across the lane: it opens as the bus drives into it
        name = "Barrier%d" % (i + 1)
        barriers.append(barrier(name, "Barriers/" + name, at(g), f["yaw"]))
    if barriers:
        children.append(empty("Barriers", children=barriers))

    if spec.get("scripted_bus"):
        bus, zone, hold, path = scripted_bus(net, spec["scripted_bus"])
        serves = stop_objects[spec["scripted_bus"]["stop"] - 1]
        serves["children"] += [local_to(serves, bus), local_to(serves, zone), local_to(serves, hold)]
        children.append(path)

    if root_name in street_scenes.WAITING:
        n = street_scenes.WAITING[root_name]
        stop = stop_objects[n - 1]
        stop["children"] += street_scenes.waiting_passenger(stop, "Stops/%s/" % stop["name"])
    square = street_scenes.town_square(root_name)
    if square:
        children.append(square)

    children.append(street_life.respawn_points(route, spec))
    life = street_life.street_life(net, spec["route"], root_name)
    if life:
        children.append(life)

    start_t = spec.get("start_t", level_start(route))
    if mode in PEDESTRIAN_MODES:
        walkers = pedestrians.spawn_points(route, children, net.on_terrain, start=(0, start_t))
        if walkers:
            children.append(walkers)

    start = route.frame(0, start_t)
    level = {"type": "Level", "task": rules["task"] != "none", "finistPosition": "EndPoint"}
    if stop_objects:
        level["finistPosition"] = "Stops/EndPoint"
        level["Go_Obj"] = "Stops/Stop1" if len(stop_objects) > 1 else "Stops/EndPoint"

    if mode == "race":
        level.update(race_parts(route, spec, children))
        start = route.frame(0, player_grid_t(route, spec))

    template = {"name": root_name, "components": [level], "children": children}
    return template, start, route, stop_scenes


PEDESTRIAN_MODES = ("city", "offroad")  # the modes whose levels have people on their pavements

SCRIPTED_BUS_SPEED = 6.0  # metres per second
SCRIPTED_BUS_HOLD = 20.0  # seconds it stands at the stop
SCRIPTED_BUS_RESTART = 7.0  # seconds a stop-hold zone's vehicle waits after the zone opens
SCRIPTED_BUS_BACK = 3.0  # metres it stands behind the stop's middle, covering the back of the stop's zone
SCRIPTED_BUS_PULL_IN = 32.0  # metres it drives along the kerb lane to its stand
WAYPOINT_SPACING = 8.0
CORNER_CUT = 8.0  # metres before and after a junction where a path leaves one road for the next


def scripted_bus(net, spec):
    """Another bus that serves one of the level's stops, a child of that stop so that it appears as the
    stop is armed: it pulls in along the kerb lane of the stop's road (the first of `roads`), stands
    at the stop blocking it for a while, and drives off along the other roads to where it parks
    (`park`: fraction of the last road). Tagged "bus1" and held by the stop's "StopHere" zone; its stand
    is timed by a stop-hold zone at its front. Returns the bus, the stop's zone, the hold zone and the
    bus's path, in world space."""
    roads = Route(net, spec["roads"])
    stop = roads.frame(0, spec["hold"])
    stand = spec["hold"] * roads.leg_length(0) - SCRIPTED_BUS_BACK
    ends = [(stand - SCRIPTED_BUS_PULL_IN, roads.leg_length(0) - CORNER_CUT)]
    ends += [(CORNER_CUT, roads.leg_length(leg) - CORNER_CUT) for leg in range(1, roads.legs())]
    ends[-1] = (ends[-1][0], spec["park"] * roads.leg_length(roads.legs() - 1))
    points = []
    for leg, (first, last) in enumerate(ends):
        length = roads.leg_length(leg)
        marks = [first + WAYPOINT_SPACING * k for k in range(int((last - first) / WAYPOINT_SPACING) + 1)] + [last]
        if leg == 0:
            marks = sorted(set(marks) | {stand})
        points += [at(roads.frame(leg, d / length)) for d in marks]
    bus = empty("ScriptedBus", points[0], stop["yaw"], tag="bus1", children=[
        mesh("Body", "Bus/Body", materials=["ScriptedBusPaint", "Trim"])], components=[
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False, "mass": 9000},
        {"type": "BoxCollider", "size": [2.5, 3.2, 12], "center": [0, 1.6, 0]},
        {"type": "PathMover", "speed": SCRIPTED_BUS_SPEED, "turnSpeed": 60, "path": "ScriptedBusPath"},
        {"type": "Stoping"}])
    zone = empty("StopHere", at(stop), stop["yaw"], tag="StopHere", components=[trigger((3.5, 4, 16), (0, 2, 0))])
    # The stop-hold zone just ahead of its stand: the bus waits with its front at it, and sets off
    # 7 s after the zone opens.
    front = roads.frame(0, (stand + BUS_REACH + 0.5) / roads.leg_length(0))
    hold = empty("BusHoldZone", at(front), stop["yaw"], components=[
        trigger((3, 3, 1), (0, 1.5, 0)), {"type": "trigger"},
        {"type": "StopZoneGate", "holdSeconds": SCRIPTED_BUS_HOLD - SCRIPTED_BUS_RESTART,
         "openSeconds": SCRIPTED_BUS_RESTART + 12 / SCRIPTED_BUS_SPEED + 4}])
    path = empty("ScriptedBusPath", components=[
        {"type": "WaypointPath", "points": [[r(c) for c in p] for p in points]}])
    return bus, zone, hold, path


def local_to(parent, o):
    """An object placed in world space, moved under `parent` (which is turned about the vertical only)."""
    px, py, pz = parent["position"]
    yaw = math.radians(parent.get("rotation", [0, 0, 0])[1])
    x, y, z = (c - p for c, p in zip(o["position"], (px, py, pz)))
    g = dict(o)
    g["position"] = [r(x * math.cos(yaw) - z * math.sin(yaw)), r(y), r(x * math.sin(yaw) + z * math.cos(yaw))]
    g["rotation"] = [0, r(o.get("rotation", [0, 0, 0])[1] - math.degrees(yaw)), 0]
    return g


def level_start(route):
    """Where on the first leg the bus starts: early on it, on ground level enough to stand still."""
    def slope(t):
        a, b = route.frame(0, t), route.frame(0, t + 0.03)
        return abs(b["y"] - a["y"]) / (0.03 * a["length"])
    candidates = [0.12, 0.08, 0.16, 0.2, 0.25, 0.3, 0.35, 0.4, 0.45, 0.5]
    for t in candidates:
        if slope(t) < 0.03:
            return t
    return min(candidates, key=slope)


def pump_offset(f):
    return to_kerb(f) + 1.25


FINISH_RUN_OUT = 220.0  # metres of road beyond a race's finish line


def player_grid_t(route, spec):
    """Where on the first leg the player's bus starts: `grid_gap` metres ahead of the opponent."""
    return spec.get("start_t", 0.05) + spec.get("grid_gap", 0) / route.leg_length(0)


def race_parts(route, spec, children):
    """Start grid, go signal and the finish zone of a race level."""
    s = route.frame(0, spec.get("start_t", 0.05), lane="inner")
    grid = empty("StartGrid", at(route.frame(0, player_grid_t(route, spec))), s["yaw"], children=[
        mesh("GridLine", "Zone/Area", (0, 0.03, 6), materials=["GridWhite"], scale=[4, 1, 0.3]),
    ])
    children.append(empty("AIStart", at(s), s["yaw"]))
    children.append(grid)
    go = route.frame(0, min(0.5, spec.get("start_t", 0.05) + 40.0 / route.leg_length(0)))
    children.append(empty("GoSignal", at(side(go, 2.0)), go["yaw"], children=[
        mesh("Lights", "TrafficLight", active=False)]))
    # The opponent's path runs on past the line far enough for it to brake from race pace there.
    f = route.at_distance(route.length() - FINISH_RUN_OUT)
    centre = middle(f)
    children.append(mesh("Finish", "FinishGate", at(centre), f["yaw"],
                         extra=[trigger((f["carriageway"] * 2 + 4, 6, 6), (0, 3, 0)), *race.finish_zone()]))
    return {"aiStartPoint": "AIStart", "Go_Obj": "GoSignal", "finistPosition": "Finish"}


def race_path(name, route, spacing=40.0):
    """Waypoints on the inner lane for the opponent, from its start to the course's end: along each
    leg at most `spacing` apart and at both its ends, so that no line between two of them cuts a
    corner off the road."""
    points = []
    for leg in range(route.legs()):
        steps = max(1, int(math.ceil(route.leg_length(leg) / spacing)))
        for k in range(0 if leg == 0 else 1, steps + 1):
            f = route.frame(leg, k / steps, lane="inner")
            points.append(empty("WP%03d" % (len(points) + 1), at(f)))
    return empty(name, active=False, children=points)
