"""What brings a level's streets to life beside the route: the respawn zones along the route, and
scripted cars that drive loops round blocks, wait at stop-hold zones and for the player's bus.

A car drives round its block with the block on its right (right turns only, on the kerb lane), so a
waiting car never stands in a lane of the roads it crosses. The bus may drive a loop's road only the
other way (it meets the cars head on and they wait for it); the build refuses a loop whose road the
route drives the same way as its cars."""

import math

from .geometry import Route
from .objects import empty, mesh, r, trigger
from .worlds import city_node

# --- respawn zones ---------------------------------------------------------------------------

RESPAWN_SPACING = 115.0  # metres between respawn zones along the route, aimed for (80 to 150)
RESPAWN_FIRST = 40.0  # metres from the route's start to the first zone
RESPAWN_END = 30.0  # metres before the route's end without a zone
RESPAWN_CORNER = 14.0  # metres from a bend of the road: a bus put back there faces along a straight road
RESPAWN_JUNCTION = 40.0  # metres from a junction where roads meet at a slant
RESPAWN_CLEAR = 16.0  # metres kept from stops, fares, fuel, barriers and checks: respawning sets off none
RESPAWN_ZONE_LENGTH = 4.0
DROP_CLEARANCE = 0.2  # on terrain the bus is put back this much above the highest ground under it
BUS_REACH = 6.0


def respawn_distances(route, keep_clear):
    """Distances along the route for the zones, from RESPAWN_FIRST on: each the allowed place
    nearest to RESPAWN_SPACING after the one before, within 80 to 150 m of it where the road
    allows (away from junctions and the places in `keep_clear`, distances along the route)."""
    allowed = [d for d in frange(RESPAWN_FIRST * 0.5, route.length() - RESPAWN_END, 3.0)
               if allowed_at(route, d, keep_clear)]
    placed = []
    last = RESPAWN_FIRST - RESPAWN_SPACING
    while True:
        ahead = [d for d in allowed if d > last + 40.0]
        if not ahead:
            return placed
        within = [d for d in ahead if d <= last + 150.0]
        best = min(within or ahead[:1], key=lambda d: abs(d - last - RESPAWN_SPACING))
        placed.append(best)
        last = best


def frange(first, last, step):
    n = int((last - first) / step) + 1 if last >= first else 0
    return [first + i * step for i in range(n)]


def allowed_at(route, d, keep_clear):
    leg, along = leg_at(route, d)
    length = route.leg_length(leg)
    a, b = route.chain[leg], route.chain[leg + 1]
    start, end = clearance(route, a, b, length), clearance(route, b, a, length)
    return start <= along <= length - end and all(abs(d - k) >= RESPAWN_CLEAR for k in keep_clear)


def clearance(route, node, other, length):
    """Metres a respawn zone on the road from `node` to `other` keeps from `node`: more where
    another road leaves the node at a slant (a ramp joins over a long stretch), and at most a
    third of a short road."""
    here = route.net.pos(node)
    way = direction(here, route.net.pos(other))
    slant = False
    for key in route.net.edges:
        if node in key and other not in key:
            (far,) = key - {node}
            slant = slant or abs(dot(way, direction(here, route.net.pos(far)))) > math.cos(math.radians(45))
    return min(RESPAWN_JUNCTION if slant else RESPAWN_CORNER, length / 3)


def direction(a, b):
    dx, dz = b[0] - a[0], b[1] - a[1]
    n = math.hypot(dx, dz) or 1.0
    return dx / n, dz / n


def dot(u, v):
    return u[0] * v[0] + u[1] * v[1]


def leg_at(route, d):
    for leg in range(route.legs()):
        length = route.leg_length(leg)
        if d <= length or leg == route.legs() - 1:
            return leg, min(max(d, 0.0), length)
        d -= length
    raise ValueError("empty route")


