"""The gameplay scenes: the world, the gameplay controller with its level lists, the start positions,
the managers and the heads-up display of each scene that plays a mode's levels."""

import math

from . import effects, hazards, hud, pedestrians, race, remarks, route, sound, traffic, weather
from .buses import CONTROLLER_FIELDS as RIG_CONTROLLER_FIELDS, RENDER_TEXTURES as RIG_RENDER_TEXTURES
from .buses import explosion_view, opponent
from .levels import race_path
from .objects import empty, mesh, r
from .popup import popup_panel
from .ui import SOUNDS
from .worlds import city_world, highway_world, offroad_world

# The gameplay scenes, by the mode whose levels come first in the scene (the scene's build index, the
# modes it plays and their places in its lists come from modes.json). Its file is
# scenes/<index>_<mode>.json.
#   name       the scene's name
#   world      builds the roads, the terrain and the scenery
#   title      the level description's heading
#   ground     material of the flat ground plane, or None where the world has its own terrain
#   radio      the station the driving screen's radio shows
#   levelTime  seconds a level lasts unless its rules set its own time
#   city       the city's own parts: task counters, health bar and arrival time
#   tutorial   what a tap on the tutorial panel calls
SCENES = {
    "city": {"name": "City", "world": city_world, "title": "CITY ROUTE", "ground": "Grass", "radio": "City FM",
             "levelTime": 600, "city": True, "tutorial": "ContinueTutorial"},
    "highway": {"name": "Highway", "world": highway_world, "title": "HIGHWAY ROUTE", "ground": "Meadow",
                "radio": "Highway FM", "levelTime": 900, "city": False, "tutorial": "ContinueTutorialHighway"},
    "offroad": {"name": "OffRoad", "world": offroad_world, "title": "OFF-ROAD ROUTE", "ground": None,
                "radio": "Valley FM", "levelTime": 900, "city": False, "tutorial": "ContinueTutorial"},
}

GROUND_TILE = 250  # metres
GROUND_MARGIN = 500  # metres of solid ground beyond the outermost road node


def fix_paths(obj, path):
    """Resolves './X' and './..' references in a scene's objects to absolute paths."""
    here = path + "/" + obj["name"] if "name" in obj else path

    def resolve(value):
        if isinstance(value, str) and value.startswith("./"):
            parts = here.split("/")
            for p in value[2:].split("/"):
                if p == "..":
                    parts.pop()
                else:
                    parts.append(p)
            return "/".join(parts)
        if isinstance(value, list):
            return [resolve(v) for v in value]
        if isinstance(value, dict):
            return {k: resolve(v) for k, v in value.items()}
        return value

    for c in obj.get("components", []):
        for k in list(c.keys()):
            c[k] = resolve(c[k])
    for child in obj.get("children", []):
        fix_paths(child, here)


def start_object(index, frame):
    return empty("Start%02d" % (index + 1), (r(frame["x"]), r(frame["y"] + 0.05), r(frame["z"])), frame["yaw"])


def camera_near(frame):
    yaw = math.radians(frame["yaw"])
    back = 16
    pos = (frame["x"] - math.sin(yaw) * back, frame["y"] + 7, frame["z"] - math.cos(yaw) * back)
    return {"name": "Main Camera", "tag": "MainCamera", "position": [r(p) for p in pos],
            "rotation": [18, r(frame["yaw"]), 0],
            "components": [{"type": "Camera", "fieldOfView": 60, "farClipPlane": 500, "nearClipPlane": 0.3},
                           {"type": "AudioListener"},
                           # Follows the player's bus; the distance and height come from the bus model.
                           {"type": "SmoothFollow", "rotationDamping": 3, "heightDamping": 2,
                            "lookAtHeight": 3}]}


def ground_boxes(world):
    """The flat scenes' solid ground a little below the road surface, so that a vehicle that leaves
    the road mesh lands on it instead of falling away. It is tiled: Bullet tests rays and contacts
    against a box of several kilometres with errors of up to a metre, which put phantom bumps above
    the road."""
    xs = [n[1] for n in world["roads"]["nodes"]]
    zs = [n[-1] for n in world["roads"]["nodes"]]
    x0, z0 = math.floor(min(xs) - GROUND_MARGIN), math.floor(min(zs) - GROUND_MARGIN)
    columns = int(math.ceil((max(xs) + GROUND_MARGIN - x0) / GROUND_TILE))
    rows = int(math.ceil((max(zs) + GROUND_MARGIN - z0) / GROUND_TILE))
    tiles = []
    for row in range(rows):
        for col in range(columns):
            centre = (x0 + GROUND_TILE * (col + 0.5), -0.2, z0 + GROUND_TILE * (row + 0.5))
            tiles.append(empty("Tile %d %d" % (row, col), centre, components=[
                {"type": "BoxCollider", "size": [GROUND_TILE, 0.2, GROUND_TILE]}]))
    return empty("GroundBoxes", children=tiles)


