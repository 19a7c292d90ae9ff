"""The small moving and blinking things that bring the buses and the scenery to life: the dashboard
fan and toy, the drops on the bus roof, road works with warning lamps, beacons on masts, turning
signs and beams, wind turbines, the village water wheel and clock, the off-road levels' snow or
forest dressing, the nodding showroom buses and the passengers' random shirts."""

import math

from .objects import empty, mesh

MATERIALS = {
    "FlareAmber": {"shader": "Unlit", "color": "#FFB020"},
    "FlareRed": {"shader": "Unlit", "color": "#FF2A1A"},
    "FlareWhite": {"shader": "Unlit", "color": "#FFF6DC"},
    "FlareGlint": {"shader": "Unlit", "color": "#FFF4D0B0"},
    "MastGrey": {"color": "#8A9099"},
    "TurbineWhite": {"color": "#E8ECEF"},
    "SignBlue": {"color": "#1E6FD9"},
    "SignYellow": {"color": "#F2C230"},
    "WaterWheel": {"color": "#6B4A2E"},
    "ClockFace": {"color": "#F2EEE4"},
    "SnowWhite": {"color": "#F4F6FA"},
    "ToyPink": {"color": "#E86AA6"},
    "FanBlade": {"color": "#9AA3AD"},
    "Shirt4": {"color": "#8E44AD"},
}

# The passengers' shirts that MaterialAssign chooses from.
SHIRTS = ["Shirt%d" % i for i in range(5)]

# The showroom bus body's nod when its wheels pull up, forward or back (degrees about x).
CLIPS = "animations/effects"


def _nod(pitch):
    keys = [(0, 0), (0.15, pitch), (0.4, -0.35 * pitch), (0.7, 0)]
    return {"length": 0.7, "wrapMode": 0, "curves": [{"path": "", "property": "localEulerAngles", "keys": [
        {"time": t, "value": [p, 0, 0]} for t, p in keys]}]}


def _pulse():
    keys = [(0, 1.0), (0.55, 1.8), (1.1, 1.0)]
    return {"length": 1.1, "wrapMode": 1, "curves": [{"path": "", "property": "localScale", "keys": [
        {"time": t, "value": [s, s, s]} for t, s in keys]}]}


def clips():
    return {"BodyNod": _nod(2.2), "BodyNodBack": _nod(-2.2), "GlowPulse": _pulse()}


# ---------------------------------------------------------------------------------------------
# The buses.

def wiper_components():
    """Shown again (after a stop scene hid the bus), the blades take back the wipers' state."""
    return [{"type": "ViperStatus"}]


def bus_components():
    """Rights the bus when it has rolled (callable by name)."""
    return [{"type": "SeTrotationCar"}]


def dashboard_details(screen_z):
    """The interior objects on the dashboard: a little fan blowing at the driver, spinning fast, and a
    toy windmill that the key A (steering left) gives a quarter turn. In the cabin's frame."""
    blades = [empty("Blade%d" % i, children=[mesh("Vane", "Cube", (0, 0.055, 0), materials=["FanBlade"],
                                                   scale=[0.008, 0.1, 0.035])]) for i in range(3)]
    for i, b in enumerate(blades):
        b["rotation"] = [120 * i, 0, 0]
    rotor = empty("Rotor", (0, 0.09, 0), components=[{"type": "rot"}], children=blades)
    rotor["rotation"] = [0, 90, 0]  # its x axis, about which it spins, towards the driver
    fan = empty("DashFan", (-0.48, 2.12, screen_z + 0.02), children=[
        mesh("Stand", "Cube", (0, 0.04, 0), materials=["Gauges"], scale=[0.05, 0.08, 0.05]), rotor])

    hub = (0.62, 2.24, screen_z + 0.03)
    vanes = [empty("Vane%d" % i, children=[mesh("Sail", "Cube", (0, 0.05, 0), materials=["ToyPink"],
                                                 scale=[0.03, 0.09, 0.006])]) for i in range(4)]
    for i, v in enumerate(vanes):
        v["rotation"] = [0, 0, 90 * i]
    toy = [mesh("ToyStick", "Cube", (hub[0], hub[1] - 0.07, hub[2]), materials=["Trim"], scale=[0.01, 0.14, 0.01]),
           empty("ToyHub", hub),
           empty("ToySails", hub, components=[{"type": "ObjectRotation", "target": "Cabin/InteriorDetails/ToyHub"}],
                 children=vanes)]
    return [fan] + toy


