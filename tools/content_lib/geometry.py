"""Road networks as the generator sees them: nodes, edges with their lanes, and points on routes."""

import math


class Network:
    def __init__(self, terrain_height=None):
        self.nodes = {}  # id -> (x, z)
        self.edges = {}  # frozenset(a, b) -> dict(lanes, laneWidth, kind, ...)
        self.edge_list = []
        self.on_terrain = terrain_height is not None
        self.height = terrain_height or (lambda x, z: 0.0)

    def node(self, nid, x, z):
        assert nid not in self.nodes, nid
        self.nodes[nid] = (float(x), float(z))

    def edge(self, a, b, lanes=1, kind="street", speed=None, lane_width=3.5, pavement=None):
        assert a in self.nodes and b in self.nodes, (a, b)
        key = frozenset((a, b))
        assert key not in self.edges, (a, b)
        e = {"from": a, "to": b, "lanes": lanes, "laneWidth": lane_width, "kind": kind}
        if speed is not None:
            e["speedLimit"] = speed
        if pavement is not None:
            e["pavement"] = pavement
        self.edges[key] = e
        self.edge_list.append(e)

    def split(self, a, b, nid):
        """Replaces the road a-b by a-nid and nid-b with the same settings; nid lies on it."""
        old = self.edges.pop(frozenset((a, b)))
        first, second = dict(old, to=nid), dict(old)
        second["from"] = nid
        self.edges[frozenset((old["from"], nid))] = first
        self.edges[frozenset((nid, old["to"]))] = second
        at = self.edge_list.index(old)
        self.edge_list[at:at + 1] = [first, second]

    def polyline(self, prefix, points, **edge_settings):
        """Nodes prefix0, prefix1, ... along the points, each joined to the next."""
        ids = []
        for i, (x, z) in enumerate(points):
            nid = "%s%d" % (prefix, i)
            self.node(nid, x, z)
            if ids:
                self.edge(ids[-1], nid, **edge_settings)
            ids.append(nid)
        return ids

    def lanes_of(self, a, b):
        e = self.edges.get(frozenset((a, b)))
        if e is None:
            raise ValueError("no road between %s and %s" % (a, b))
        return e["lanes"], e["laneWidth"]

    def pos(self, nid):
        return self.nodes[nid]

    def to_json(self, with_heights=False):
        nodes = []
        for nid, (x, z) in self.nodes.items():
            nodes.append([nid, r2(x), r2(z)])
        edges = []
        for e in self.edge_list:
            if e["lanes"] == 1 and e["kind"] == "street" and len(e) == 5 and e["laneWidth"] == 3.5:
                edges.append([e["from"], e["to"]])
            else:
                d = {k: v for k, v in e.items() if not (k == "laneWidth" and v == 3.5)}
                edges.append(d)
        return {"nodes": nodes, "edges": edges}


# Tracks on terrain follow the ground this much above it.
TRACK_LIFT = 0.05


def r2(v):
    return round(float(v), 2)


def yaw_of(dx, dz):
    return math.degrees(math.atan2(dx, dz))


class Route:
    """A drive along a chain of connected nodes; places things on the kerb lane or beside it."""

    def __init__(self, net, chain):
        self.net = net
        self.chain = chain
        for a, b in zip(chain, chain[1:]):
            net.lanes_of(a, b)  # raises when two neighbours are not joined

    def legs(self):
        return len(self.chain) - 1

    def leg_length(self, leg):
        (ax, az), (bx, bz) = self.net.pos(self.chain[leg]), self.net.pos(self.chain[leg + 1])
        return math.hypot(bx - ax, bz - az)

    def length(self):
        return sum(self.leg_length(i) for i in range(self.legs()))

    def frame(self, leg, t, across=None, lane="kerb"):
        """Position, yaw and the lane data at fraction t of a leg. `across` metres to the right of the
        road's centre line; by default the centre of the kerb lane (or of the inner lane). "carriageway"
        is the width of one direction's lanes: the kerb stands that far right of the centre line."""
        a, b = self.chain[leg], self.chain[leg + 1]
        (ax, az), (bx, bz) = self.net.pos(a), self.net.pos(b)
        dx, dz = bx - ax, bz - az
        length = math.hypot(dx, dz)
        fx, fz = dx / length, dz / length
        rx, rz = fz, -fx  # to the right of the travel direction
        lanes, width = self.net.lanes_of(a, b)
        if across is None:
            k = lanes - 1 if lane == "kerb" else 0
            across = width * (k + 0.5)
        x = ax + dx * t + rx * across
        z = az + dz * t + rz * across
        y = self.net.height(x, z)
        return {"x": x, "y": y, "z": z, "yaw": yaw_of(fx, fz), "lanes": lanes, "width": width,
                "carriageway": lanes * width, "across": across, "length": length}

    def surface(self, leg, t, across=None, lane="kerb"):
        """The height a wheel meets at fraction t of a leg: tracks on terrain lie just above the ground."""
        y = self.frame(leg, t, across, lane)["y"]
        return y + TRACK_LIFT if self.net.on_terrain else y

    def at_distance(self, distance, across=None, lane="kerb"):
        """The frame `distance` metres from the start of the route."""
        for leg in range(self.legs()):
            length = self.leg_length(leg)
            if distance <= length or leg == self.legs() - 1:
                return self.frame(leg, min(1.0, max(0.0, distance / length)), across, lane)
            distance -= length
        raise ValueError("empty route")

    def leg_start_distance(self, leg):
        return sum(self.leg_length(i) for i in range(leg))


def crossing(p, q, a, b):
    """Where the segments p-q and a-b cross (x, z), or None."""
    d1x, d1z, d2x, d2z = q[0] - p[0], q[1] - p[1], b[0] - a[0], b[1] - a[1]
    den = d1x * d2z - d1z * d2x
    if abs(den) < 1e-9:
        return None
    t = ((a[0] - p[0]) * d2z - (a[1] - p[1]) * d2x) / den
    u = ((a[0] - p[0]) * d1z - (a[1] - p[1]) * d1x) / den
    if not (0 < t < 1 and 0 < u < 1):
        return None
    return (p[0] + d1x * t, p[1] + d1z * t)

