"""The race's own content beside the courses: the countdown flight and finish camera of every bus,
the opponents' finish braking, the result banners and count displays of the heads-up display and
the fireworks."""

from .objects import empty
from .ui import WHITE, element, text

CANVAS = "/Canvas"
FIREWORKS = "/RaceFireworks"

# The countdown flight around the starting grid, in the bus's frame (+z ahead): where it begins,
# then per leg the goal the camera flies to and the viewpoint it cuts to when the leg ends. The
# last leg ends behind the bus, where the chase camera takes over at the go signal.
FLIGHT_START = ((-10, 5, 30), (0, 1.5, 0))
FLIGHT_LEGS = [
    (((12, 4, 22), (0, 1.5, 0)), ((14, 2.5, -4), (0, 1.5, 6))),
    (((8, 9, -20), (0, 1.5, 5)), ((-3, 22, -30), (0, 0, 10))),
    (((0, 5.5, -16), (0, 2, 10)), ((0, 5, -14), (0, 2, 10))),
]
FINISH_VIEW = ((7, 3, 16), (0, 1.5, 0))
COUNT_CLIPS = ["race_count", "race_count", "race_count", "race_go"]


def _view(name, view, look_at, components=(), active=True):
    pos, target = view
    o = empty(name, pos, active=active, components=components)
    o["rotation"] = look_at(pos, target)
    return o


def start_flight(look_at, camera):
    """The bus's race intro object (its countdown) with its viewpoints and the finish camera."""
    children = [_view("InitialPos", FLIGHT_START, look_at)]
    for i, (goal, cut) in enumerate(FLIGHT_LEGS):
        children.append(_view("Goal%d" % i, goal, look_at))
        children.append(_view("Cut%d" % i, cut, look_at))
    children.append(_view("FinishCam", FINISH_VIEW, look_at, active=False,
                          components=[camera(55), {"type": "FinishCam"}]))
    # Paths are from the bus's root.
    own = "StartCam/"
    handler = {"type": "StartingCamAnimationHandler", "InitialPos": own + "InitialPos",
               "animateTransforms": [own + "Goal%d" % i for i in range(len(FLIGHT_LEGS))],
               "jumpTransforms": [own + "Cut%d" % i for i in range(len(FLIGHT_LEGS))],
               "countingSound": COUNT_CLIPS, "audioSource": own + "CountSound", "gridIdle": own + "GridIdle",
               "finishCamera": own + "FinishCam"}
    children.append(empty("CountSound", components=[{"type": "AudioSource", "playOnAwake": False}]))
    children.append(empty("GridIdle", components=[
        {"type": "AudioSource", "clip": "engine_idle", "loop": True, "playOnAwake": False, "volume": 0.35}]))
    return empty("StartCam", active=False, components=[handler], children=children)


def confetti():
    """Bursts of three colours over the bus, shown with the finish camera."""
    def burst(name, colour):
        return empty(name, components=[{
            "type": "ParticleSystem", "looping": True, "startLifetime": 2.5, "startSpeed": 9, "startSize": 0.35,
            "startColor": colour, "gravityModifier": 0.35, "maxParticles": 160,
            "emission": {"enabled": True, "rateOverTime": 45}, "shape": 0, "simulationSpace": 1}])
    return empty("Confetti", (0, 4, 0), active=False,
                 children=[burst("Gold", "#FFD23F"), burst("Rose", "#FF4F8B"), burst("Sky", "#3FC8FF")])


def opponent_parts():
    """What every opponent bus carries for the race's end: braking at the finish line."""
    return [{"type": "HandleTraffic"}]


def finish_zone():
    """The components of the finish gate beside its trigger: it decides the race."""
    return [{"type": "PositionCounter"}]


def _banner(name, label, colour, subtitle):
    # Off-screen to the right; the race slides it to x = 0, then up to y = 691 (above the view).
    return element(name, "center", (1500, 150), (640, 150), image=colour, raycast=False, children=[
        text("Title", "center", (0, 18), (620, 80), label, 64, 4, WHITE, True, raycast=False),
        text("Subtitle", "center", (0, -42), (620, 40), subtitle, 24, 4, WHITE, False, raycast=False),
    ])


COUNT_TEXTS = ["GET READY", "3", "2", "1", "GO!"]


def hud_elements():
    """The race's displays over the driving view: the count, and the two result banners."""
    counts = [element("Count%d" % i, "center", (0, 140), (440, 130), image="#00000080", raycast=False,
                      active=False, children=[text("Text", "center", (0, 0), (420, 120), t,
                                                   64 if len(t) > 3 else 120, 4, WHITE, True, raycast=False)])
              for i, t in enumerate(COUNT_TEXTS)]
    return [
        element("RaceCountdown", stretch=True, size=(0, 0), raycast=False, children=counts),
        _banner("YouWon", "YOU WON!", "#1E8E3EE6", "First over the line"),
        _banner("YouLose", "YOU LOST", "#A32020E6", "The other bus was faster"),
    ]


def controller_fields():
    return {
        "youWon": CANVAS + "/YouWon",
        "youLos": CANVAS + "/YouLose",
        "FireworksSounds": FIREWORKS,
        "raceCountDowns": [CANVAS + "/RaceCountdown/Count%d" % i for i in range(len(COUNT_TEXTS))],
    }


def scene_objects():
    return [empty(FIREWORKS.lstrip("/"), components=[
        {"type": "AudioSource", "clip": "fireworks", "playOnAwake": False}])]