# The ad front with its remote values (keys and defaults; content/remote_config.json gives the
# fetched values).
ADS_MANAGER = {"type": "AdsManager",
               "FloatValues": [{"Name": "config_test_speed", "value": 1.0, "defaultValue": 1.0}],
               "StringValues": [{"Name": "config_test_s_greeting", "value": "Hello", "defaultValue": "Hello"}],
               "BoleanValues": [{"Name": "config_test_snow", "value": False, "defaultValue": False}]}


def controller_lists(levels):
    """The controller's per-level lists (level templates, start positions) and its scene objects."""
    starts = [s for level_set in levels for s in level_set.starts]
    return {
        "GameLevels": [t for level_set in levels for t in level_set.templates],
        "_PlayerStartPosition": ["/StartPositions/Start%02d" % (i + 1) for i in range(len(starts))],
        "levelsdata": "/Levels",
        "trafficController": "/Traffic",
        "commercialBreak": "/CommercialBreak",
        "ActiveCamera": "/Main Camera",
        "MainCamera": "/Main Camera",
        "SoundsManager": SOUNDS,
    }, starts


def race_objects(controller, race):
    """The race's opponents and the path each race's opponent drives."""
    controller["AIBusPaths"] = ["/AIBusPaths/RacePath%02d" % (i + 1) for i in range(len(race.routes))]
    controller["OpponentBus1"] = "/OpponentBus1"
    controller["OpponentBus2"] = "/OpponentBus2"
    paths = {"name": "AIBusPaths", "children": [race_path("RacePath%02d" % (i + 1), route)
                                                 for i, route in enumerate(race.routes)]}
    return [paths, opponent("OpponentBus1", "OpponentPaint1", "Trim"),
            opponent("OpponentBus2", "OpponentPaint2", "Trim")]


def scene(build_index, setting, world, props, levels, task_counts):
    """One gameplay scene. setting: its entry of SCENES; levels: the level sets of the modes it plays, in
    the order of its lists."""
    controller, starts = controller_lists(levels)
    controller["LevelTime"] = setting["levelTime"]
    extra = [weather.weather_objects(props), *weather.scene_utilities()]
    races = any(level_set.mode == "race" for level_set in levels)
    for level_set in levels:
        if level_set.mode == "race":
            extra += race_objects(controller, level_set)
    missions = [m for level_set in levels for m in level_set.missions]

    gm_fields = {"type": "GameManagerU", "testLevels": 0}
    gm_fields.update(controller)
    gm_fields.update(hud.controller_fields(len(missions), setting["city"]))
    gm_fields.update(RIG_CONTROLLER_FIELDS)
    if races:
        gm_fields.update(race.controller_fields())
        extra += race.scene_objects()
    gm_fields.update(hazards.CONTROLLER_FIELDS)
    if setting["city"]:
        gm_fields["CheckpointsCounter"] = hud.CANVAS + "/GamePlayPanel/checkpointBg/CheckpointCounter"
    ground = setting["ground"]
    objects = [
        {"name": "GameStart", "components": [{"type": "GameStart"}]},
        # Process-wide managers that the splash creates on a normal start; a level started directly
        # brings its own, and a copy that finds one already alive removes itself.
        {"name": "QualitySettings", "components": [{"type": "QualitySettingScript", "QualityLevel": 2}]},
        sound.click_sound_object(),
        {"name": "AdsManager", "components": [ADS_MANAGER]},
        {"name": "ReviewManagerHandler", "components": [{"type": "ReviewManagerHandler"}]},
        popup_panel(),
        {"name": "GameManager", "components": [gm_fields, remarks.component()]},
        explosion_view(camera_near(starts[0])),
        mesh("Ground", "Plane", (0, -0.05, 0), materials=[ground], scale=[600, 1, 600]) if ground else None,
        ground_boxes(world) if ground else None,
        {"name": "Levels"},
        {"name": "StartPositions", "children": [start_object(i, f) for i, f in enumerate(starts)]},
        traffic.scene_object(narrow_roads=setting["ground"] is None),
        pedestrians.scene_object(),
        {"name": "CommercialBreak", "components": [dict({"type": "CommercialBreak", "fireRate": 1},
                                                        **hud.commercial_break_fields())]},
        *sound.sound_objects(setting["radio"]),
        *route.gps_objects(),
        {"name": "Scenery", "children": props},
    ]
    objects = [o for o in objects if o is not None]
    objects += route.preview_objects()
    if setting["city"]:
        objects.append(hud.first_mode_manager())
    objects += extra
    canvas = hud.canvas(setting["radio"], missions, setting["title"], task_counts, setting["tutorial"],
                        city=setting["city"])
    if races:
        canvas["children"] += race.hud_elements()
    hud.check_references(canvas, len(missions), setting["city"])
    canvas["children"].append(weather.fps_readout())
    effects.plain_images(canvas)
    objects.append(canvas)
    for o in objects:
        fix_paths(o, "")
    return {"buildIndex": build_index, "name": setting["name"], "renderSettings": {"ambientLight": "#8A94A0"},
            "renderTextures": RIG_RENDER_TEXTURES, "world": world, "objects": objects}
