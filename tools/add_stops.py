#!/usr/bin/env python3
"""Adds the bus-stop content to the generated gameplay content: the stop scenes (one bus model per bus
of the garage, passengers queueing at the kerb and walking into the door, or out of it under fireworks
at the last stop), the BusStop chain of every city, highway and off-road level, the fare system on the
buses, and the heads-up display parts that stops and the level end use.

Run after tools/generate_content.py, from the repository root: python3 tools/add_stops.py
It only rewrites what it owns, so running it again gives the same files.
"""

import glob
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from content_lib.buses import BUSES, bus_body  # noqa: E402
from content_lib.objects import empty, mesh, r  # noqa: E402
from content_lib.ui import ACCENT, DARK, PANEL, WHITE, call, element, text  # noqa: E402
from generate_content import compact  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
CANVAS = "/Canvas"

# The stop scene's timed sequence (seconds): horn, pull-in, brake, doors open, one passenger every
# 1.5 s, doors open 7 s more. A stop lasts until a little after its doors have closed.
SEQUENCE = 1.8 + 2.1 + 2.0
PASSENGER_GAP = 1.5
DOORS_OPEN = 7.0
ALIGHTING = 3  # passengers who leave the bus at the last stop
WALK_SPEED = 1.4  # metres per second
SCREAM_LEVELS = (19, 20)  # city levels whose last stop screams (brake failure, time bomb)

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


def bus_model(index, kerb_x, boarding):
    """One bus of the garage as the stop scene shows it, with its walking paths."""
    b = BUSES[index]
    paint, trim = "BusPaint%d" % index, "BusTrim%d" % index
    dz = door_z(b["length"])
    body = bus_body(paint, trim, b["length"])
    doors = [m for m in body if m["name"] in ("DoorFront", "DoorMiddle")]
    body = [m for m in body if m not in doors]
    ins = [path("In%d" % i, [queue_spot(kerb_x, i), (kerb_x - 1.4, 0.15, dz), (1.9, 0.15, dz), (0.9, 0.35, dz)])
           for i in range(boarding)]
    outs = [path("Out%d" % i, [(0.9, 0.35, dz), (1.9, 0.15, dz), (kerb_x, 0.15, dz + 1.5 + i),
                               (kerb_x + 2.5, 0.15, dz + 4 + 1.5 * i)]) for i in range(ALIGHTING)]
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


def stop_scene(kerb_x, boarding, last):
    """The template of a stop scene: `boarding` passengers queue (or ALIGHTING leave at the last stop)."""
    waiting = [walker("Waiting%d" % (i + 1), i % 4, queue_spot(kerb_x, i), False) for i in range(boarding)]
    leaving = [walker("Leaving%d" % (i + 1), (i + 2) % 4, (0.9, 0.35, 5.5), False) for i in range(ALIGHTING)] \
        if last else []
    manager = {"type": "Cutsen_Manager",
               "allBuses": ["Buses/Bus%d" % i for i in range(len(BUSES))],
               "fireWork": "Fireworks",
               "BusBrakAnimation": ["Buses/Bus%d" % i for i in range(len(BUSES))],
               "DoorAnimation": ["Buses/Bus%d/Doors" % i for i in range(len(BUSES))],
               "passengerInBus": ["Passengers/" + w["name"] for w in waiting],
               "passengerOutBus": ["Passengers/" + w["name"] for w in leaving],
               "audioSource": "Sound", "audioSource1": "Ambient"}
    manager.update(SOUNDS)
    return {"name": "StopScene", "components": [manager], "children": [
        empty("Buses", children=[bus_model(i, kerb_x, boarding) for i in range(len(BUSES))]),
        empty("Passengers", children=waiting + leaving),
        fireworks(),
        empty("Sound", components=[{"type": "AudioSource", "playOnAwake": False}]),
        empty("Ambient", components=[{"type": "AudioSource", "playOnAwake": False, "loop": True}]),
    ]}


def scene_name(kerb_x, boarding, last):
    kind = "Dropoff" if last else "Pickup%d" % boarding
    return "stops/%s_k%03d" % (kind, int(round(kerb_x * 100)))


def write(path_, data):
    """In the generator's own layout."""
    os.makedirs(os.path.dirname(path_), exist_ok=True)
    with open(path_, "w", encoding="utf-8") as f:
        f.write(compact(json.dumps(data, indent=1, ensure_ascii=False)) + "\n")


def read(path_):
    with open(path_) as f:
        return json.load(f)


def child(obj, name):
    for c in obj.get("children", []):
        if c.get("name") == name:
            return c
    return None


def set_component(obj, component):
    comps = [c for c in obj.get("components", []) if c["type"] != component["type"]]
    obj["components"] = comps + [component]


