"""The six buses of the garage, as templates "player/<n>Bus", and the two race opponents."""

import math

from .objects import empty, mesh
from . import effects, flares, race

# name: the bus's own name; paint and trim: its look; length: body scale along its length;
# top: top speed (km/h) on the city's roads, as the store shows it; the other modes scale it by
# their own limit over the city's (bus 0 has the city's limit, so it drives each mode's own);
# mass: kg; force: engine force at the wheels (N) at full throttle; brakes: brake force (N);
# steer: front wheel lock at a standstill (degrees).
BUSES = [
    {"name": "CityRunner", "paint": "#D8342C", "trim": "#2A2D33", "length": 1.0, "top": 120, "mass": 11000, "force": 24000, "brakes": 85000, "steer": 40},
    {"name": "MetroGlide", "paint": "#2C6BD8", "trim": "#E6E8EC", "length": 1.0, "top": 126, "mass": 11500, "force": 26000, "brakes": 90000, "steer": 39},
    {"name": "GreenLine", "paint": "#2E9E58", "trim": "#F2D14B", "length": 1.05, "top": 130, "mass": 12000, "force": 27000, "brakes": 92000, "steer": 38},
    {"name": "SunsetCoach", "paint": "#F08A24", "trim": "#3A2A20", "length": 1.12, "top": 134, "mass": 13000, "force": 30000, "brakes": 98000, "steer": 36},
    {"name": "NightExpress", "paint": "#2B2F45", "trim": "#C9A227", "length": 1.1, "top": 140, "mass": 12500, "force": 32000, "brakes": 100000, "steer": 37},
    {"name": "AlpineTourer", "paint": "#F4F4F0", "trim": "#B0262C", "length": 1.15, "top": 144, "mass": 13500, "force": 34000, "brakes": 105000, "steer": 35},
]


def vehicle(b):
    """The vehicle controller with this bus's tuning: wheels under the body, front ones steering."""
    length = b["length"]
    front, rear = 3.9 * length, -2.9 * length
    wheels = [{"position": [x, 0.5, front], "steers": True} for x in (-1.15, 1.15)]
    wheels += [{"position": [x, 0.5, rear], "drives": True, "handbrake": True} for x in (-1.15, 1.15)]
    return {"type": "VehicleController", "topSpeed": b["top"], "wheelRadius": 0.5,
            "wheelBase": round(front - rear, 2), "track": 2.3, "engineForce": b["force"],
            "brakeForce": b["brakes"], "maxSteerAngle": b["steer"], "wheels": wheels}


def bus_materials():
    # The dashboard screen shows the middle band of a square render target, as wide as the screen.
    mats = {
        "DashboardScreen": {"shader": "Unlit", "color": "#FFFFFF", "mainTexture": MINIMAP,
                            "mainTextureScale": [1, 0.64], "mainTextureOffset": [0, 0.18]},
        "ScreenMarker": {"shader": "Unlit", "color": "#FFC629"},
        "Gauges": {"color": "#1E2126"},
        "GaugeFace": {"shader": "Unlit", "color": "#15181C"},
        "GaugeMark": {"shader": "Unlit", "color": "#F2F2EE"},
        "GaugeEmptyMark": {"shader": "Unlit", "color": "#E0342A"},
        "GaugeNeedle": {"shader": "Unlit", "color": "#FF8A1E"},
        "GaugeLowLamp": {"shader": "Unlit", "color": "#FF2A1A"},
    }
    for i, b in enumerate(BUSES):
        mats["BusPaint%d" % i] = {"color": b["paint"]}
        mats["BusTrim%d" % i] = {"color": b["trim"]}
    return mats


def bus_body(paint, trim, length):
    s = [1, 1, length]
    z = 6.0 * length
    return [
        mesh("Body", "Bus/Body", materials=[paint, trim], scale=s),
        mesh("Interior", "Bus/Interior", scale=s),
        mesh("DoorFront", "Bus/Door", (1.27, 0.35, z - 0.5), materials=[paint, trim]),
        mesh("DoorMiddle", "Bus/Door", (1.27, 0.35, 1.2 * length), materials=[paint, trim]),
        mesh("WheelFL", "Bus/Wheel", (-1.15, 0.5, 3.9 * length)),
        mesh("WheelFR", "Bus/Wheel", (1.15, 0.5, 3.9 * length)),
        mesh("WheelRL", "Bus/Wheel", (-1.15, 0.5, -2.9 * length)),
        mesh("WheelRR", "Bus/Wheel", (1.15, 0.5, -2.9 * length)),
    ]


