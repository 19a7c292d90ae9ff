"""The AI traffic of the gameplay scenes: the vehicle templates the traffic system spawns (cars, vans
and lorries in several paints, with brake lights and indicators), the traffic-light pole shown at
signalled junctions, and the scene object that starts the traffic."""

from .objects import empty, mesh

# Lamps are unlit, so that they read as lit by day and by night.
TRAFFIC_MATERIALS = {
    "CarPaintRed": {"color": "#C4302B"},
    "CarPaintSilver": {"color": "#A9B0B8"},
    "CarPaintGreen": {"color": "#3E7D4F"},
    "VanPaint": {"color": "#E8E6DF"},
    "TruckPaint": {"color": "#D9822B"},
    "BrakeLamp": {"shader": "Unlit", "color": "#FF1E12"},
    "IndicatorLamp": {"shader": "Unlit", "color": "#FFA51A"},
    "SignalRed": {"shader": "Unlit", "color": "#FF2A1A"},
    "SignalYellow": {"shader": "Unlit", "color": "#FFC21F"},
    "SignalGreen": {"shader": "Unlit", "color": "#2BFF6A"},
}

# Body model, wheel model, length, width, height, paint, wheel places (x, y, z), lamp places:
# tail lamps (x, y, z at the back), indicators (x, y, front z, back z).
KINDS = {
    "car": dict(body="Car/Body", wheel="Car/Wheel", length=4.4, width=1.85, height=1.5,
                wheels=[(0.8, 0.33, 1.35), (0.8, 0.33, -1.35)], tail=(0.65, 0.8, -2.19),
                indicators=(0.88, 0.75, 2.18, -2.19)),
    "van": dict(body="Van/Body", wheel="Car/Wheel", length=5.1, width=2.0, height=2.2,
                wheels=[(0.9, 0.33, 1.7), (0.9, 0.33, -1.6)], tail=(0.8, 1.25, -2.54),
                indicators=(0.9, 0.65, 2.49, -2.54)),
    "truck": dict(body="Truck/Body", wheel="Truck/Wheel", length=7.6, width=2.45, height=3.5,
                  wheels=[(1.05, 0.48, 2.4), (1.05, 0.48, -2.2)], tail=(1.0, 1.15, -3.69),
                  indicators=(1.1, 0.85, 3.78, -3.69)),
}

# The pool: (template name, kind, paint).
VEHICLES = [
    ("Car1", "car", "CarPaint"),
    ("Car2", "car", "CarPaintRed"),
    ("Car3", "car", "CarPaintSilver"),
    ("Car4", "car", "CarPaintGreen"),
    ("Van", "van", "VanPaint"),
    ("Truck", "truck", "TruckPaint"),
]

SIGNAL_HEAD = "traffic/SignalHead"


def _lamp(name, pos, size, material, glare_colour=None):
    """A lamp; with a glare colour it also shines a halo while it is lit."""
    extra = [{"type": "LensFlare", "color": glare_colour, "size": 0.5, "brightness": 0.6}] if glare_colour else []
    return mesh(name, "Cube", pos, materials=[material], scale=list(size), extra=extra)


def vehicle_template(name, kind, paint):
    k = KINDS[kind]
    tx, ty, tz = k["tail"]
    ix, iy, front, back = k["indicators"]
    lamp = (0.18, 0.13, 0.05)
    wheels = [mesh("Wheel%d" % (i + 1), k["wheel"], (sx * x, y, z), 90 if sx > 0 else -90)
              for i, ((x, y, z), sx) in enumerate((w, s) for w in k["wheels"] for s in (1, -1))]
    indicators = {
        side: empty(side + "Indicators", active=False, children=[
            _lamp("Front", (sign * ix, iy, front), lamp, "IndicatorLamp"),
            _lamp("Back", (sign * ix, iy, back), lamp, "IndicatorLamp")])
        for side, sign in (("Left", -1), ("Right", 1))}
    brake = empty("BrakeLights", active=False, children=[
        _lamp("Left", (-tx, ty, tz), (0.4, 0.18, 0.05), "BrakeLamp", "#FF3A2A"),
        _lamp("Right", (tx, ty, tz), (0.4, 0.18, 0.05), "BrakeLamp", "#FF3A2A")])
    return empty(name, components=[
        {"type": "TrafficVehicle", "length": k["length"], "width": k["width"]},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False, "mass": 1500},
        {"type": "BoxCollider", "size": [k["width"], k["height"], k["length"]], "center": [0, k["height"] / 2, 0]},
        {"type": "TrafficCarLights", "brakeLights": "./BrakeLights", "leftIndicators": "./LeftIndicators",
         "rightIndicators": "./RightIndicators"},
    ], children=[mesh("Body", k["body"], materials=[paint]), *wheels, brake, indicators["Left"],
                 indicators["Right"]])


def signal_head():
    """A pole with its arm along +x and the head's lamps facing +z; one lamp is lit at a time."""
    lamps = [mesh(name, "TrafficLight/Lamp", (3.2, y + 0.0, 0.15), materials=[material], scale=[1.5, 1.5, 1.5],
                  active=False, extra=[{"type": "LensFlare", "color": glare, "size": 0.6, "brightness": 0.7}])
             for name, y, material, glare in (("Red", 5.3, "SignalRed", "#FF3A2A"),
                                              ("Yellow", 5.0, "SignalYellow", "#FFC23A"),
                                              ("Green", 4.7, "SignalGreen", "#5CFF8A"))]
    return empty("SignalHead", children=[mesh("Pole", "TrafficLight"), *lamps])


def templates():
    """The traffic's templates, by template path."""
    result = {"traffic/" + name: vehicle_template(name, kind, paint) for name, kind, paint in VEHICLES}
    result[SIGNAL_HEAD] = signal_head()
    return result


def scene_object(narrow_roads=False):
    """The scene's traffic: the start-up, the traffic system, the pool and the junctions' lights. On
    narrow roads (the dirt tracks) only cars drive: a lorry and the bus do not pass there."""
    kinds = ("car",) if narrow_roads else tuple(KINDS)
    return {"name": "Traffic", "components": [
        {"type": "TrafficComponent", "vehiclePool": "/Traffic", "trafficSystem": "/Traffic"},
        {"type": "TrafficSystem"},
        {"type": "TrafficVehiclePool",
         "vehicles": ["traffic/" + name for name, kind, _ in VEHICLES if kind in kinds]},
        {"type": "TrafficSignalHeads", "headTemplate": SIGNAL_HEAD, "trafficSystem": "/Traffic"},
    ]}
