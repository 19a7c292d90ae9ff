"""The stop scenes: the staged scene a bus stop plays when the bus pulls in (one bus model per bus of
the garage, passengers queueing at the kerb and walking into the door, or out of it under fireworks
at the last stop), and the animation clips they use."""

import math
from collections import namedtuple

from . import effects
from .buses import BUSES, bus_body
from .objects import empty, mesh, r
from .ui import element, text

# The stop scene's timed sequence (seconds): horn, pull-in, brake, doors open, one passenger every
# 1.5 s, doors open 7 s more. A stop lasts until a little after its doors have closed.
SEQUENCE = 1.8 + 2.1 + 2.0
PASSENGER_GAP = 1.5
DOORS_OPEN = 7.0
WALK_SPEED = 1.4  # metres per second

SOUNDS = {"horn": "horn", "breakSound": "brake_air", "doorOpenSound": "door_open", "fireworkSound": "explosion"}


def stop_duration(passengers):
    return int(math.ceil(SEQUENCE + PASSENGER_GAP * passengers + DOORS_OPEN)) + 1


def door_z(length):
    return 6.0 * length - 0.5


def path(name, points):
    return empty(name, components=[{"type": "WaypointPath", "points": [[r(c) for c in p] for p in points]}])


def walker(name, shirt, pos, active):
    return mesh(name, "Person", pos, -90, materials=["Shirt%d" % shirt], tag="passenger", active=active, extra=[
        {"type": "PathMover", "playOnStart": False, "speed": WALK_SPEED},
        {"type": "Animator"},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "BoxCollider", "size": [0.5, 1.7, 0.5], "center": [0, 0.85, 0]},
    ])


def queue_spot(kerb_x, i):
    return (kerb_x - 1.2 + 0.3 * (i % 2), 0.15, -2.0 + 1.1 * i)


# The bus comes along the road behind the stop, pulls in to the kerb and brakes.
APPROACH = (-3.4, 0.0, -30.0)
BRAKING_FROM = (0.0, 0.0, -3.0)


def key(t, v):
    return {"time": t, "value": [r(c) for c in v]}


def clip(length, curves):
    return {"length": length, "wrapMode": 0, "curves": curves}


def animations():
    """The stop scenes' clips, by name (content/animations/<name>.json)."""
    clips = {
        "StopBusWaiting": clip(1.0, [{"path": "", "property": "localPosition",
                                      "keys": [key(0, APPROACH), key(1.0, APPROACH)]}]),
        "StopBusPullIn": clip(2.1, [{"path": "", "property": "localPosition",
                                     "keys": [key(0, APPROACH), key(1.4, (-1.2, 0, -9)), key(2.1, BRAKING_FROM)]},
                                    {"path": "", "property": "localEulerAngles",
                                     "keys": [key(0, (0, 0, 0)), key(1.0, (0, 14, 0)), key(2.1, (0, 0, 0))]}]),
        "StopBusBrake": clip(1.2, [{"path": "", "property": "localPosition",
                                    "keys": [key(0, BRAKING_FROM), key(1.2, (0, 0, 0))]}]),
    }
    for i, b in enumerate(BUSES):
        front, middle = door_positions(b["length"])
        opened = [(p[0] + 0.12, p[1], p[2] - 0.9) for p in (front, middle)]
        for name, ends in (("StopDoorsOpen%d" % i, ((front, middle), opened)),
                           ("StopDoorsClose%d" % i, (opened, (front, middle)))):
            clips[name] = clip(0.8, [{"path": door, "property": "localPosition",
                                      "keys": [key(0, ends[0][k]), key(0.8, ends[1][k])]}
                                     for k, door in enumerate(("DoorFront", "DoorMiddle"))])
    return clips


def door_positions(length):
    return (1.27, 0.35, 6.0 * length - 0.5), (1.27, 0.35, 1.2 * length)


def state(name, length, clip_name, loop=False):
    return {"name": name, "length": length, "loop": loop, "clip": clip_name}


def when(frm, to, parameter, mode=0):
    return {"from": frm, "to": to, "conditions": [{"parameter": parameter, "mode": mode}]}


def pull_in_controller():
    return {"parameters": [{"name": "side", "type": 3}, {"name": "Brake", "type": 3}],
            "states": [state("Waiting", 1.0, "StopBusWaiting", True), state("PullIn", 2.1, "StopBusPullIn"),
                       state("Braking", 1.2, "StopBusBrake")],
            "transitions": [when("Waiting", "PullIn", "side"), when("PullIn", "Braking", "Brake")]}


def door_controller(index):
    return {"parameters": [{"name": "DoorOpenLeft", "type": 2}],
            "states": [state("Opening", 0.8, "StopDoorsOpen%d" % index),
                       state("Closing", 0.8, "StopDoorsClose%d" % index)],
            "transitions": [when("Opening", "Closing", "DoorOpenLeft")]}


