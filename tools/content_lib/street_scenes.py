"""Small scenes a player meets beside a level's route: a passenger who waits a little way from a stop
and turns to its shelter once the bus has pulled in, and the town-hall square, where people walk
the navigation mesh round it, meet on a bench and wait at the kerb by a zebra crossing."""

from . import pedestrians
from .objects import empty, mesh, trigger
from .worlds import AVENUE_ROW, CITY_DX, CITY_DZ, CITY_X0, CITY_Z0

# --- a passenger waiting near a stop ------------------------------------------------------------

# The stop (from 1) of a level where a passenger waits a little way beyond the shelter.
WAITING = {"City02": 1}
# Where, in the stop's frame: at the back of the pavement ahead of the shelter, clear of the queue,
# of those getting off and of the stop camera's view of the doors.
WAITING_AHEAD = 7.0
WAITING_BEYOND_SHELTER = 0.7
SIGNAL_ZONE = (6.0, 4.0, 12.0)  # the zone the bus drives into just before the stop's own
SIGNAL_ZONE_AT = -8.0


def waiting_passenger(stop, base):
    """Children for a stop object (`base`: its path in the level): the passenger, looking along the
    road, and the zone that sends them towards the shelter 5 s after the bus drives in."""
    shelter = next(c for c in stop["children"] if c["name"] == "Shelter")
    x = shelter["position"][0] + WAITING_BEYOND_SHELTER
    person = empty("WaitingPassenger", (x, 0.15, WAITING_AHEAD), components=[
        pedestrians.legacy_animation(pedestrians.LEGACY_IDLE), {"type": "EnableWalking", "des": base + "Shelter"}],
        children=[pedestrians.figure(3, "PedShirt6")])
    zone = empty("PassengerSignal", (0, 0, SIGNAL_ZONE_AT), components=[
        trigger(SIGNAL_ZONE, (0, SIGNAL_ZONE[1] / 2, 0)), {"type": "trigg"}])
    return [person, zone]


# --- the town-hall square ---------------------------------------------------------------------

SQUARE_LEVELS = ("City02",)  # levels whose route runs along the square's north and west sides
SQUARE = "TownSquare"
SQUARE_X0 = CITY_X0 + CITY_DX * 3 + 6  # the square's west edge (worlds.city_world, district "plaza")
SQUARE_Z0 = CITY_Z0 + CITY_DZ * AVENUE_ROW + 9.5
SQUARE_X1 = SQUARE_X0 + CITY_DX - 12
SQUARE_Z1 = SQUARE_Z0 + CITY_DZ - 15.5  # its north edge, at the pavement of the street beyond
GROUND = 0.15
WALK_SPEED = pedestrians.WALK_SPEED

# The zebra crossing over the north street, and the kerb before it where walkers stop to wait.
CROSSING_X = SQUARE_X1 - 24
CROSSING_ROAD = (SQUARE_Z1 + 2.5, SQUARE_Z1 + 9.5)  # the street's carriageway, south to north
# Centre x, z, length along the kerb and depth: a walker stops as it steps in, a metre from the kerb.
WAIT_ZONE = (CROSSING_X - 8.0, SQUARE_Z1 + 1.9, 24.0, 1.2)
# The bench where people meet, near the west side the route drives down.
BENCH = (SQUARE_X0 + 12, SQUARE_Z0 + 54)


def offset(x, z):
    return (x, GROUND, z)


def figure_root(name, pos, yaw, variant, shirt, components, first_clip):
    """A person who walks and stands by clip name, with a body that the zones meet."""
    return empty(name, pos, yaw, components=[
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False, "mass": 70},
        {"type": "BoxCollider", "size": [0.5, 1.7, 0.5], "center": [0, 0.85, 0]},
        pedestrians.legacy_animation(first_clip)] + components, children=[pedestrians.figure(variant, shirt)])


def agent(speed=WALK_SPEED):
    return {"type": "NavMeshAgent", "speed": speed, "radius": 0.35, "angularSpeed": 240, "acceleration": 4}


def points(prefix, places):
    return [empty("%s%d" % (prefix, i + 1), offset(*p)) for i, p in enumerate(places)]


