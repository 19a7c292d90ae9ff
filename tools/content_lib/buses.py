"""The six buses of the garage, as templates "player/<n>Bus", and the two race opponents."""

from .objects import empty, mesh

# name: the bus's own name; paint and trim: its look; length: body scale along its length;
# top: top speed (km/h) before a level sets its own; mass: kg; force: engine force at the wheels (N)
# at full throttle; brakes: brake force (N); steer: front wheel lock at a standstill (degrees).
BUSES = [
    {"name": "CityRunner", "paint": "#D8342C", "trim": "#2A2D33", "length": 1.0, "top": 100, "mass": 11000, "force": 24000, "brakes": 85000, "steer": 40},
    {"name": "MetroGlide", "paint": "#2C6BD8", "trim": "#E6E8EC", "length": 1.0, "top": 105, "mass": 11500, "force": 26000, "brakes": 90000, "steer": 39},
    {"name": "GreenLine", "paint": "#2E9E58", "trim": "#F2D14B", "length": 1.05, "top": 108, "mass": 12000, "force": 27000, "brakes": 92000, "steer": 38},
    {"name": "SunsetCoach", "paint": "#F08A24", "trim": "#3A2A20", "length": 1.12, "top": 112, "mass": 13000, "force": 30000, "brakes": 98000, "steer": 36},
    {"name": "NightExpress", "paint": "#2B2F45", "trim": "#C9A227", "length": 1.1, "top": 118, "mass": 12500, "force": 32000, "brakes": 100000, "steer": 37},
    {"name": "AlpineTourer", "paint": "#F4F4F0", "trim": "#B0262C", "length": 1.15, "top": 120, "mass": 13500, "force": 34000, "brakes": 105000, "steer": 35},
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
    mats = {}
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


def bus_template(index):
    b = BUSES[index]
    paint, trim = "BusPaint%d" % index, "BusTrim%d" % index
    z = 6.0 * b["length"]
    children = [
        # The first child is the explosion shown when the time bomb of the last city level goes off.
        mesh("BombBlast", "Sphere", (0, 2, 0), materials=["Blast"], scale=[6, 6, 6], active=False),
        empty("Model", children=bus_body(paint, trim, b["length"])),
        empty("Cabin", (-0.7, 0, z - 1.8), children=[
            empty("DriverSeat", (0, 2.1, 0), children=[
                empty("DriverCamera", components=[{"type": "Camera", "fieldOfView": 65, "nearClipPlane": 0.1,
                                                   "farClipPlane": 500, "enabled": False}]),
                mesh("SteeringWheel", "Bus/SteeringWheel", (0, -0.5, 0.6), scale=[1, 1, 1]),
            ]),
            empty("SeatDummy", (0, 2.1, 0)),
        ]),
        empty("Wiper", (0, 2.3, z + 0.02), components=[{"type": "Animator"}]),
        empty("Confetti", (0, 4, 0), active=False),
        empty("NavPoint", (0, 0.5, z + 1.0)),
        # Spans 0.4 m to 3.4 m above the road: clear of the road surface, whose triangles it would
        # otherwise be tested against every physics step, yet inside every zone and pick-up.
        empty("PassengerTrigger", components=[
            {"type": "PassengerTrigger"},
            {"type": "BoxCollider", "isTrigger": True, "size": [2.8, 3.0, 12.4 * b["length"]], "center": [0, 1.9, 0]},
        ]),
        empty("Respawner", components=[{"type": "Respawner"}]),
        # The race intro: shown by the rig in the race mode, it counts down and releases the race.
        empty("StartCam", (0, 6, -18), active=False, components=[{"type": "StartingCamAnimationHandler"}]),
    ]
    return {
        "name": b["name"], "tag": "Player",
        "components": [
            {"type": "Rigidbody", "mass": b["mass"]},
            {"type": "BoxCollider", "size": [2.6, 2.6, 12.2 * b["length"]], "center": [0, 1.95, 0]},
            vehicle(b),
            WHEEL_VISUALS,
            {"type": "Camera_Manager", "DriverSeat": "Cabin/DriverSeat", "dummyrotation": "Cabin/SeatDummy",
             "viper": "Wiper", "confeti": "Confetti", "navPoint": "NavPoint", "startcam": "StartCam", "difference": 0.02, "Autoset": True},
            {"type": "TicketSystem"},  # pays the fare of each fare zone the bus enters
        ],
        "children": children,
    }


def opponent(name, paint, trim, active=False):
    return {
        "name": name, "tag": "AI", "active": active,
        "components": [
            {"type": "Rigidbody", "mass": 12000},
            {"type": "BoxCollider", "size": [2.6, 2.6, 12.2], "center": [0, 1.95, 0]},
            dict(vehicle(BUSES[3]), playerControlled=False),
            # Follows the race's path once the race sets it up; race pace on the motorway.
            {"type": "VehicleAIDriver", "enabled": False, "speedLimit": 115, "lookAhead": 14,
             "lateralAcceleration": 2.5},
        ],
        "children": [empty("Model", children=bus_body(paint, trim, 1.0))],
    }
