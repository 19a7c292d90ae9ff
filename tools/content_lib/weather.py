"""The weather and time of day of the gameplay scenes: the variants a level may show (in order for
levels 1 to 7), their sky materials, the falling rain and snow, and the frame-rate readout."""

import math

from .flares import street_lamp_glare
from .objects import empty
from .ui import text

# name: (sun pitch, sun colour, sun intensity, ambient, sky zenith, sky horizon, sky ground, sky tint,
#        exposure, fog colour, fog density, condition 0 clear / 1 rain / 2 snow, night)
VARIANTS = [
    ("Noon", 60, "#FFFFFF", 1.1, "#8A94A0", "#3873D1", "#C7DEF2", "#6B665E", "#808080", 1.0, "#B8C8D8", 0.0015, 0, False),
    ("Dawn", 14, "#FFC08A", 0.95, "#7C7590", "#4A6FB0", "#F7B58A", "#5E5560", "#8A7E78", 1.0, "#E8B89A", 0.003, 0, False),
    ("Overcast", 55, "#C8CDD4", 0.55, "#8E949C", "#8A939E", "#B9BEC4", "#6A6A6A", "#7A7A7A", 1.0, "#A8AEB6", 0.006, 0, False),
    ("Rain", 50, "#9EA9B8", 0.42, "#5E6672", "#4A535E", "#7A838E", "#4A4A4A", "#707070", 0.9, "#6E7884", 0.011, 1, False),
    ("Dusk", 7, "#FF8A4C", 0.85, "#6C5468", "#2C3770", "#F2784A", "#3E3340", "#8A6E6A", 1.0, "#B0705A", 0.004, 0, False),
    ("Snow", 35, "#E6EEF8", 0.7, "#A4B0C2", "#A8B4C2", "#E2E6EC", "#C8CCD2", "#808080", 1.0, "#D6DCE4", 0.012, 2, False),
    ("Night", 35, "#5A6AA8", 0.22, "#1E2436", "#03081A", "#16213C", "#07090E", "#808080", 0.6, "#0E121C", 0.006, 0, True),
]

# The colour grading of each variant: gain per channel, saturation, contrast and warmth (-1 cold to 1
# warm); the renderer builds a lookup table from them.
GRADES = {
    "Noon": ("#FFFFFF", 1.05, 1.05, 0.05), "Dawn": ("#FFF7EA", 1.0, 1.0, 0.35),
    "Overcast": ("#F8FBFF", 0.8, 0.92, -0.1), "Rain": ("#EEF6FF", 0.75, 0.9, -0.3),
    "Dusk": ("#FFEEDD", 1.1, 1.08, 0.5), "Snow": ("#F8FCFF", 0.85, 0.95, -0.25),
    "Night": ("#D0E0FF", 0.7, 1.1, -0.4),
}

SKY_MATERIALS = {
    "Sky_" + v[0]: {"shader": "Skybox", "colors": {"_SkyColor": v[5], "_HorizonColor": v[6], "_GroundColor": v[7],
                                                  "_Tint": "#808080"},
                    "floats": {"_Exposure": 1, "_SunSize": 0.004 if v[13] else 0.0025}}
    for v in VARIANTS
}

# What snow and rain do to the streets: the world's materials, their dry, snowy and wet colours.
GROUND_LOOKS = [
    ("World/Street", "#4D4D52", "#D8DCE2", "#2E2F33"),
    ("World/Highway", "#3D3D42", "#D0D4DA", "#28292D"),
    ("World/Junction", "#525257", "#DCE0E6", "#303136"),
    ("World/Pavement", "#ADA89E", "#EEF0F4", "#7E7A74"),
    ("World/Block", "#5C8C4D", "#F2F4F8", "#4A7440"),
    ("World/Terrain", "#6B9452", "#F0F2F6", "#56783F"),
    ("Grass", "#5E8C4A", "#F0F2F6", "#4C7A3C"),
    ("Meadow", "#6F9A52", "#F0F2F6", "#5A8242"),
]