# The drawn wheels turn with the simulated ones, in the vehicle's wheel order.
WHEEL_VISUALS = {"type": "WheelVisuals", "wheels": ["Model/WheelFL", "Model/WheelFR", "Model/WheelRL", "Model/WheelRR"]}


# The render targets of the dashboard screen: the map from above and the view behind the bus.
MINIMAP, REAR_VIEW = "Minimap", "RearView"
# Made by every gameplay scene before anything names them, so that images and materials show them.
RENDER_TEXTURES = {MINIMAP: {"width": 512, "height": 512}, REAR_VIEW: {"width": 512, "height": 512}}

# The rig's cameras after the scene's chase camera, which takes entry 0 at start: the two
# driver's-seat views, the front view, the orbit view last.
CAMERA_PATHS = ["Cabin/DriverSeat/DriverCamera", "Cabin/DriverSeat/CabinCamera", "FrontCamera", "OrbitCamera"]
INTERIOR_DETAILS = "Cabin/InteriorDetails"


def camera(fov, far=500, **extra):
    return dict({"type": "Camera", "fieldOfView": fov, "nearClipPlane": 0.1, "farClipPlane": far}, **extra)


def look_at(pos, target):
    """Euler angles (pitch, yaw) in degrees that turn a camera at pos towards target."""
    dx, dy, dz = (t - p for t, p in zip(target, pos))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return [round(pitch, 1), round(yaw, 1), 0]


def with_rotation(obj, rotation):
    obj["rotation"] = rotation
    return obj


def seat_view(name, pos, rotation, fov, rain):
    """A driver's-seat camera that the player turns by dragging; it looks for a roof over the rain."""
    look = {"type": "InteriorCam", "xmin": -25, "xmax": 20, "ymin": -70, "ymax": 70, "sensitivity": 140,
            "time_": 3, "partical": [rain], "fireRate": 1, "rayCastlength": 50}
    return with_rotation(empty(name, pos, active=False, components=[camera(fov), look]), rotation)


def windscreen_weather(name, color, speed, z):
    """Drops or flakes running over the inside of the windscreen; the weather switches them on."""
    system = {"type": "ParticleSystem", "looping": True, "startLifetime": 1.2, "startSpeed": speed,
              "startSize": 0.03, "startColor": color, "gravityModifier": 0.05, "maxParticles": 120,
              "emission": {"enabled": True, "rateOverTime": 40}, "shape": 2, "shapeBox": [2.2, 1.6, 0.02],
              "simulationSpace": 0}
    return empty(name, (0.7, 2.1, z), active=False, components=[system])


# The needle's angle about the dial's axis at an empty and at a full tank (degrees).
FUEL_EMPTY_ANGLE, FUEL_FULL_ANGLE = 60, -60
FUEL_DIAL = 0.12  # the dial's diameter, m


def fuel_gauge(pos):
    """The dashboard's fuel gauge facing the driver, left of the dashboard screen: marks for empty,
    half and full on a dark dial, the needle that DashFuelGauge turns between them, and the
    low-fuel lamp below its hub."""
    radius = FUEL_DIAL / 2

    def mark(name, angle, material, size):
        return with_rotation(empty(name, (0, 0, -0.0055), children=[
            mesh("Tick", "Cube", (0, radius * 0.78, 0), materials=[material], scale=size)]), [0, 0, angle])

    half = (FUEL_EMPTY_ANGLE + FUEL_FULL_ANGLE) / 2
    return empty("FuelGauge", pos, components=[{
        "type": "DashFuelGauge", "needle": INTERIOR_DETAILS + "/FuelGauge/Needle",
        "lowLamp": INTERIOR_DETAILS + "/FuelGauge/LowLamp",
        "emptyAngle": FUEL_EMPTY_ANGLE, "fullAngle": FUEL_FULL_ANGLE}], children=[
        with_rotation(mesh("Dial", "Cylinder", materials=["GaugeFace"], scale=[FUEL_DIAL, 0.006, FUEL_DIAL]), [90, 0, 0]),
        mark("EmptyMark", FUEL_EMPTY_ANGLE, "GaugeEmptyMark", [0.016, 0.02, 0.002]),
        mark("HalfMark", half, "GaugeMark", [0.008, 0.014, 0.002]),
        mark("FullMark", FUEL_FULL_ANGLE, "GaugeMark", [0.016, 0.02, 0.002]),
        empty("Needle", (0, 0, -0.007), children=[
            mesh("Pointer", "Cube", (0, radius * 0.38, 0), materials=["GaugeNeedle"], scale=[0.005, radius * 0.8, 0.003]),
            mesh("Hub", "Sphere", materials=["GaugeMark"], scale=[0.012, 0.012, 0.006])]),
        mesh("LowLamp", "Sphere", (0, -radius * 0.5, -0.006), materials=["GaugeLowLamp"], scale=[0.014, 0.014, 0.004],
             active=False),
    ])


