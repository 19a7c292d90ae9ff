"""Where a stop's camera stands: it frames the bus at the shelter from the door side, with the
passengers walking in or out, and nothing of the world between it and them.

All places are in the stop's own frame: x to the right of the travel direction (the kerb side),
y up, z forward, the origin on the kerb lane's centre at the stop's middle. The stop scene's bus
stands with its middle at the origin, 12 m long, its doors on its right side."""

import math

from .buses import look_at

# What the stop camera must see: both doors, the shelter's front and the queue before it, and the
# bus's far end, so that the whole bus is in the picture. The shelter's x is filled in per stop.
DOORS = [(1.3, 1.2, 5.5), (1.3, 1.2, 1.2)]
BUS_ENDS = [(-1.25, 2.8, -6.0), (-1.25, 2.8, 6.0)]
FIELD_OF_VIEW = 55.0  # vertical, degrees
ASPECT = 16.0 / 9.0
FRAME_MARGIN = 0.9  # targets stay inside this share of the half field of view
SIGHT_STEP = 0.5  # metres between the samples of a line of sight
GROUND_CLEARANCE = 0.3  # a line of sight must stay this far above the terrain


def candidates(pavement_x):
    """Camera places, best first: ahead of the bus over the pavement, looking back along its door
    side; then ahead over the road; then behind; each a little higher and further after the first."""
    places = []
    for height, ahead in ((4.0, 13.5), (5.5, 17.0), (7.5, 22.0)):
        places += [(pavement_x, height, ahead), (-1.5, height + 1.0, ahead + 2.0),
                   (pavement_x, height, -ahead + 2.0), (-1.5, height + 1.0, -ahead)]
    return places


def look_target(shelter_x):
    return (0.5 * (1.3 + shelter_x), 1.2, 1.0)


class Obstacles:
    """The world's solid parts as the generator knows them: building blocks and buildings (axis-
    aligned rectangles, as tall as a building gets), trees and houses (circles with a top), and the
    ground's height."""

    def __init__(self, world, props, height):
        self.rects = []  # (x0, z0, x1, z1, top)
        self.circles = []  # (x, z, radius, top)
        self.height = height
        for block in world.get("blocks", []):
            if block.get("fill"):
                self.rects.append(tuple(block["rect"]) + (200.0,))
            for b in block.get("buildings", []):
                self.rects.append(tuple(b["rect"]) + (float(b.get("height", 200.0)),))
        for p in props:
            model = next((c.get("mesh") for c in p.get("components", []) if c.get("type") == "MeshRenderer"), None)
            x, y, z = p["position"]
            if model in ("Tree", "Tree/Pine"):
                self.circles.append((x, z, 2.0, y + 9.0))
            elif model == "Cube":
                sx, sy, sz = p.get("scale", [1, 1, 1])
                self.circles.append((x, z, 0.5 * math.hypot(sx, sz), y + 0.5 * sy))

    def solid(self, x, y, z):
        if y < self.height(x, z) + GROUND_CLEARANCE:
            return True
        for x0, z0, x1, z1, top in self.rects:
            if x0 <= x <= x1 and z0 <= z <= z1 and y < top:
                return True
        for cx, cz, radius, top in self.circles:
            if (x - cx) ** 2 + (z - cz) ** 2 < radius * radius and y < top:
                return True
        return False

    def clear(self, a, b):
        """True when the segment from a to b passes through nothing solid."""
        n = max(1, int(math.dist(a, b) / SIGHT_STEP))
        return not any(self.solid(*(p + (q - p) * k / n for p, q in zip(a, b))) for k in range(n + 1))


class StopFrame:
    """The stop's frame in the world: its middle (x, y, z) and its yaw in degrees."""

    def __init__(self, x, y, z, yaw):
        self.x, self.y, self.z = x, y, z
        self.yaw = math.radians(yaw)

    def world(self, p):
        lx, ly, lz = p
        c, s = math.cos(self.yaw), math.sin(self.yaw)
        return (self.x + lx * c + lz * s, self.y + ly, self.z - lx * s + lz * c)


def in_frame(camera, rotation, point):
    """True when a point lies inside the camera's picture (with a margin), in front of it."""
    pitch, yaw = math.radians(rotation[0]), math.radians(rotation[1])
    d = [p - c for p, c in zip(point, camera)]
    # Into the camera's axes: turn by -yaw about y, then by -pitch about x.
    x = d[0] * math.cos(yaw) - d[2] * math.sin(yaw)
    z = d[0] * math.sin(yaw) + d[2] * math.cos(yaw)
    y = d[1] * math.cos(pitch) + z * math.sin(pitch)
    z = z * math.cos(pitch) - d[1] * math.sin(pitch)
    if z <= 0.5:
        return False
    half_v = math.tan(math.radians(FIELD_OF_VIEW / 2)) * FRAME_MARGIN
    return abs(y / z) <= half_v and abs(x / z) <= half_v * ASPECT


def targets(shelter_x):
    return DOORS + [(shelter_x, 1.2, 0.0), (shelter_x - 1.2, 1.0, -1.0)]


def stop_camera_view(frame, shelter_x, pavement_x, obstacles):
    """The first camera place (local position and rotation) that has the whole bus in its picture
    and a clear view of its doors and the shelter; a ValueError names the stop's place when none has."""
    aim = look_target(shelter_x)
    for place in candidates(pavement_x):
        rotation = look_at(place, aim)
        if not all(in_frame(place, rotation, p) for p in targets(shelter_x) + BUS_ENDS):
            continue
        eye = frame.world(place)
        if obstacles.solid(*eye):
            continue
        if all(obstacles.clear(eye, frame.world(p)) for p in targets(shelter_x)):
            return place, rotation
    raise ValueError("no place for the stop camera at x %.0f, z %.0f sees the bus and the shelter"
                     % (frame.x, frame.z))
