"""The six buses of the garage, as templates "player/<n>Bus", and the two race opponents."""

from .objects import empty, mesh

# name: the bus's own name; paint and trim: its look; length: body scale along its length;
# top: top speed (km/h) before a level sets its own; accel / brake: km/h gained or lost per second.
BUSES = [
    {"name": "CityRunner", "paint": "#D8342C", "trim": "#2A2D33", "length": 1.0, "top": 100, "accel": 14, "brake": 38},
    {"name": "MetroGlide", "paint": "#2C6BD8", "trim": "#E6E8EC", "length": 1.0, "top": 105, "accel": 15, "brake": 40},
    {"name": "GreenLine", "paint": "#2E9E58", "trim": "#F2D14B", "length": 1.05, "top": 108, "accel": 15, "brake": 40},
    {"name": "SunsetCoach", "paint": "#F08A24", "trim": "#3A2A20", "length": 1.12, "top": 112, "accel": 16, "brake": 42},
    {"name": "NightExpress", "paint": "#2B2F45", "trim": "#C9A227", "length": 1.1, "top": 118, "accel": 18, "brake": 44},
    {"name": "AlpineTourer", "paint": "#F4F4F0", "trim": "#B0262C", "length": 1.15, "top": 120, "accel": 17, "brake": 45},
]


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
        empty("PassengerTrigger", components=[
            {"type": "PassengerTrigger"},
            {"type": "BoxCollider", "isTrigger": True, "size": [2.8, 3.4, 12.4 * b["length"]], "center": [0, 1.7, 0]},
        ]),
        empty("Respawner", components=[{"type": "Respawner"}]),
    ]
    return {
        "name": b["name"], "tag": "Player",
        "components": [
            {"type": "Rigidbody", "mass": 12000, "isKinematic": True},
            {"type": "BoxCollider", "size": [2.6, 3.3, 12.2 * b["length"]], "center": [0, 1.65, 0]},
            # The driving model until the engine's vehicle controller takes its place: bus tuning.
            {"type": "VehicleStandIn", "TopSpeed": b["top"], "maxSpeed": b["top"], "acceleration": b["accel"],
             "deceleration": b["brake"]},
            {"type": "Camera_Manager", "DriverSeat": "Cabin/DriverSeat", "dummyrotation": "Cabin/SeatDummy",
             "viper": "Wiper", "confeti": "Confetti", "navPoint": "NavPoint", "difference": 0.02, "Autoset": True},
        ],
        "children": children,
    }


def opponent(name, paint, trim, active=False):
    return {
        "name": name, "tag": "AI", "active": active,
        "components": [
            {"type": "Rigidbody", "mass": 12000, "isKinematic": True},
            {"type": "BoxCollider", "size": [2.6, 3.3, 12.2], "center": [0, 1.65, 0]},
            {"type": "VehicleStandIn", "TopSpeed": 110, "maxSpeed": 110, "acceleration": 16, "deceleration": 40},
        ],
        "children": [empty("Model", children=bus_body(paint, trim, 1.0))],
    }