def square_people():
    """Two walkers round the square who stop for good at the kerb by the crossing: one when it
    comes to it heading north, the other when the kerb's zone lies behind it as it comes in at a
    slant; two more who cross the square to the bench, and one who waits there already."""
    pts = "%s/Points/" % SQUARE
    east, west, south, north = SQUARE_X1 - 10, SQUARE_X0 + 20, SQUARE_Z0 + 14, SQUARE_Z1 - 10
    wait_x = WAIT_ZONE[0] - 4
    rounds = {
        # North to the kerb, straight into the waiting zone; then on round the square.
        "Round": [(wait_x, SQUARE_Z1 + 2.3), (west, north), (west, south), (east, south)],
        # North-east at a slant, past the middle of the zone, into its east end.
        "Slant": [(CROSSING_X - 14, north), (CROSSING_X + 3, SQUARE_Z1 + 2.3), (east, south), (west, south),
                  (west, north)],
    }
    people = [
        figure_root("RoundWalker", offset(wait_x, north - 12), 0, 1, "PedShirt5", [
            agent(), {"type": "MovetoWayPoint", "wayPoints": [pts + "Round%d" % (i + 1) for i in range(4)],
                      "Stop": 1.5}, {"type": "ChangeAnim"}], pedestrians.LEGACY_WALK),
        figure_root("SlantWalker", offset(CROSSING_X - 22, north - 5), 90, 2, "PedShirt7", [
            agent(), {"type": "MovetoWayPointway", "wayPoints": [pts + "Slant%d" % (i + 1) for i in range(5)],
                      "Stop": 1.5}, {"type": "ChangeAnim"}], pedestrians.LEGACY_WALK),
        figure_root("Visitor1", offset(SQUARE_X0 + 50, SQUARE_Z1 - 12), -120, 0, "Shirt2", [
            agent(), {"type": "NavTest", "myTarget": pts + "Meet1"}, {"type": "ChangeAnim"}], pedestrians.LEGACY_WALK),
        figure_root("Visitor2", offset(SQUARE_X0 + 36, SQUARE_Z0 + 8), -30, 4, "Shirt1", [
            agent(), {"type": "NavTest", "myTarget": pts + "Meet2"}, {"type": "ChangeAnim"}], pedestrians.LEGACY_WALK),
        # Already at the bench, standing about.
        figure_root("Waiting", offset(BENCH[0] + 2.2, BENCH[1] - 1.6), -60, 5, "PedShirt4", [
            {"type": "testScript1", "des": "%s/Bench" % SQUARE, "clipName": pedestrians.LEGACY_IDLE}],
            pedestrians.LEGACY_IDLE),
    ]
    meet = [(BENCH[0] + 2.4, BENCH[1] + 1.4), (BENCH[0] + 3.4, BENCH[1] - 0.2)]
    marks = points("Round", rounds["Round"]) + points("Slant", rounds["Slant"]) + points("Meet", meet)
    return people, marks


def zebra():
    """White bars across the north street, along its direction, from kerb to kerb."""
    z0, z1 = CROSSING_ROAD
    bars = []
    z = z0 + 0.5
    while z < z1 - 0.2:
        bars.append(mesh("Bar%d" % (len(bars) + 1), "Cube", (CROSSING_X, 0.01, z), materials=["GridWhite"],
                         scale=[3.0, 0.02, 0.5]))
        z += 1.0
    return empty("ZebraCrossing", children=bars)


def zones():
    x, z, length, depth = WAIT_ZONE
    box = trigger((length, 3, depth), (0, 1.5, 0))
    bench_zone = trigger((6, 3, 6), (0, 1.5, 0))
    return [
        empty("CrossingStop", (x, GROUND, z), tag="SignalStop", components=[box]),
        empty("CrossingIdle", (x, GROUND, z), tag="AnimChanger", components=[dict(box)]),
        empty("BenchIdle", offset(BENCH[0] + 2.5, BENCH[1]), tag="AnimChanger", components=[bench_zone]),
    ]


def town_square(level_name):
    """The square's people, their waypoints, zones, bench and crossing, for a level that passes it."""
    if level_name not in SQUARE_LEVELS:
        return None
    people, marks = square_people()
    return empty(SQUARE, children=[
        empty("People", children=people), empty("Points", children=marks), empty("Zones", children=zones()),
        mesh("Bench", "Bench", offset(*BENCH), 90), zebra()])