def roof_drops(length, windscreen_z):
    """Raindrops bouncing on the bus roof, a child of the windscreen drops (which the weather switches
    on in the rain). Both stop under a bridge or a tunnel roof: the roof check looks up from just
    above the bus, clear of its own body."""
    system = {"type": "ParticleSystem", "looping": True, "startLifetime": 0.35, "startSpeed": 0.9,
              "startSize": 0.06, "startColor": "#DCE8F6C0", "gravityModifier": 0.6, "maxParticles": 160,
              "emission": {"enabled": True, "rateOverTime": 260}, "shape": 2,
              "shapeBox": [2.4, 0.02, round(11.5 * length, 2)], "simulationSpace": 0}
    check = {"type": "CheckConditionForRain", "length": 40, "fireRate": 0.25,
             "partical": ["Cabin/RainPartical/RoofDrops", "Cabin/RainPartical"]}
    # The windscreen drops sit at (0, 2.1, windscreen_z) in the bus's frame; the roof is 3.25 high.
    return empty("RoofDrops", (0, 1.35, round(-windscreen_z, 2)), components=[system, check])


# ---------------------------------------------------------------------------------------------
# The scenery.

_GLARE = {"FlareAmber": "#FFB020", "FlareRed": "#FF2A1A", "FlareWhite": "#FFF6DC"}


def _lamp(name, pos, material="FlareAmber", size=0.28, active=True):
    """A lamp that shines a halo while it is lit (hidden, it has none)."""
    glare = {"type": "LensFlare", "color": _GLARE[material], "size": max(0.6, size * 2.5), "brightness": 0.7}
    return mesh(name, "Sphere", pos, materials=[material], scale=[size, size, size], active=active, extra=[glare])


def road_works(name, pos, yaw):
    """Two barriers and cones on the kerb, with two pairs of lamps that blink in turn."""
    lamps = [_lamp("Lamp%d" % (i + 1), (x, 1.35, 0)) for i, x in enumerate((-2.6, -1.2, 1.2, 2.6))]
    return empty(name, pos, yaw, components=[{"type": "FlareAnim1", "Flares": ["./Lamp%d" % (i + 1) for i in range(4)]}],
                 children=[
                     mesh("BarrierWest", "Barrier", (-1.9, 0, 0)), mesh("BarrierEast", "Barrier", (1.9, 0, 0)),
                     mesh("Cone1", "Cone", (-4.2, 0, 0.8)), mesh("Cone2", "Cone", (4.2, 0, 0.8)), *lamps])


def chase_lights(name, pos, yaw, count=6, gap=2.2):
    """A row of marker lamps that light one after another, 0.17 s apart, when the row is shown."""
    lamps = []
    for i in range(count):
        nxt = ["./../Marker%d" % (i + 2)] if i + 1 < count else []
        comps = [{"type": "FlareHandler", "otherFlare": nxt[0]}] if nxt else []
        lamps.append(mesh("Marker%d" % (i + 1), "Sphere", (gap * i, 0.5, 0), materials=["FlareAmber"],
                          scale=[0.35, 0.35, 0.35], active=i == 0, extra=comps))
    posts = [mesh("Post%d" % (i + 1), "Cube", (gap * i, 0.2, 0), materials=["Trim"], scale=[0.12, 0.4, 0.12])
             for i in range(count)]
    return empty(name, pos, yaw, children=posts + lamps)