def keep_clear_of(route, spec):
    """Distances along the route of what a respawn zone must keep away from: the stops, fare zones,
    filling stations, fuel cans and speed checks at their (leg, t), and the barriers and checkpoints
    spread as the level's build spreads them."""
    places = []
    for key in ("stops", "fares", "fuel", "fuelcans", "speedchecks"):
        for item in spec.get(key, []):
            leg, t = item[0], item[1]
            places.append(route.leg_start_distance(leg) + t * route.leg_length(leg))
    for key, first, margin in (("barriers", 150, 100), ("checkpoints", 80, 60), ("mines", 120, 80)):
        count = spec.get(key, 0)
        end = route.length() - margin
        if count == 1:
            places.append((first + end) / 2)
        elif count > 1:
            places += [first + i * (end - first) / (count - 1) for i in range(count)]
    return places


def respawn_points(route, spec):
    """The respawn zones of a level (tag "respawn") along its route, facing along it, under an
    object whose RespawnerA lists them."""
    zones = []
    for i, d in enumerate(respawn_distances(route, keep_clear_of(route, spec))):
        leg, along = leg_at(route, d)
        t = along / route.leg_length(leg)
        f = route.frame(leg, t)
        y = f["y"]
        if route.net.on_terrain:
            ts = [min(1.0, max(0.0, t + s / f["length"])) for s in (-BUS_REACH, 0.0, BUS_REACH)]
            y = max(route.surface(leg, u) for u in ts) + DROP_CLEARANCE
        # Across the lanes of the bus's direction, the bus's place on the kerb lane.
        middle = f["carriageway"] / 2 - f["across"]
        zones.append(empty("Respawn%02d" % (i + 1), (f["x"], y + 0.05, f["z"]), f["yaw"], tag="respawn",
                           components=[trigger((f["carriageway"] + 1, 4, RESPAWN_ZONE_LENGTH), (middle, 2, 0))]))
    return empty("RespawnPoints", components=[{"type": "RespawnerA"}], children=zones)


# --- scripted cars ---------------------------------------------------------------------------

CAR_LAYER = 13  # game/traffic/scripted_vehicle.h: meets the bus's car zone
HEADLIGHT_ZONE_LAYER = 14  # meets only the default layer, where the bus is
CAR_SPEED = 7.0  # metres per second
CAR_WAIT_FOR_BUS = 25.0  # metres the bus must be away before a car that waited for it goes on
CORNER_CUT = 8.0  # metres before and after a junction where a car leaves one road for the next
WAYPOINT_SPACING = 8.0
HOLD_ZONE_WAIT = 6.0  # seconds a stop-hold zone keeps a car (then 7 s more once it opens)
HOLD_ZONE_OPEN = 11.0  # seconds it stays open, long enough for the car to drive out of it
PAINTS = ["CarPaintRed", "CarPaintGreen", "CarPaintSilver", "CarPaint"]
# The car paints are the traffic's own (traffic.TRAFFIC_MATERIALS).
MATERIALS = {
    "CarShadow": {"shader": "Unlit", "color": "#10141A70"},
    "HeadlightGlow": {"shader": "Unlit", "color": "#FFF4C0"},
    "HeadlightBeam": {"shader": "Unlit", "color": "#FFF0A050"},
}


# The car loops of each level, by its content's name: a city block ({"block": [row, col]}, its
# lower-left grid node) or a track to shuttle along ({"shuttle": nodes}), and how many cars drive it.
# Each is near the level's route, seen from it, and where the route drives a loop's road it meets
# the cars head on. The timed city levels (15, 16, 19, 20) and automatic drive (12) have none.
CARS = {
    "City01": [{"block": [1, 2], "cars": 2}],
    "City02": [{"block": [2, 3], "cars": 2}],
    "City03": [{"block": [0, 1], "cars": 2}],
    "City04": [{"block": [1, 4], "cars": 2}],
    "City05": [{"block": [3, 3], "cars": 2}],
    "City06": [{"block": [0, 3], "cars": 2}],
    "City07": [{"block": [2, 3], "cars": 2}],
    "City11": [{"block": [2, 2], "cars": 2}],
    "City13": [{"block": [3, 0], "cars": 2}],
    "City14": [{"block": [3, 2], "cars": 2}],
    "City17": [{"block": [0, 2], "cars": 2}],
    "City18": [{"block": [1, 2], "cars": 3}],
    "OffRoad01": [{"shuttle": "YN0 YN1 YN2 YN3", "cars": 1}],
    "OffRoad03": [{"shuttle": "X5 X6 X7 X8", "cars": 1}],
    "OffRoad04": [{"shuttle": "YN4 YN5 YN6 YN7", "cars": 1}],
    "OffRoad05": [{"shuttle": "YS4 YS5 YS6 YS7", "cars": 1}],
    "OffRoad08": [{"shuttle": "YS4 YS5 YS6 YS7", "cars": 1}],
}