def interior_details(length):
    """What only the driver sees: the dashboard screen with the bus marker, the gauges, the visor and
    the ticket machine. Positions are in the cabin's frame (the driver's seat is at its origin)."""
    screen_z = round(1.8 - 0.5 * length - 0.025, 3)  # just in front of the dashboard's screen frame
    return empty("InteriorDetails", active=False, children=[
        mesh("DashboardScreen", "Quad", (0.35, 2.23, screen_z), materials=["DashboardScreen"], scale=[0.28, 0.18, 1]),
        mesh("ScreenMarker", "Sphere", (0.35, 2.23, screen_z - 0.01), materials=["ScreenMarker"],
             scale=[0.014, 0.014, 0.004]),
        mesh("Gauges", "Cube", (0, 2.02, screen_z + 0.1), materials=["Gauges"], scale=[0.42, 0.14, 0.06]),
        fuel_gauge((0.09, 2.25, screen_z)),
        mesh("SunVisor", "Cube", (0.1, 2.92, screen_z + 0.05), materials=["Gauges"], scale=[0.7, 0.02, 0.3]),
        mesh("TicketMachine", "Cube", (0.75, 2.05, screen_z - 0.35), materials=["Gauges"], scale=[0.22, 0.3, 0.2]),
        *effects.dashboard_details(screen_z),
    ])


def wiper(z):
    """Two blades at the foot of the windscreen, parked level below the driver's line of sight over
    the dashboard; the wiper button sets them sweeping up across the glass."""
    blades = [empty("Blade%d" % (i + 1), (x, 0, 0), children=[
        mesh("Arm", "Cube", (0.6, 0, 0), materials=["Trim"], scale=[1.2, 0.06, 0.05])]) for i, x in enumerate((-1.1, 0.0))]
    return empty("Wiper", (0, 1.95, z + 0.02), children=blades, components=[
        {"type": "Animator"}, {"type": "WiperSweep", "blades": ["Wiper/Blade1", "Wiper/Blade2"]},
        *effects.wiper_components()])


def driver_hands():
    """The driver's gloved hands at a quarter to three on the rim: they turn with the wheel."""
    return [mesh("Hand" + side, "Sphere", (x, 0.02, -0.03), materials=["Trim"], scale=[0.07, 0.09, 0.07])
            for side, x in (("Left", -0.21), ("Right", 0.21))]


def cabin(length):
    z = 6.0 * length
    rain, snow = "Cabin/RainPartical", "Cabin/SnowPartical"
    return empty("Cabin", (-0.7, 0, z - 1.8), components=[
        {"type": "Animator"},
        {"type": "SteringController", "animator": "Cabin", "steeringWheel": "Cabin/DriverSeat/SteeringWheel"}],
        children=[
        empty("DriverSeat", (0, 2.1, 0), children=[
            seat_view("DriverCamera", (0, 0.22, 0.45), [0, 0, 0], 70, rain),
            # Beside the driver, on the door side: the wheel, the dashboard screen and the road.
            seat_view("CabinCamera", (1.0, 0.38, -0.1), [10, -15, 0], 75, rain),
            with_rotation(mesh("SteeringWheel", "Bus/SteeringWheel", (0, -0.05, 0.8), scale=[1, 1, 1],
                               children=driver_hands()), [-55, 0, 0]),
        ]),
        empty("SeatDummy", (0, 2.1, 0)),
        interior_details(length),
        dict(windscreen_weather("RainPartical", "#B8D4F0A0", 0.4, round(1.8 - 0.15, 2)),
             children=[effects.roof_drops(length, round(z - 0.15, 2))]),
        windscreen_weather("SnowPartical", "#FFFFFFD0", 0.15, round(1.8 - 0.15, 2)),
        # The cabin's own engine hum, and the engine as heard outside.
        empty("InteriorSounds", active=False, components=[
            {"type": "AudioSource", "clip": "engine_cabin", "loop": True, "playOnAwake": False}]),
        empty("ExteriorSounds", active=False, components=[
            {"type": "AudioSource", "clip": "engine_drive", "loop": True, "playOnAwake": False}]),
    ])