def beacon_mast(name, pos, height):
    """A lattice mast with a red warning beacon that flashes on top and a pulsing white light below."""
    beacon = empty("Beacon", (0, height + 0.4, 0), components=[{"type": "spark"}], children=[
        _lamp("Glow", (0, 0, 0), "FlareRed", 1.1),
        empty("Light", components=[{"type": "Light", "lightType": 1, "color": "#FF3020", "intensity": 1.6,
                                    "range": 18}])])
    pulse = mesh("Pulse", "Sphere", (0, height * 0.6, 0), materials=["FlareWhite"], scale=[0.7, 0.7, 0.7], extra=[
        {"type": "Animator", "controller": {"states": [{"name": "Pulse", "length": 1.1, "loop": True,
                                                        "clip": "effects/GlowPulse"}]}},
        {"type": "flareAnim"}])
    return empty(name, pos, children=[
        mesh("Mast", "Cube", (0, height / 2, 0), materials=["MastGrey"], scale=[0.6, height, 0.6]),
        beacon, pulse])


def turning_sign(name, pos, height):
    """An advertising pylon whose two-faced sign turns slowly on top (degrees per frame)."""
    sign = empty("Sign", (0, height, 0), components=[{"type": "csRotate", "YRotateSpeed": 0.6}], children=[
        mesh("Board", "Cube", (0, 0, 0), materials=["SignBlue"], scale=[6, 2.4, 0.4]),
        mesh("Stripe", "Cube", (0, 0, 0), materials=["SignYellow"], scale=[6.2, 0.5, 0.5])])
    return empty(name, pos, children=[
        mesh("Pole", "Cube", (0, height / 2, 0), materials=["MastGrey"], scale=[0.5, height, 0.5]), sign])


def glint_star(name, pos):
    """A starburst of two light beams on a facade, turning for ever about the world's z axis."""
    beams = [mesh("Beam%d" % (i + 1), "Cube", (0, 0, 0), materials=["FlareGlint"], scale=[9, 0.35, 0.1])
             for i in range(2)]
    beams[1]["rotation"] = [0, 0, 90]
    return empty(name, pos, components=[{"type": "RotateFlare", "flares": ["./Beam1", "./Beam2"]}],
                 children=[_lamp("Core", (0, 0, 0), "FlareWhite", 1.4)] + beams)


def wind_turbine(name, pos, yaw, height=28, stop_after=0):
    """A wind turbine whose rotor turns in steps of the game clock; with stop_after it winds down and
    stands still after that many seconds."""
    blades = []
    for i in range(3):
        blade = empty("Blade%d" % (i + 1), children=[mesh("Sail", "Cube", (0, 6, 0), materials=["TurbineWhite"],
                                                         scale=[0.25, 12, 0.9])])
        blade["rotation"] = [0, 0, 120 * i]
        blades.append(blade)
    turn = {"type": "Rotater", "Speed": 1.6, "X": False, "Y": False, "Z": True}
    if stop_after:
        turn.update({"stop": True, "stoptime": stop_after})
    rotor = empty("Rotor", (0, height, -1.6), components=[turn], children=blades + [
        mesh("Hub", "Sphere", (0, 0, 0), materials=["TurbineWhite"], scale=[1.2, 1.2, 1.6])])
    return empty(name, pos, yaw, children=[
        mesh("Tower", "Cube", (0, height / 2, 0), materials=["TurbineWhite"], scale=[1.0, height, 1.0]),
        mesh("Nacelle", "Cube", (0, height, 0), materials=["TurbineWhite"], scale=[1.4, 1.4, 3.2]), rotor])


def water_wheel(name, pos, yaw):
    """The village mill's wheel, turning with the physics steps."""
    paddles = []
    for i in range(8):
        p = empty("Paddle%d" % (i + 1), children=[mesh("Board", "Cube", (0, 2.2, 0), materials=["WaterWheel"],
                                                      scale=[1.6, 1.2, 0.15])])
        p["rotation"] = [45 * i, 0, 0]
        paddles.append(p)
    wheel = empty("Wheel", (1.2, 2.6, 0), components=[{"type": "wheelrotate", "Xaxis": True, "speed": 40}],
                  children=paddles + [mesh("Axle", "Cube", (0, 0, 0), materials=["WaterWheel"], scale=[2.2, 0.4, 0.4])])
    return empty(name, pos, yaw, children=[
        mesh("Mill", "Cube", (-2.5, 3, 0), materials=["HouseWall"], scale=[4, 6, 6]), wheel])