def block_loop(row, col):
    """The nodes round a city block (its lower-left node at row, col) with the block on the right."""
    a, b = city_node(row, col), city_node(row, col + 1)
    c, d = city_node(row + 1, col + 1), city_node(row + 1, col)
    return [a, d, c, b, a]


def shuttle_loop(track):
    """Out along a track on its right lane and back on the other, turning at both ends."""
    nodes = track.split()
    return nodes + nodes[-2::-1]


def loop_of(spec):
    if "block" in spec:
        return block_loop(*spec["block"])
    return shuttle_loop(spec["shuttle"])


def check_loop(loop, route_chain):
    """Refuses a loop whose road the route drives the way the cars go."""
    driven = set(zip(route_chain, route_chain[1:]))
    for step in zip(loop, loop[1:]):
        if step in driven:
            raise ValueError("the route drives %s to %s the way the scripted cars of its loop do" % step)


def loop_points(net, loop):
    """Waypoints on the kerb lane of each road of the loop, cutting each corner."""
    roads = Route(net, loop)
    points = []
    for leg in range(roads.legs()):
        length = roads.leg_length(leg)
        first, last = CORNER_CUT, length - CORNER_CUT
        marks = [first + WAYPOINT_SPACING * k for k in range(int((last - first) / WAYPOINT_SPACING) + 1)] + [last]
        for m in marks:
            f = roads.frame(leg, m / length)
            y = roads.surface(leg, m / length)
            points.append((f["x"], y, f["z"]))
    return points


def headlight(name, x):
    return mesh(name, "Sphere", (x, 0.75, 2.2), materials=["HeadlightGlow"], scale=[0.3, 0.22, 0.1], active=False,
                children=[mesh("Beam", "Zone/Area", (0, -0.72, 6.0), materials=["HeadlightBeam"],
                               scale=[2.2, 1, 6.0])])