def exterior_views(length):
    z = 6.0 * length
    orbit_pos = (-8.0, 4.5, -9.0 * length)
    # The player turns the orbit view round the bus by dragging.
    orbit = [camera(55), {"type": "SmoothCameraOrbitCopy", "target": "."}]
    return [
        # Over the front bumper, looking down the road.
        with_rotation(empty("FrontCamera", (0, 1.35, z + 0.2), active=False, components=[camera(70)]), [3, 0, 0]),
        with_rotation(empty("OrbitCamera", orbit_pos, active=False, components=orbit), look_at(orbit_pos, (0, 1.5, 0))),
        # What the dashboard screen shows while reversing.
        with_rotation(empty("RearViewCamera", (0, 2.9, -z - 0.1), active=False, components=[
            camera(70, far=150, targetTexture=REAR_VIEW)]), [12, 180, 0]),
    ]


def rig(length):
    return {"type": "Camera_Manager", "player_Cameras": [None] + CAMERA_PATHS,
            "rawImage": INTERIOR_DETAILS + "/DashboardScreen", "minimap": MINIMAP, "backView": REAR_VIEW,
            "backViewCamera": "RearViewCamera", "playerIcon": INTERIOR_DETAILS + "/ScreenMarker",
            "DriverSeat": "Cabin/DriverSeat", "dummyrotation": "Cabin/SeatDummy", "Autoset": True,
            "buseBody": ["Model/Body", "Model/DoorFront", "Model/DoorMiddle"],
            "BusParts": ["Model/Interior", "Model/WheelFL", "Model/WheelFR", "Model/WheelRL", "Model/WheelRR", "Cabin"],
            "viper": "Wiper", "startcam": "StartCam", "confeti": "Confetti", "navPoint": "NavPoint",
            "RainPartical_": "Cabin/RainPartical", "snowParticals": "Cabin/SnowPartical", "difference": 0.02}


CAR_ZONE_LAYER = 12  # meets only the scripted cars' layer (game/traffic/scripted_vehicle.h)
CAR_ZONE_WIDTH = 12.0  # metres: a car crossing ahead waits before it reaches the bus's lane
CAR_ZONE_AHEAD = 26.0  # metres from the bus's middle
CAR_ZONE_BEHIND = 16.0


def car_zone(length):
    """The zone round the bus, reaching far ahead, in which scripted cars wait for it."""
    ahead, behind = CAR_ZONE_AHEAD * length, CAR_ZONE_BEHIND * length
    return dict(empty("PlayerCarTraffic", tag="PlayerTrafic", components=[
        {"type": "PlayerCarTraffic"},
        {"type": "BoxCollider", "isTrigger": True, "size": [CAR_ZONE_WIDTH, 4, round(ahead + behind, 2)],
         "center": [0, 2, round((ahead - behind) / 2, 2)]}]), layer=CAR_ZONE_LAYER)


def indicators(length):
    """The indicator lamps, front, side and back on each side (the doors are on the right, +x), lit
    by the BusIndicators component, and the ticking it plays while they blink."""
    z = 6.0 * length
    lamps = []
    for side, x in (("Left", -1), ("Right", 1)):
        lamps += [
            mesh(side + "Front", "Cube", (1.18 * x, 0.85, z + 0.04), materials=["IndicatorLamp"], scale=[0.16, 0.16, 0.04],
                 active=False),
            mesh(side + "Side", "Cube", (1.28 * x, 0.95, z - 1.6), materials=["IndicatorLamp"], scale=[0.03, 0.08, 0.2],
                 active=False),
            mesh(side + "Back", "Cube", (1.0 * x, 1.38, -z - 0.04), materials=["IndicatorLamp"], scale=[0.3, 0.16, 0.04],
                 active=False),
        ]
    tick = empty("IndicatorTick", components=[
        {"type": "AudioSource", "clip": "indicator", "loop": True, "playOnAwake": False, "volume": 0.5}])
    component = {"type": "BusIndicators", "tick": "Indicators/IndicatorTick",
                 "leftLamps": ["Indicators/Left" + p for p in ("Front", "Side", "Back")],
                 "rightLamps": ["Indicators/Right" + p for p in ("Front", "Side", "Back")]}
    return empty("Indicators", children=lamps + [tick]), component


