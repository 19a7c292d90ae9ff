"""The driving rules' parts of a gameplay scene: the speed-check notices of the heads-up display,
the templates a hit hazard leaves behind (its broken model and the burst above it), and the
barriers that open before the bus."""

from .objects import empty, mesh, trigger
from .ui import DARK, RED, WHITE, element, text

EXPLOSION = "hazards/Explosion"
BROKEN_LIGHT = "hazards/BrokenLight"
BROKEN_TREE = "hazards/BrokenTree"
SPEED_LIMIT = 55
SPEED_FINE = 300


def notices():
    return [
        element("SpeedLimitText", "top", (0, -150), (420, 56), image=DARK, active=False, raycast=False, children=[
            text("Notice", "center", (0, 0), (410, 50), "SPEED CHECK: %d KM/H" % SPEED_LIMIT, 26, 4, WHITE, True,
                 raycast=False)]),
        # Where the low-fuel notice shows: between the city counters and the seat controls.
        element("OverSpeedText", "center", (0, 128), (520, 78), image="#8A1010E6", active=False, raycast=False,
                children=[text("Notice", "center", (0, 0), (500, 74),
                               "SPEEDING! Fined %d coins for driving over %d km/h." % (SPEED_FINE, SPEED_LIMIT),
                               24, 4, WHITE, True, raycast=False)]),
    ]


REFERENCES = [("SpeedLimitText", "SpeedLimitText"), ("OverSpeedText", "OverSpeedText")]

CONTROLLER_FIELDS = {"boomPartical": EXPLOSION}


def _burst():
    return {"type": "ParticleSystem", "looping": False, "duration": 0.6, "startLifetime": 0.9, "startSpeed": 7,
            "startSize": 0.7, "startColor": "#FF8A20E0", "gravityModifier": -0.2, "maxParticles": 80,
            "emission": {"enabled": True, "rateOverTime": 0, "bursts": [{"time": 0, "count": 60}]},
            "shape": 0, "simulationSpace": 1, "playOnAwake": True}


def templates():
    """The hit hazards' leftovers, by template path."""
    broken_light = empty("BrokenLight", children=[
        dict(mesh("Pole", "TrafficLight", (0, 0.4, 1.2)), rotation=[90, 0, 0])])
    broken_tree = empty("BrokenTree", children=[
        dict(mesh("Trunk", "Tree", (0, 0.6, 1.6)), rotation=[80, 0, 0])])
    explosion = empty("Explosion", components=[_burst()], children=[
        mesh("Flash", "Sphere", materials=["Blast"], scale=[3, 3, 3])])
    return {EXPLOSION: explosion, BROKEN_LIGHT: broken_light, BROKEN_TREE: broken_tree}


# A boom barrier across the lane: its arm swings up while the bus is in the zone that reaches
# BARRIER_LEAD metres either side of it, so that it stands open before the bus comes to it and
# closes once the bus is that far past.
BARRIER_LEAD = 30
BARRIER_SPAN = 3.2
BARRIER_PIVOT = (-1.6, 0.95, 0)
BARRIER_OPEN_DEGREES = 82
BARRIER_OPENING, BARRIER_CLOSING = 0.9, 1.2


def _arm_clip(name, length, start, end):
    keys = [{"time": 0, "value": [0, 0, start]}, {"time": length, "value": [0, 0, end]}]
    return name, {"length": length, "wrapMode": 0,
                  "curves": [{"path": "Arm", "property": "localEulerAngles", "keys": keys}]}


def barrier_clips():
    """The barrier arm's motions, by name (content/animations/<name>.json)."""
    return dict([_arm_clip("BarrierClosed", 1.0, 0, 0),
                 _arm_clip("BarrierOpening", BARRIER_OPENING, 0, BARRIER_OPEN_DEGREES),
                 _arm_clip("BarrierClosing", BARRIER_CLOSING, BARRIER_OPEN_DEGREES, 0)])


def _barrier_controller():
    # "close" is set while the bus is away; the opener clears it when the bus comes near.
    def state(name, length):
        return {"name": name, "length": length, "clip": name}

    def when(frm, to, mode):
        return {"from": frm, "to": to, "conditions": [{"parameter": "close", "mode": mode}]}

    return {"parameters": [{"name": "close", "type": 2, "default": 1}],
            "states": [state("BarrierClosed", 1.0), state("BarrierOpening", BARRIER_OPENING),
                       state("BarrierClosing", BARRIER_CLOSING)],
            "transitions": [when("BarrierClosed", "BarrierOpening", 1), when("BarrierOpening", "BarrierClosing", 0),
                            when("BarrierClosing", "BarrierOpening", 1)]}


def barrier(name, path, pos, yaw):
    """A barrier whose local x lies across the lane; `path` is its own path in the level."""
    return empty(name, pos, yaw, components=[
        trigger((BARRIER_SPAN + 0.6, 3, 2 * BARRIER_LEAD), (0, 1.5, 0)),
        {"type": "BarrierOpener", "barriers": [path]},
        {"type": "Animator", "controller": _barrier_controller()},
    ], children=[
        mesh("Post", "Barrier/Post", (BARRIER_PIVOT[0], 0, 0)),
        empty("Arm", (BARRIER_PIVOT[0], BARRIER_PIVOT[1], 0), children=[mesh("Boom", "Barrier/Arm")]),
    ])
