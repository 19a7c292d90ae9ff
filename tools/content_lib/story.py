"""The story cut-scene before the first city level (scene 2): at dawn the bus rolls out of its depot,
drives up the street, picks up its first passengers and heads for the city, under text cards, fades
and a slowed-down moment that the clip sequencer plays. When the sequence ends, or the player skips
it, the city loads. Its clips are animations/story/<name>.json.

Everything is a function of the story's clock (game seconds): the bus's travel along the street,
the camera's shots and the passengers' walks are sampled into keyframes that play linearly."""

import math

from . import effects
from .buses import BUSES, bus_body
from .geometry import Network
from .objects import empty, mesh, r
from .stop_scenes import door_positions
from .ui import DARK, WHITE, call, element, panel, text

NAME = "CutScene"
FILE = "scenes/2_cutscene.json"
CLIPS = "animations/story"

LENGTH = 33.0  # the sequence ends here and loads the city
KEY_STEP = 0.2  # seconds between sampled keys
LANE_X = 1.75  # the northbound lane's centre
BUS_START_Z = -30.0  # inside the depot
STOP_Z = 45.0  # where the bus stands at the stop
WHEEL_RADIUS = 0.5
SKIP_ACTION = "Pause"  # Escape or P (Start on a pad) skips, like the button
REPLAY_ACTION = "Respawn"  # R (Back on a pad) plays the story again from its start
CONTROLS = "StoryControls"

# The story's beats (seconds).
DOOR_LIFT = (2.5, 4.5)
DEPART = 4.5
ARRIVE = 14.0
DOORS_OPEN = (15.0, 15.8)
BOARDING = 16.0  # the first passenger walks to the door
BOARDING_GAP = 1.2
DOORS_CLOSE = (23.6, 24.4)
LEAVE = 24.8
CRUISE = 12.0  # m/s after the stop
PULL_AWAY = 1.8  # m/s^2

# Three stagings of the first passengers; start_Ani shows one at random: (shirt, queue place) each.
PASSENGER_GROUPS = [
    [(0, 0), (2, 1)],
    [(1, 0), (3, 1), (0, 2)],
    [(2, 0), (1, 1), (3, 2), (0, 3)],
]
WALK_SPEED = 1.4
QUEUE_X = 4.7
QUEUE_Z0 = STOP_Z + 8.0
QUEUE_GAP = 0.9

STORY_MATERIALS = {
    "DepotWall": {"color": "#8C96A3"},
    "DepotDoor": {"color": "#C9CED6"},
}

CARDS = {
    "title": [(0.8, 4.6, "Dawn at the city depot", 44), (26.0, 5.4, "Welcome to Vantorra", 56)],
    "caption": [(6.4, 6.0, "Your first shift starts today.", 30),
                (15.2, 6.4, "The first passengers are already waiting.", 30),
                (27.0, 4.4, "City route 1. Drive safe.", 30)],
}
SLOW_MOTION = (17.0, 2.0, 0.45)  # start, duration, time scale: the first passenger steps aboard

# Sounds played when their object is switched on (seconds on, seconds off or None).
SOUNDS = [
    ("EngineStart", "engine_start", 2.0, None, False, 0.9),
    ("EngineDrive", "engine_drive", DEPART, ARRIVE + 0.2, True, 0.45),
    ("Brakes", "brake_air", ARRIVE - 0.4, None, False, 0.8),
    ("DoorsOpen", "door_open", DOORS_OPEN[0], None, False, 0.9),
    ("Greeting", "route_start_1", BOARDING - 0.4, None, False, 1.0),
    ("DoorsClose", "door_close", DOORS_CLOSE[0], None, False, 0.9),
    ("Horn", "horn", LEAVE - 0.5, None, False, 0.7),
    ("EngineAway", "engine_drive", LEAVE, None, True, 0.5),
]


# ---------------------------------------------------------------------------------------------
# Motion


def smoothstep(u):
    u = min(max(u, 0.0), 1.0)
    return u * u * (3 - 2 * u)


def bus_travel(t):
    """Metres the bus has driven from its place in the depot at story time t."""
    stop = STOP_Z - BUS_START_Z
    if t <= DEPART:
        return 0.0
    if t <= ARRIVE:
        return stop * smoothstep((t - DEPART) / (ARRIVE - DEPART))
    if t <= LEAVE:
        return stop
    u = t - LEAVE
    ramp = CRUISE / PULL_AWAY
    if u <= ramp:
        return stop + 0.5 * PULL_AWAY * u * u
    return stop + 0.5 * PULL_AWAY * ramp * ramp + CRUISE * (u - ramp)