def village_clock(name, pos, yaw):
    """A clock tower whose hand turns round its dial (by a fixed angle each frame)."""
    hand = empty("Hand", (0, 7, -1.3), components=[{"type": "RotateLayer"}], children=[
        mesh("Pointer", "Cube", (0, 0.6, 0), materials=["Trim"], scale=[0.15, 1.2, 0.05])])
    return empty(name, pos, yaw, children=[
        mesh("Tower", "Cube", (0, 4, 0), materials=["HouseWall"], scale=[2.4, 8, 2.4]),
        mesh("Dial", "Sphere", (0, 7, -1.22), materials=["ClockFace"], scale=[1.9, 1.9, 0.1]), hand])


def scenery(scene_name, height=None):
    """The effects placed in a gameplay scene's scenery, by the scene's name."""
    h = height or (lambda x, z: 0.0)
    if scene_name == "City":
        # Along Elm Street, where city level 1 starts, and on the stadium's facade.
        return [road_works("RoadWorks", (-120, 0.15, -126.5), 0),
                chase_lights("KerbMarkers", (-150, 0.15, -113.5), 0),
                beacon_mast("RadioMast", (-60, 0.15, -150), 42),
                turning_sign("AdPylon", (-95, 0.15, -131), 11),
                glint_star("StadiumStar", (-70, 12, 408))]
    if scene_name == "Highway":
        # A wind farm in the fields south of the motorway past the west town (the motorway runs at
        # z = 70 sin(x / 520)); one turbine winds down and stands still.
        def motorway_z(x):
            return 70 * math.sin(x / 520.0)
        turbines = [wind_turbine("Turbine%d" % (i + 1), (x, 0, motorway_z(x) - 60 - 25 * (i % 2)), 0,
                                 stop_after=20 if i == 2 else 0)
                    for i, x in enumerate(range(-1700, -1499, 50))]
        return turbines + [beacon_mast("RelayMast", (-1600, 0, motorway_z(-1600) + 60), 36),
                           road_works("ShoulderWorks", (-1750, 0.05, motorway_z(-1750) - 9.5), 7.5)]
    if scene_name == "OffRoad":
        return [water_wheel("WaterMill", (-95, h(-95, 24), 24), 0),
                village_clock("VillageClock", (-5, h(-5, 20), 20), 0),
                beacon_mast("LookoutMast", (-250, h(-250, 60), 60), 30)]
    return []


# ---------------------------------------------------------------------------------------------
# The off-road levels' dressing: a snowy or a forest landscape, loaded by the level.

ENVIRONMENTS = "templates/environments"
# The off-road level whose weather is snow (variant 5 of the sequenced levels 1 to 7) wears snow.
SNOWY_OFFROAD_LEVELS = {6}


def level_dressing(mode, number):
    """The object a level template carries that loads its dressing; None for modes without one."""
    if mode != "offroad":
        return None
    kind = "Snow" if number in SNOWY_OFFROAD_LEVELS else "Forest"
    return empty("Environment", components=[{"type": "SetEnvironment", "ModeEnvironment": "environments/" + kind}])


def _snowman(name, x, z, h):
    y = h(x, z)
    return empty(name, (x, y, z), children=[
        mesh("Base", "Sphere", (0, 0.7, 0), materials=["SnowWhite"], scale=[1.4, 1.4, 1.4]),
        mesh("Body", "Sphere", (0, 1.7, 0), materials=["SnowWhite"], scale=[1.0, 1.0, 1.0]),
        mesh("Head", "Sphere", (0, 2.45, 0), materials=["SnowWhite"], scale=[0.65, 0.65, 0.65]),
        mesh("Nose", "Cube", (0, 2.45, -0.35), materials=["FlareAmber"], scale=[0.08, 0.08, 0.3])])


def _spots(count, seed_angle, radius):
    return [(radius * math.cos(seed_angle + 2 * math.pi * k / count), radius * math.sin(seed_angle + 2 * math.pi * k / count))
            for k in range(count)]