def _falling(name, size, speed, lifetime, rate, colour, count):
    system = {"type": "ParticleSystem", "looping": True, "playOnAwake": True, "startLifetime": lifetime,
              "startSpeed": speed, "startSize": size, "startColor": colour, "maxParticles": count,
              "emission": {"enabled": True, "rateOverTime": rate}, "shape": 2, "shapeBox": [70, 1, 70],
              "simulationSpace": 1}
    return empty(name, (0, 15, 0), active=False, components=[system])


def street_lamps(props):
    """A warm light under the head of every lamppost among the scene's props, lit at night."""
    lamps = []
    for p in props:
        renderer = next((c for c in p.get("components", []) if c.get("type") == "MeshRenderer"), None)
        if not renderer or renderer.get("mesh") != "Lamppost":
            continue
        yaw = math.radians(p.get("rotation", [0, 0, 0])[1])
        x, y, z = p["position"]
        head = (x + 1.2 * math.cos(yaw), y + 5.4, z - 1.2 * math.sin(yaw))
        lamps.append(empty("Lamp_" + p["name"], head, children=[street_lamp_glare()], components=[
            {"type": "Light", "lightType": 1, "color": "#FFD9A0", "intensity": 1.3, "range": 16}]))
    return lamps


def weather_objects(props):
    """The weather system with one light per variant, the street lamps and the falling rain and snow."""
    lights = []
    skies = []
    for (name, pitch, colour, intensity, ambient, _z, _h, _g, tint, exposure, fog, density, condition,
         night) in VARIANTS:
        lights.append({"name": "Light_" + name, "active": False, "rotation": [pitch, -30, 0],
                       "components": [{"type": "Light", "color": colour, "intensity": intensity}]})
        skies.append({"skybox": "Sky_" + name, "skycolour": tint, "selectCondition": condition,
                      "ambientLight": ambient, "exposure": exposure, "fogColor": fog, "fogDensity": density,
                      "night": night})
    weather = {
        "type": "WeatherSystem", "sequence": True, "FireRate": 0.02,
        "AllLights": ["/Weather/Lights/" + l["name"] for l in lights],
        "AllSkyboxs": skies,
        "Luttexture": [{"blendValue": 1.0, "gain": GRADES[v[0]][0], "saturation": GRADES[v[0]][1],
                        "contrast": GRADES[v[0]][2], "warmth": GRADES[v[0]][3]} for v in VARIANTS],
        "NightLights": "/Weather/NightLights",
        "rain": "/Weather/Rain", "snow": "/Weather/Snow",
        "rainSoundSource": "/Weather", "rainSoundClip": "rain_loop", "snowSoundClip": "snow_wind",
        "ChangeTexture": True,
        "Materiall": [m for m, _d, _s, _w in GROUND_LOOKS],
        "NormalColour": [d for _m, d, _s, _w in GROUND_LOOKS],
        "SnowColour": [s for _m, _d, s, _w in GROUND_LOOKS],
        "WetColour": [w for _m, _d, _s, w in GROUND_LOOKS],
    }
    sound = {"type": "AudioSource", "loop": True, "playOnAwake": False, "volume": 1}
    return {"name": "Weather", "components": [weather, sound], "children": [
        {"name": "Lights", "children": lights},
        {"name": "NightLights", "active": False, "children": street_lamps(props)},
        _falling("Rain", 0.06, -16, 1.4, 900, "#C4D2E4B0", 1400),
        _falling("Snow", 0.14, -2.6, 6.5, 320, "#FFFFFFE0", 2200),
    ]}


def scene_utilities():
    """The drawing-scale and frame-rate parts every gameplay scene carries."""
    return [{"name": "Resolution", "components": [{"type": "GameResolutionManager"}]}]


def fps_readout():
    """The frame-rate readout at the top-left corner, shown when the player switches it on."""
    readout = text("FpsText", "top-left", (8, -4), (160, 26), "", 16, 0, "#000080", True, raycast=False)
    return {"name": "FpsDisplay", "components": [{"type": "FpsDisplay", "fpsText": "./FpsText"}],
            "children": [readout]}