def bus_z(t):
    return BUS_START_Z + bus_travel(t)


def times(start, end, step=KEY_STEP):
    """Key times from start up to just before end, where the next shot cuts in."""
    out, k = [], 0
    while start + k * step < end - 1e-6:
        out.append(round(start + k * step, 3))
        k += 1
    out.append(round(end - 0.02, 3))
    return out


def key(t, v):
    return {"time": round(t, 3), "value": [r(c) for c in v]}


def look_angles(eye, at):
    dx, dy, dz = at[0] - eye[0], at[1] - eye[1], at[2] - eye[2]
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
    return pitch, yaw


def lerp3(a, b, u):
    return tuple(a[i] + (b[i] - a[i]) * u for i in range(3))


# The camera's shots: (start, end, eye(t, u), look-at(t, u)); u runs from 0 to 1 over the shot.
def bus_point(t, dx=0.0, dy=0.0, dz=0.0):
    return LANE_X + dx, dy, bus_z(t) + dz


SHOTS = [
    # Across the yard, the depot door lifts and the bus noses out.
    (0.0, 6.5, lambda t, u: lerp3((-4.8, 3.2, 16), (-4.4, 2.4, 5), smoothstep(u)),
     lambda t, u: (LANE_X, 2.6, max(-16.0, bus_z(t) + 6.2))),
    # Low beside the road ahead of it, the bus comes up the street.
    (6.5, ARRIVE, lambda t, u: (-4.6, 1.5, bus_z(t) + 17 - 7 * u),
     lambda t, u: bus_point(t, 0, 1.8, 2)),
    # On the pavement at the stop: the passengers walk past to the front door.
    (ARRIVE, LEAVE, lambda t, u: lerp3((8.2, 2.3, STOP_Z + 16), (6.9, 1.9, STOP_Z + 12.5), smoothstep(u)),
     lambda t, u: (3.2, 1.3, STOP_Z + 5.2)),
    # Rising behind the bus as it pulls away towards the avenue and the towers.
    (LEAVE, LENGTH + 1, lambda t, u: lerp3(bus_point(LEAVE, -5, 3, -15), bus_point(t, -2, 24, -34), smoothstep(u)),
     lambda t, u: lerp3(bus_point(t, 0, 1.5, 12), (0, 14, 190), smoothstep(u))),
]


def camera_clip():
    positions, angles = [], []
    last_yaw = None
    for start, end, eye, look in SHOTS:
        for t in times(start, end):
            u = (t - start) / (end - start)
            e, a = eye(t, u), look(t, u)
            pitch, yaw = look_angles(e, a)
            if last_yaw is not None:  # keeps the keys' yaw continuous so that they interpolate the short way
                yaw += 360 * round((last_yaw - yaw) / 360)
            last_yaw = yaw
            positions.append(key(t, e))
            angles.append(key(t, (pitch, yaw, 0)))
    return clip([curve("", "localPosition", positions), curve("", "localEulerAngles", angles)])


def bus_clip():
    travel = [key(t, (LANE_X, 0, bus_z(t))) for t in times(0, LENGTH + 1)]
    spin = [key(t, (math.degrees(bus_travel(t) / WHEEL_RADIUS), 0, 0)) for t in times(0, LENGTH + 1)]
    curves = [curve("", "localPosition", travel)]
    for wheel in ("WheelFL", "WheelFR", "WheelRL", "WheelRR"):
        curves.append(curve("Model/Wheels/" + wheel, "localEulerAngles", spin))
    for door, closed in zip(("DoorFront", "DoorMiddle"), door_positions(BUSES[0]["length"])):
        opened = (closed[0] + 0.12, closed[1], closed[2] - 0.9)
        curves.append(curve("Model/" + door, "localPosition", [
            key(0, closed), key(DOORS_OPEN[0], closed), key(DOORS_OPEN[1], opened),
            key(DOORS_CLOSE[0], opened), key(DOORS_CLOSE[1], closed)]))
    return clip(curves)