def add_stop_chain(level_path, city_level, scenes):
    level = read(level_path)
    stops = child(level, "Stops")
    if not stops:
        return 0
    chain = stops["children"]
    for i, stop in enumerate(chain):
        last = i == len(chain) - 1
        name = stop["name"]
        waiting = child(stop, "Waiting")
        # The crowd the generator placed at the stop moves into the stop scene (same count on a rerun).
        boarding = len(waiting["children"]) if waiting else 2 + i % 3
        stop["children"] = [c for c in stop["children"] if c["name"] not in ("Waiting", "Screams")]
        shelter = child(stop, "Shelter")
        kerb_x = shelter["position"][0] if shelter else 3.35
        template = scene_name(kerb_x, 0 if last else boarding, last)
        scenes[template] = stop_scene(kerb_x, 0 if last else boarding, last)
        base = "Stops/" + name + "/"
        bus_stop = {"type": "BusStop", "picPoint": base + "PickPoint", "CutSceen": template,
                    "camera": base + "StopCamera", "navmeshPoint": base + "NavPoint",
                    "busPosition": base + "BusPosition",
                    "duration": stop_duration(ALIGHTING if last else boarding), "EndPoint": last}
        if not last:
            bus_stop["nextStop"] = "Stops/" + chain[i + 1]["name"]
        if last and city_level in SCREAM_LEVELS:
            stop["children"].append(empty("Screams", components=[
                {"type": "AudioSource", "clip": "announce_hold_on", "loop": True, "enabled": False}]))
            bus_stop["ScreamSounds"] = base + "Screams"
        set_component(stop, bus_stop)
        if i == 0:
            stop.pop("active", None)
        else:
            stop["active"] = False
    write(level_path, level)
    return len(chain)


def hud_parts():
    """Panels of the heads-up display that stops and the level end show."""
    parts = [
        element("IncompleteTaskPanel", "center", (0, 150), (640, 90), image="#8A5A10E6", active=False, children=[
            text("Notice", "center", (0, 0), (620, 84), "Finish the level's task first, then come back to this stop.",
                 24, 4, WHITE, True)]),
        element("FareAmountObject", "top-right", (-40, -110), (200, 60), image=DARK, active=False, children=[
            text("Amount", "center", (0, 0), (190, 54), "+400", 32, 4, ACCENT, True)]),
    ]
    return parts


def arrival_parts():
    return [
        text("EarlyArrivalTimeObj", "center", (0, -70), (600, 40), "EARLY ARRIVAL!", 26, 4, ACCENT, True, active=False),
        element("TotalTimeObj", "center", (0, -120), (360, 50), image=PANEL, active=False, children=[
            text("ArrivalTimeText", "center", (0, 0), (340, 46), "00:00", 30, 4, WHITE, True)]),
    ]


def leave_buttons(panel, buttons):
    for name, operation in buttons.items():
        button = child(panel, name)
        if not button:
            continue
        for comp in button.get("components", []):
            if comp["type"] == "Button":
                comp["onClick"] = [call(operation)]


def update_scene(scene_path, city):
    scene = read(scene_path)
    objects = scene["objects"]
    canvas = next(o for o in objects if o["name"] == "Canvas")
    owned = ("IncompleteTaskPanel", "FareAmountObject")
    canvas["children"] = [c for c in canvas["children"] if c["name"] not in owned] + hud_parts()
    leave = {"HomeBtn": "OnClickHome", "RestartBtn": "OnClickRestart", "NextBtn": "OnClickNext"}
    for panel_name in ("levelCompletePanel", "levelFailedPanel", "PausePanel"):
        panel = child(canvas, panel_name)
        card = child(panel, "Card") if panel else None
        if card:
            leave_buttons(card, leave)
    gm = next(o for o in objects if o["name"] == "GameManager")["components"][0]
    gm["IncompleteTaskPanel"] = CANVAS + "/IncompleteTaskPanel"
    gm["FareAmountObject"] = CANVAS + "/FareAmountObject"
    if city:
        card = child(child(canvas, "levelCompletePanel"), "Card")
        card["children"] = [c for c in card["children"] if c["name"] not in ("EarlyArrivalTimeObj", "TotalTimeObj")]
        card["children"] += arrival_parts()
        base = CANVAS + "/levelCompletePanel/Card/"
        gm["EarlyArrivalTimeObj"] = base + "EarlyArrivalTimeObj"
        gm["TotalTimeObj"] = base + "TotalTimeObj"
        gm["ArrivalTimeText"] = base + "TotalTimeObj/ArrivalTimeText"
    write(scene_path, scene)


def add_fares_to_buses():
    for bus_path in sorted(glob.glob(os.path.join(ROOT, "templates", "player", "*Bus.json"))):
        bus = read(bus_path)
        set_component(bus, {"type": "TicketSystem"})
        write(bus_path, bus)


def main():
    scenes = {}
    total = 0
    for folder in ("city", "highway", "offroad"):
        for level_path in sorted(glob.glob(os.path.join(ROOT, "templates", "levels", folder, "*.json"))):
            number = int("".join(ch for ch in os.path.basename(level_path) if ch.isdigit()) or 0)
            total += add_stop_chain(level_path, number if folder == "city" else 0, scenes)
    for old in glob.glob(os.path.join(ROOT, "templates", "stops", "*.json")):
        os.remove(old)
    for name, template in scenes.items():
        write(os.path.join(ROOT, "templates", name + ".json"), template)
    for name, motion in animations().items():
        write(os.path.join(ROOT, "animations", name + ".json"), motion)
    for scene_file, city in (("3_city.json", True), ("4_highway.json", False), ("5_offroad.json", False)):
        update_scene(os.path.join(ROOT, "scenes", scene_file), city)
    add_fares_to_buses()
    print("stops: %d stops, %d stop scenes" % (total, len(scenes)))


if __name__ == "__main__":
    main()