def car(name, base, points, paint, hold_for_bus=True, loop=True):
    """A scripted car (tag "car1") on its own path, looped or driven once; `base` is its path in the
    level content."""
    yaw = math.degrees(math.atan2(points[1][0] - points[0][0], points[1][2] - points[0][2]))
    wheels = [mesh("Wheel%s" % n, "Car/Wheel", (x, 0.33, z), extra=components_rotating())
              for n, (x, z) in (("FL", (-0.8, 1.35)), ("FR", (0.8, 1.35)), ("RL", (-0.8, -1.35)),
                                ("RR", (0.8, -1.35)))]
    components = [
        # What the cameras see while its body is away: the car's shadow on the road.
        {"type": "MeshRenderer", "mesh": "Zone/Area", "materials": ["CarShadow"]},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False, "mass": 1200},
        {"type": "BoxCollider", "size": [1.8, 1.5, 4.3], "center": [0, 0.8, 0]},
        {"type": "PathMover", "speed": CAR_SPEED, "turnSpeed": 120, "atEnd": 1 if loop else 0,
         "path": "StreetLife/Paths/" + name + "Path"},
        {"type": "Traffic_Intraction", "AngryEmoji": base + "AngryEmoji", "audioSource": base},
        {"type": "AudioSource", "clip": "horn", "playOnAwake": False, "spatialBlend": 1, "maxDistance": 60},
        {"type": "StateController1"},
    ]
    if hold_for_bus:
        components.insert(4, {"type": "get_distance", "distance": CAR_WAIT_FOR_BUS})
    children = [
        # The first child is the body that StateController1 puts away while no camera sees the car.
        empty("Body", children=[mesh("Paint", "Car/Body", materials=[paint])] + wheels),
        headlight("HeadLightL", -0.62), headlight("HeadLightR", 0.62),
        dict(empty("HeadlightZone", components=[
            dict(trigger((6, 4, 24), (0, 2, 14)), reportsBodiesOnly=True),
            {"type": "TrafficCarHorn", "HeadLights": [base + "HeadLightL", base + "HeadLightR"]}]),
            layer=HEADLIGHT_ZONE_LAYER),
        # Behind the car: a car that drives into it waits.
        dict(empty("Queue", tag="trafic", components=[dict(trigger((2, 2, 5), (0, 1, -5.5)), reportsBodiesOnly=True)]),
             layer=CAR_LAYER),
        empty("AngryEmoji", (0, 2.4, 0), components=[
            {"type": "ParticleSystem", "looping": False, "playOnAwake": False, "duration": 0.6,
             "startLifetime": 1.4, "startSpeed": 1.2, "startSize": 0.7, "startColor": "#FF3A1A",
             "gravityModifier": -0.2, "maxParticles": 12, "emission": {"enabled": True, "rateOverTime": 18},
             "shape": 0, "shapeRadius": 0.3}]),
    ]
    o = dict(empty(name, points[0], yaw, tag="car1", children=children, components=components), layer=CAR_LAYER)
    path = empty(name + "Path", components=[{"type": "WaypointPath", "loop": loop,
                                             "points": [[r(c) for c in p] for p in points]}])
    return o, path


def components_rotating():
    return [{"type": "WheelRotation", "speed": 4}]


def hold_zone(name, points, at_point):
    """A stop-hold zone across the loop's lane at one of its waypoints: it keeps a car a while."""
    p, q = points[at_point], points[at_point + 1]
    yaw = math.degrees(math.atan2(q[0] - p[0], q[2] - p[2]))
    return empty(name, p, yaw, components=[trigger((3, 3, 2), (0, 1.5, 0)),
                                           {"type": "trigger"},
                                           {"type": "StopZoneGate", "holdSeconds": HOLD_ZONE_WAIT,
                                            "openSeconds": HOLD_ZONE_OPEN}])


# --- a car that parks ---------------------------------------------------------------------------

# A car that drives in along a street beside the route and parks at its kerb for good, by the
# level's name: the roads it drives (right turns only, none the route drives) and where on the
# last one it parks. It parks beyond the reach of the bus's car zone (which would set it off again)
# and half up on the pavement, so that traffic passes it in the lane.
PARKING = {"City02": {"roads": "r3c2 r3c3", "park": 0.68}}
PARK_ACROSS = 3.7  # metres right of the road's centre line: 1.1 m of the car beyond the kerb
PARK_LIFT = 0.08  # half the kerb's height: the car stands level between the road and the pavement
PULL_IN = 10.0  # metres along the kerb lane it takes to pull over
PARK_REACH = 40.0  # metres the spot keeps from every road the route drives


def parking_points(net, roads, park):
    """The parking car's waypoints: along the kerb lanes, then over to the kerb at its spot."""
    legs = Route(net, roads)
    last = legs.legs() - 1
    spot = park * legs.leg_length(last)
    points = []
    for leg in range(legs.legs()):
        length = legs.leg_length(leg)
        first = CORNER_CUT if leg else WAYPOINT_SPACING
        end = spot - PULL_IN if leg == last else length - CORNER_CUT
        marks = [first + WAYPOINT_SPACING * k for k in range(int((end - first) / WAYPOINT_SPACING) + 1)] + [end]
        points += [(f["x"], legs.surface(leg, m / length), f["z"])
                   for m in marks for f in [legs.frame(leg, m / length)]]
    kerb_lane = legs.frame(last, 0)["across"]
    # Over to the kerb, then straight for its last two metres, so that it stands along the kerb.
    for along, across, lift in ((spot - PULL_IN / 2, (PARK_ACROSS + kerb_lane) / 2, PARK_LIFT / 2),
                                (spot - 2.0, PARK_ACROSS, PARK_LIFT), (spot, PARK_ACROSS, PARK_LIFT)):
        f = legs.frame(last, along / legs.leg_length(last), across=across)
        points.append((f["x"], legs.surface(last, along / legs.leg_length(last), across=across) + lift, f["z"]))
    return points