def depot_clip():
    """The depot's door lifts, and the sounds come in on their beats."""
    low, high = (LANE_X, 2.6, -12.3), (LANE_X, 6.9, -12.3)
    curves = [curve("DepotDoor", "localPosition", [key(0, low), key(DOOR_LIFT[0], low), key(DOOR_LIFT[1], high)])]
    for name, _, on, off, _, _ in SOUNDS:
        keys = [key(0, (0, 0, 0)), key(on, (1, 0, 0))]
        if off is not None:
            keys.append(key(off, (0, 0, 0)))
        curves.append(curve("Sounds/" + name, "active", keys))
    return clip(curves)


def walk_keys(start, points):
    """Keys of a walk along points from time start; returns (position keys, yaw keys, arrival time)."""
    t = start
    pos, yaw = [key(0, points[0]), key(start, points[0])], [key(0, (0, -90, 0)), key(start, (0, -90, 0))]
    for a, b in zip(points, points[1:]):
        heading = math.degrees(math.atan2(b[0] - a[0], b[2] - a[2]))
        yaw.append(key(t + 0.01, (0, heading, 0)))
        t += math.dist(a, b) / WALK_SPEED
        pos.append(key(t, b))
        yaw.append(key(t, (0, heading, 0)))
    return pos, yaw, t


def door_world():
    front, _ = door_positions(BUSES[0]["length"])
    return LANE_X + front[0], STOP_Z + front[2]


def passengers_clip(group):
    door_x, door_z = door_world()
    curves = []
    for i, (_, place) in enumerate(group):
        spot = (QUEUE_X, 0.15, QUEUE_Z0 + QUEUE_GAP * place)
        path = [spot, (door_x + 1.2, 0.15, door_z + 0.4), (door_x + 0.3, 0.35, door_z)]
        pos, yaw, arrived = walk_keys(BOARDING + BOARDING_GAP * i, path)
        name = "Passenger%d" % (i + 1)
        curves += [curve(name, "localPosition", pos), curve(name, "localEulerAngles", yaw),
                   curve(name, "active", [key(0, (1, 0, 0)), key(arrived + 0.1, (0, 0, 0))])]
    return clip(curves)


def curve(path, prop, keys):
    return {"path": path, "property": prop, "keys": keys}


def clip(curves):
    return {"length": LENGTH + 1, "wrapMode": 0, "curves": curves}


def clips():
    """The story's clips, by name under animations/story/."""
    out = {"Camera": camera_clip(), "Bus": bus_clip(), "Depot": depot_clip()}
    for g, group in enumerate(PASSENGER_GROUPS):
        out["Passengers%d" % g] = passengers_clip(group)
    return out


def animation(name):
    return {"type": "Animation", "clip": "story/" + name, "clips": ["story/" + name], "playAutomatically": True}


# ---------------------------------------------------------------------------------------------
# The place: the depot at the south end of a street that runs north to the avenue.


def world():
    net = Network()
    net.node("Depot", 0, -12)
    net.node("Avenue", 0, 150)
    net.node("North", 0, 280)
    net.node("AvenueWest", -240, 150)
    net.node("AvenueEast", 260, 150)
    net.edge("Depot", "Avenue", speed=50)
    net.edge("Avenue", "North")
    net.edge("AvenueWest", "Avenue", lanes=2, speed=60)
    net.edge("Avenue", "AvenueEast", lanes=2, speed=60)
    homes = {"lot": 18, "height": [9, 22]}
    towers = {"lot": 32, "height": [34, 72], "gap": 6}
    blocks = [
        {"rect": [-9, -48, 13, -12]},  # the depot yard
        {"rect": [-130, -40, -6.5, 140.5], "fill": homes},
        {"rect": [6.5, 60, 130, 140.5], "fill": homes},
        {"rect": [16, -40, 130, 56], "fill": {"lot": 24, "height": [7, 12], "depth": 28, "gap": 4}},
        {"rect": [-240, 159.5, -6.5, 270], "fill": towers},
        {"rect": [6.5, 159.5, 260, 270], "fill": towers},
    ]
    return {"seed": 41, "roads": net.to_json(), "blocks": blocks}


