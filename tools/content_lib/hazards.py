"""The driving rules' parts of a gameplay scene: the speed-check notices of the heads-up display, and
the templates a hit hazard leaves behind (its broken model and the burst above it)."""

from .objects import empty, mesh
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
        element("OverSpeedText", "center", (0, 170), (620, 90), image="#8A1010E6", active=False, raycast=False,
                children=[text("Notice", "center", (0, 0), (600, 84),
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