def bus_model(index, kerb_x, boarding, alighting):
    """One bus of the garage as the stop scene shows it, with its walking paths. Alighting
    passengers step onto the pavement and walk away along it behind the shelter."""
    b = BUSES[index]
    paint, trim = "BusPaint%d" % index, "BusTrim%d" % index
    dz = door_z(b["length"])
    body = bus_body(paint, trim, b["length"])
    doors = [m for m in body if m["name"] in ("DoorFront", "DoorMiddle")]
    body = [m for m in body if m not in doors]
    ins = [path("In%d" % i, [queue_spot(kerb_x, i), (kerb_x - 1.4, 0.15, dz), (1.9, 0.15, dz), (0.9, 0.35, dz)])
           for i in range(boarding)]
    outs = [path("Out%d" % i, [(0.9, 0.35, dz), (1.9, 0.15, dz), (kerb_x - 1.0, 0.15, dz - 1.0),
                               (kerb_x - 0.6, 0.15, -4.0 - 1.3 * i)]) for i in range(alighting)]
    prefix = "Buses/Bus%d/Paths/" % index
    return empty("Bus%d" % index, APPROACH, active=False,
                 components=[{"type": "Animator", "controller": pull_in_controller()}], children=body + [
        empty("Doors", children=doors,
              components=[{"type": "Animator", "enabled": False, "controller": door_controller(index)}]),
        # A boarding passenger vanishes inside the door.
        empty("Inside", (0.9, 1.0, dz), components=[
            {"type": "PassengerDeactivate"}, {"type": "SphereCollider", "isTrigger": True, "radius": 0.5}]),
        empty("Paths", components=[{"type": "Bus_Paths", "InPaths": [prefix + p["name"] for p in ins],
                                    "OutPaths": [prefix + p["name"] for p in outs]}], children=ins + outs),
    ])


def fireworks():
    bursts = []
    for i in range(6):
        a = i * math.pi / 3
        bursts.append(mesh("Burst%d" % (i + 1), "Sphere", (4 + 3 * math.cos(a), 12 + 2 * math.sin(2 * a),
                                                          3 * math.sin(a)),
                           materials=["CoinGold" if i % 2 else "Blast"], scale=[0.8, 0.8, 0.8]))
    return empty("Fireworks", active=False, tag="sig", children=bursts)


def stop_scene(kerb_x, passengers, last):
    """The template of a stop scene: `passengers` queue at the kerb, or leave the bus at the last stop."""
    boarding, alighting = (0, passengers) if last else (passengers, 0)
    waiting = [walker("Waiting%d" % (i + 1), i % 4, queue_spot(kerb_x, i), False) for i in range(boarding)]
    leaving = [walker("Leaving%d" % (i + 1), (i + 2) % 4, (0.9, 0.35, 5.5), False) for i in range(alighting)]
    for crowd, component in ((waiting, "MaterialAssign"), (leaving, "MaterialAssign1")):
        for w in crowd:
            w["components"].append(effects.shirt_picker(component, "Passengers/" + w["name"]))
    manager = {"type": "Cutsen_Manager",
               "allBuses": ["Buses/Bus%d" % i for i in range(len(BUSES))],
               "fireWork": "Fireworks",
               "BusBrakAnimation": ["Buses/Bus%d" % i for i in range(len(BUSES))],
               "DoorAnimation": ["Buses/Bus%d/Doors" % i for i in range(len(BUSES))],
               "passengerInBus": ["Passengers/" + w["name"] for w in waiting],
               "passengerOutBus": ["Passengers/" + w["name"] for w in leaving],
               "audioSource": "Sound", "audioSource1": "Ambient", "caption": CAPTION + "/Box/Label"}
    manager.update(SOUNDS)
    return {"name": "StopScene", "components": [manager], "children": [
        empty("Buses", children=[bus_model(i, kerb_x, boarding, alighting) for i in range(len(BUSES))]),
        empty("Passengers", children=waiting + leaving),
        fireworks(),
        empty("Sound", components=[{"type": "AudioSource", "playOnAwake": False}]),
        # The murmur of the people at the stop.
        empty("Ambient", components=[{"type": "AudioSource", "clip": "crowd_loop", "playOnAwake": True, "loop": True}]),
        caption(),
    ]}


CAPTION = "Caption"


def caption():
    """The line at the foot of the screen that names the stop and says who gets on or off; the
    stop scene writes it and hides it when the doors close. It lets the pointer through."""
    return {"name": CAPTION, "components": [{"type": "RectTransform"},
                                            {"type": "Canvas", "referenceResolution": [1280, 720], "sortingOrder": -1}],
            "children": [element("Box", "bottom", (0, 36), (720, 56), image="#0E1A2BD9", raycast=False, children=[
                text("Label", "center", (0, 0), (700, 50), "", 26, 4, "#FFFFFF", True, raycast=False)])]}


class StopScene(namedtuple("StopScene", "kerb_x passengers last")):
    """The stop scene that a stop plays: where its shelter is (metres right of the lane centre), how
    many passengers board, or at the last stop (`last`) how many alight."""

    def template(self):
        kind = "Dropoff%d" if self.last else "Pickup%d"
        return "stops/%s_k%03d" % (kind % self.passengers, int(round(self.kerb_x * 100)))

    def duration(self):
        return stop_duration(self.passengers)

    def build(self):
        return stop_scene(self.kerb_x, self.passengers, self.last)