def depot():
    """A bus hall of walls and a roof around the bus, its door facing the street."""
    wall, roof = ["DepotWall"], ["Trim"]
    parts = [
        mesh("BackWall", "Cube", (1.75, 3.6, -46), materials=wall, scale=[18, 7.2, 0.4]),
        mesh("WestWall", "Cube", (-7.2, 3.6, -29), materials=wall, scale=[0.4, 7.2, 34]),
        mesh("EastWall", "Cube", (10.7, 3.6, -29), materials=wall, scale=[0.4, 7.2, 34]),
        mesh("Roof", "Cube", (1.75, 7.4, -29), materials=roof, scale=[18.6, 0.4, 34.6]),
        mesh("FrontWest", "Cube", (-4.9, 3.6, -12.2), materials=wall, scale=[4.6, 7.2, 0.4]),
        mesh("FrontEast", "Cube", (8.4, 3.6, -12.2), materials=wall, scale=[4.6, 7.2, 0.4]),
        mesh("Lintel", "Cube", (1.75, 6.4, -12.2), materials=wall, scale=[8.7, 2.0, 0.4]),
        mesh("DepotDoor", "Cube", (LANE_X, 2.6, -12.3), materials=["DepotDoor"], scale=[8.6, 5.3, 0.2]),
        mesh("YardLamp", "Lamppost", (-6.5, 0.15, -9), 90),
    ]
    sounds = [empty(name, active=False, components=[
        {"type": "AudioSource", "clip": clip_name, "playOnAwake": True, "loop": loop, "volume": volume}])
        for name, clip_name, _, _, loop, volume in SOUNDS]
    return empty("Depot", components=[animation("Depot")], children=parts + [empty("Sounds", children=sounds)])


def story_bus():
    b = BUSES[0]
    body = bus_body("BusPaint0", "BusTrim0", b["length"])
    wheels = [m for m in body if m["name"].startswith("Wheel")]
    others = [m for m in body if m not in wheels]
    return empty("Bus", (LANE_X, 0, BUS_START_Z), components=[animation("Bus")],
                 children=[empty("Model", children=others + [empty("Wheels", children=wheels)])])


def the_stop():
    return empty("Stop", children=[
        mesh("Shelter", "BusStop/Shelter", (5.2, 0.15, STOP_Z + 2), -90),
        mesh("Sign", "SpeedSign", (4.4, 0.15, STOP_Z + 7.2), -90, materials=["StopSign"]),
        mesh("Bench", "Bench", (5.4, 0.15, STOP_Z - 3), -90),
    ])


def passengers():
    groups = []
    for g, group in enumerate(PASSENGER_GROUPS):
        people = [mesh("Passenger%d" % (i + 1), "Person", (QUEUE_X, 0.15, QUEUE_Z0 + QUEUE_GAP * place), -90,
                       materials=["Shirt%d" % shirt]) for i, (shirt, place) in enumerate(group)]
        groups.append(empty("Group%d" % g, active=False, components=[animation("Passengers%d" % g)],
                            children=people))
    return empty("Passengers", components=[{"type": "start_Ani", "StartAni": ["/Passengers/Group%d" % g for g in
                                                                              range(len(groups))]}],
                 children=groups)


def street_props():
    props = []
    for i, z in enumerate(range(0, 140, 28)):
        props.append(mesh("LampWest%d" % (i + 1), "Lamppost", (-5.0, 0.15, z + 14), 90))
        if abs(z - STOP_Z - 8) > 12:  # none in the way of the view along the stop
            props.append(mesh("LampEast%d" % (i + 1), "Lamppost", (5.0, 0.15, z), -90))
    for i, z in enumerate((72, 104)):
        props.append({"template": "models/Car", "name": "ParkedCar%d" % (i + 1), "position": [-1.9, 0, z],
                      "rotation": [0, 180, 0]})
    for i, (x, z) in enumerate([(-8, -6), (12, -7), (-10, 20), (16, 62)]):
        props.append(mesh("Tree%d" % (i + 1), "Tree", (x, 0.15, z), 40 * i))
    # The weakest machines keep every other parked car.
    parked = ["/Street/ParkedCar%d" % (i + 1) for i in range(2)]
    return empty("Street", components=[{"type": "TrafficHandler", "traffic": parked}], children=props)


# ---------------------------------------------------------------------------------------------
# The screen: text cards, the fade, the skip button and the loading panel.