def bus_template(index):
    b = BUSES[index]
    paint, trim = "BusPaint%d" % index, "BusTrim%d" % index
    z = 6.0 * b["length"]
    lamps, lamp_switch = indicators(b["length"])
    children = [
        # The first child is the explosion shown when the time bomb of the last city level goes off.
        mesh("BombBlast", "Sphere", (0, 2, 0), materials=["Blast"], scale=[6, 6, 6], active=False),
        empty("Model", children=bus_body(paint, trim, b["length"])),
        cabin(b["length"]),
        *exterior_views(b["length"]),
        wiper(z),
        lamps,
        race.confetti(),
        flares.bus_light_glares(b["length"]),
        # Kept on the navigation mesh under the bus: where the GPS line and the preview start.
        empty("NavPoint", (0, 0.5, z + 1.0), components=[{"type": "CloseTo_target"}]),
        # Spans 0.4 m to 3.4 m above the road: clear of the road surface, whose triangles it would
        # otherwise be tested against every physics step, yet inside every zone and pick-up.
        empty("PassengerTrigger", components=[
            {"type": "PassengerTrigger"},
            {"type": "BoxCollider", "isTrigger": True, "size": [2.8, 3.0, 12.4 * b["length"]], "center": [0, 1.9, 0]},
        ]),
        car_zone(b["length"]),
        # The race intro: shown by the rig in the race mode, it counts down and releases the race.
        race.start_flight(look_at, camera),
    ]
    return {
        "name": b["name"], "tag": "Player",
        "components": [
            {"type": "Rigidbody", "mass": b["mass"]},
            {"type": "BoxCollider", "size": [2.6, 2.6, 12.2 * b["length"]], "center": [0, 1.95, 0]},
            vehicle(b),
            WHEEL_VISUALS,
            rig(b["length"]),
            {"type": "BusQualitySetting", "Interiorobject": [INTERIOR_DETAILS]},
            {"type": "CabinSoundSwitch", "interiorSounds": "Cabin/InteriorSounds", "exteriorSounds": "Cabin/ExteriorSounds"},
            {"type": "BusEngineSound", "interior": "Cabin/InteriorSounds", "exterior": "Cabin/ExteriorSounds"},
            {"type": "TicketSystem"},  # pays the fare of each fare zone the bus enters
            {"type": "Respawner"},  # beside the body's collider, which drives through the respawn zones
            lamp_switch,
            *effects.bus_components(),
        ],
        "children": children,
    }


def explosion_view(main_camera):
    """The scene's chase camera with what the bus's explosion needs: the explosion camera, which
    frames the bus from farther back while the chase camera stops drawing, and the explosion sound."""
    main_camera.setdefault("components", []).append({"type": "CinematicCam", "Explosioncam": "./ExplosionCam"})
    main_camera.setdefault("children", []).extend([
        with_rotation(empty("ExplosionCam", (0, 6, -14), active=False, components=[camera(60)]), [12, 0, 0]),
        empty("ExplosionSound", components=[{"type": "AudioSource", "clip": "explosion", "playOnAwake": False}]),
    ])
    return main_camera


# The gameplay controller's fields that point at the explosion's parts of the chase camera.
CONTROLLER_FIELDS = {"ExplosionSound": "/Main Camera/ExplosionSound"}


def opponent(name, paint, trim, active=False):
    return {
        "name": name, "tag": "AI", "active": active,
        "components": [
            {"type": "Rigidbody", "mass": 12000},
            {"type": "BoxCollider", "size": [2.6, 2.6, 12.2], "center": [0, 1.95, 0]},
            # The opponent's own gearing (a 112 km/h bus); the race sets its pace.
            dict(vehicle(dict(BUSES[3], top=112)), playerControlled=False),
            # Follows the race's path once the race sets it up; race pace on the motorway.
            {"type": "VehicleAIDriver", "enabled": False, "speedLimit": 115, "lookAhead": 14,
             "lateralAcceleration": 2.5, "keepDistance": 10},
            *race.opponent_parts(),
        ],
        "children": [empty("Model", children=bus_body(paint, trim, 1.0))],
    }