def check_parking_reach(net, roads, park, route_chain):
    """Refuses a parking spot within PARK_REACH of a road the route drives, or on one of them."""
    legs = Route(net, roads)
    last = legs.legs() - 1
    f = legs.frame(last, park)
    for a, b in zip(route_chain, route_chain[1:]):
        (ax, az), (bx, bz) = net.pos(a), net.pos(b)
        dx, dz = bx - ax, bz - az
        t = max(0.0, min(1.0, ((f["x"] - ax) * dx + (f["z"] - az) * dz) / (dx * dx + dz * dz)))
        away = math.hypot(f["x"] - ax - t * dx, f["z"] - az - t * dz)
        if away < PARK_REACH:
            raise ValueError("the car parks %.0f m from the route's road %s to %s" % (away, a, b))


def parking_car(net, route_chain, spec):
    """The parking car, its path and the "Trig" zone at its spot, which holds it there for good."""
    roads = spec["roads"].split()
    check_loop(roads, route_chain)
    check_parking_reach(net, roads, spec["park"], route_chain)
    points = parking_points(net, roads, spec["park"])
    name = "ParkingCar"
    o, path = car(name, "StreetLife/Cars/%s/" % name, points, PAINTS[1], hold_for_bus=False, loop=False)
    (px, py, pz), (qx, _, qz) = points[-2], points[-1]
    yaw = math.degrees(math.atan2(qx - px, qz - pz))
    # Its near side just ahead of the car's front when the car stands at its spot.
    zone = empty("ParkingSpot", points[-1], yaw, components=[trigger((3, 3, 2), (0, 1.5, 3.2)), {"type": "Trig"}])
    return o, path, zone


def street_life(net, route_chain, level_name):
    """The level's scripted cars (CARS) and its parking car (PARKING), or None."""
    if level_name not in CARS and level_name not in PARKING:
        return None
    life = scripted_cars(net, route_chain, CARS.get(level_name, []))
    if level_name in PARKING:
        o, path, zone = parking_car(net, route_chain, PARKING[level_name])
        groups = {g["name"]: g for g in life["children"]}
        groups["Cars"].setdefault("children", []).append(o)
        groups["Paths"].setdefault("children", []).append(path)
        life["children"].append(empty("ParkingSpots", children=[zone]))
    return life


def scripted_cars(net, route_chain, specs):
    """The level's car loops: each spec names a city block ({"block": [row, col]}) or a track to
    shuttle along ({"shuttle": "node node ..."}) and how many cars drive it ("cars"); each loop has
    a stop-hold zone half way round. Returns the object holding the cars, their paths and the zones."""
    cars, paths, zones = [], [], []
    for n, spec in enumerate(specs):
        loop = loop_of(spec)
        check_loop(loop, route_chain)
        points = loop_points(net, loop)
        count = spec["cars"]
        for k in range(count):
            shift = k * len(points) // count
            name = "Car%d%d" % (n + 1, k + 1)
            o, path = car(name, "StreetLife/Cars/%s/" % name, points[shift:] + points[:shift],
                          PAINTS[(n + k) % len(PAINTS)])
            cars.append(o)
            paths.append(path)
        zones.append(hold_zone("HoldZone%d" % (n + 1), points, len(points) // 2))
    return empty("StreetLife", children=[empty("Cars", children=cars), empty("Paths", children=paths),
                                         empty("HoldZones", children=zones)])