def environment_template(kind, height):
    """The dressing: the snow elements (snowmen and banks, a light snowfall), the forest elements (young
    firs along the tracks) and the switch that shows the kind's own."""
    snow = [_snowman("Snowman%d" % (i + 1), x, z, height) for i, (x, z) in enumerate(
        [(-300, 18), (-120, 60), (40, -60), (-40, 80), (120, 30)])]
    snow += [mesh("Bank%d" % (i + 1), "Sphere", (x, height(x, z), z), materials=["SnowWhite"], scale=[5, 1.2, 3])
             for i, (x, z) in enumerate(_spots(10, 0.3, 200))]
    forest = [mesh("Fir%d" % (i + 1), "Tree/Pine", (x, height(x, z), z), 37 * i, scale=[0.8, 0.8, 0.8])
              for i, (x, z) in enumerate(_spots(16, 0.1, 150) + _spots(12, 0.5, 260))]
    fall = {"type": "ParticleSystem", "looping": True, "playOnAwake": True, "startLifetime": 8, "startSpeed": -1.5,
            "startSize": 0.12, "startColor": "#FFFFFFC0", "maxParticles": 600,
            "emission": {"enabled": True, "rateOverTime": 70}, "shape": 2, "shapeBox": [160, 1, 160],
            "simulationSpace": 1}
    switch = {"type": "EnvironmentSwitch", "EnvirementName": 0 if kind == "Snow" else 1,
              "SnowFall": "SnowFall", "SnowEnvirementEelemets": "SnowElements",
              "ForestEnvirementElements": "ForestElements"}
    if kind == "Snow":
        # The tracks are packed snow; the forest's keep their own earth.
        switch.update({"Road": "World/Dirt", "RoadSides": "World/Terrain"})
    return {"name": kind + "Environment", "components": [switch], "children": [
        empty("SnowFall", (-200, 20, 20), active=False, components=[fall]),
        empty("SnowElements", active=False, children=snow),
        empty("ForestElements", active=False, children=forest)]}


def build(out, offroad_height):
    """The effects pass: the dressing templates and the clips."""
    out.owns(ENVIRONMENTS)
    for kind in ("Snow", "Forest"):
        out.write("%s/%s.json" % (ENVIRONMENTS, kind), environment_template(kind, offroad_height))
    out.owns(CLIPS)
    for name, motion in clips().items():
        out.write("%s/%s.json" % (CLIPS, name), motion)


# ---------------------------------------------------------------------------------------------
# Passengers, the heads-up display and the story's weather.

def shirt_picker(component, path):
    """MaterialAssign (or its twin MaterialAssign1) dressing the walker at `path` in a random shirt."""
    return {"type": component, "materials": SHIRTS, "passengers": [path]}


# See-through panels of the driving screen that the lowest quality draws plain: name -> plain colour.
PLAIN_AT_LOW_QUALITY = {"MapView": "#0B1320"}


def plain_images(canvas):
    """TranparencyControll on the canvas root, naming the panels of PLAIN_AT_LOW_QUALITY it holds."""
    found = []

    def walk(obj, path):
        here = path + "/" + obj["name"]
        if obj["name"] in PLAIN_AT_LOW_QUALITY:
            found.append(here)
        for child in obj.get("children", []):
            walk(child, here)

    walk(canvas, "")
    colours = {PLAIN_AT_LOW_QUALITY[p.rsplit("/", 1)[1]] for p in found}
    if len(colours) != 1:
        raise ValueError("plain_images: the panels need one plain colour, found %s" % sorted(colours))
    canvas.setdefault("components", []).append({"type": "TranparencyControll", "normal": colours.pop(),
                                                "Img": found})


def fixed_weather(centre):
    """A scene's fixed weather: light snow falling round `centre` from 2 s in."""
    fall = {"type": "ParticleSystem", "looping": True, "playOnAwake": True, "startLifetime": 7, "startSpeed": -1.8,
            "startSize": 0.1, "startColor": "#FFFFFFD0", "maxParticles": 900,
            "emission": {"enabled": True, "rateOverTime": 120}, "shape": 2, "shapeBox": [70, 1, 90],
            "simulationSpace": 1}
    pos = (centre[0], centre[1] + 15, centre[2])
    return empty("FixedWeather", components=[{"type": "RainSetting", "weatherType": ["/FixedWeather/Rain", "/FixedWeather/Snow"],
                                              "WeatherIndex": 1}], children=[
        empty("Rain", pos, active=False),
        empty("Snow", pos, active=False, components=[fall])])