def canvas():
    return {"name": "Canvas", "components": [{"type": "RectTransform"},
                                             {"type": "Canvas", "referenceResolution": [1280, 720]}],
            "children": [
                text("Title", "center", (0, 90), (1100, 90), "", 44, 4, WHITE, True, raycast=False),
                text("Caption", "bottom", (0, 70), (1100, 60), "", 30, 4, WHITE, False, raycast=False),
                element("Fade", stretch=True, size=(0, 0), image="#00000000", sprite=None, raycast=False),
                element("SkipButton", "bottom-right", (-30, 30), (200, 64), image=DARK, text="SKIP  (Esc)", font=24,
                        bold=True, button=[call("SkipLevel", target="/" + NAME)], active=False,
                        components=[{"type": "InputActionButton", "action": SKIP_ACTION}]),
                # Play the story again, or go back to the title screen (the sequence stops at once).
                element("ReplayButton", "top-left", (30, -30), (200, 64), image=DARK, text="REPLAY  (R)", font=24,
                        bold=True, button=[call("Restart", target="/" + CONTROLS)],
                        components=[{"type": "InputActionButton", "action": REPLAY_ACTION}]),
                element("TitleButton", "top-left", (250, -30), (230, 64), image=DARK, text="TITLE SCREEN", font=24,
                        bold=True, button=[call("Restrt", target="/" + CONTROLS)]),
                panel("Loading", [text("Label", "center", (0, 0), (600, 80), "LOADING...", 40, 4, WHITE, True)],
                      color="#000000F0", active=False),
            ]}


def sequence():
    """The clip sequencer's tracks: the text cards, the fades, the slowed moment and the end."""
    def card(start, length, words, size):
        return {"start": start, "duration": length, "easeIn": 0.6, "easeOut": 0.6, "text": words, "fontSize": size,
                "color": WHITE}

    slow_start, slow_length, slow_scale = SLOW_MOTION
    return {"type": "ClipDirector", "playOnAwake": True, "duration": LENGTH,
            "textTracks": [{"binding": "/Canvas/Title", "clips": [card(*c) for c in CARDS["title"]]},
                           {"binding": "/Canvas/Caption", "clips": [card(*c) for c in CARDS["caption"]]}],
            "faderTracks": [{"binding": "/Canvas/Fade", "clips": [
                {"start": 0, "duration": 2.2, "easeOut": 2.2, "color": "#000000"},
                {"start": LENGTH - 2.2, "duration": 2.2, "easeIn": 2.0, "color": "#000000"}]}],
            "dilationTracks": [{"clips": [{"start": slow_start, "duration": slow_length, "easeIn": 0.4,
                                           "easeOut": 0.4, "timeScale": slow_scale}]}],
            "markers": [{"time": LENGTH, "target": "/" + NAME, "operation": "CutSceneEnd"}]}


def scene():
    camera = {"name": "Main Camera", "tag": "MainCamera", "position": [-4.8, 3.2, 16],
              "components": [{"type": "Camera", "fieldOfView": 55, "nearClipPlane": 0.2, "farClipPlane": 600,
                              "clearFlags": 2, "backgroundColor": "#E9B08C"},
                             {"type": "AudioListener"}, animation("Camera")]}
    objects = [
        camera,
        # The sun just over the eastern roofs.
        {"name": "Sun", "rotation": [9, -70, 0], "components": [{"type": "Light", "color": "#FFB27A",
                                                                 "intensity": 0.95}]},
        mesh("Ground", "Plane", (0, -0.05, 60), materials=["Grass"], scale=[600, 1, 600]),
        depot(),
        story_bus(),
        the_stop(),
        passengers(),
        street_props(),
        effects.fixed_weather((0, 0, 20)),
        {"name": "Music", "components": [{"type": "AudioSource", "clip": "story_theme", "playOnAwake": True,
                                          "loop": True, "volume": 0.55}]},
        {"name": NAME, "components": [
            {"type": "CutSceneHandler", "LoadingPanel": "/Canvas/Loading", "SkipBtn": "/Canvas/SkipButton"},
            {"type": "CutSceneAudio"}]},
        {"name": "Sequence", "components": [sequence()]},
        {"name": CONTROLS, "components": [{"type": "restartScene"}, {"type": "Restarto", "TimeLine": "/Sequence"}]},
        canvas(),
    ]
    return {"buildIndex": 2, "name": NAME,
            "renderSettings": {"ambientLight": "#6A6E88", "fog": True, "fogColor": "#E2A888", "fogDensity": 0.0045},
            "world": world(), "objects": objects}


def build(out):
    """The story pass: the scene and its clips."""
    out.owns(CLIPS)
    out.write(FILE, scene())
    for name, motion in clips().items():
        out.write("%s/%s.json" % (CLIPS, name), motion)
