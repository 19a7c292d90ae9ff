"""The three gameplay worlds: a city street grid, a highway with ramps and towns, and dirt tracks
over rolling terrain. Each returns (network, world description, props)."""

import math
import random

from .geometry import Network, crossing
from .objects import mesh, r

# ---------------------------------------------------------------------------------------------
# City: a 6 x 5 street grid around Central Avenue, with a park, a town-hall plaza, a business
# district of towers, the market, the harbour warehouses and the central station east of the grid.
# The Quay Road runs from the harbour south of the grid, past the docks, up to the central station.

CITY_COLUMNS, CITY_ROWS = 6, 5
CITY_DX, CITY_DZ = 140, 120
CITY_X0, CITY_Z0 = -350, -240
AVENUE_ROW = 2

# The street names that mission texts use, by grid row and by grid column.
ROW_STREETS = ["Harbour Road", "Elm Street", "Central Avenue", "Oak Street", "Hill Road"]
COLUMN_STREETS = ["West Lane", "Mill Street", "Park Lane", "Church Street", "Bank Street", "East Lane"]


def street_name(a, b):
    """The name of the city street between two grid nodes, or None for a road without one."""
    ends = []
    for nid in (a, b):
        if not (nid.startswith("r") and "c" in nid):
            return None
        row, col = nid[1:].split("c")
        if not (row.isdigit() and col.isdigit()):
            return None
        ends.append((int(row), int(col)))
    (r0, c0), (r1, c1) = ends
    if r0 == r1:
        return ROW_STREETS[r0]
    return COLUMN_STREETS[c0] if c0 == c1 else None


def city_node(row, col):
    return "r%dc%d" % (row, col)


def city_network():
    net = Network()
    for row in range(CITY_ROWS):
        for col in range(CITY_COLUMNS):
            net.node(city_node(row, col), CITY_X0 + CITY_DX * col, CITY_Z0 + CITY_DZ * row)
    net.node("station", 500, 0)
    net.node("stadium", -70, 390)
    net.node("harbour", -480, -330)
    for row in range(CITY_ROWS):
        for col in range(CITY_COLUMNS):
            if col + 1 < CITY_COLUMNS:
                if row == AVENUE_ROW:
                    net.edge(city_node(row, col), city_node(row, col + 1), lanes=2, speed=60)
                else:
                    net.edge(city_node(row, col), city_node(row, col + 1))
            if row + 1 < CITY_ROWS:
                net.edge(city_node(row, col), city_node(row + 1, col))
    net.edge(city_node(AVENUE_ROW, CITY_COLUMNS - 1), "station", lanes=2, speed=50)
    net.edge(city_node(CITY_ROWS - 1, 2), "stadium")
    net.edge(city_node(0, 0), "harbour")
    # Much longer than the streets between its ends, so no drive across the grid strays onto it.
    quay = ["harbour"] + ["quay%d" % (i + 1) for i in range(len(QUAY_POINTS))] + ["station"]
    for nid, (x, z) in zip(quay[1:-1], QUAY_POINTS):
        net.node(nid, x, z)
    for a, b in zip(quay, quay[1:]):
        net.edge(a, b, speed=60)
    return net


# The Quay Road's bends, from the harbour to the central station.
QUAY_POINTS = [(-450, -560), (-100, -600), (250, -600), (560, -450)]


# District of each grid cell (row, column of its lower-left node): building fill or a landmark.
def city_district(row, col):
    if (row, col) == (2, 1):
        return "park"
    if (row, col) == (2, 3):
        return "plaza"
    if col >= 3 and row <= 1:
        return "towers"
    if row == 0:
        return "harbour"
    if (row, col) == (1, 1):
        return "market"
    return "homes"


def city_world():
    net = city_network()
    blocks = []
    props = []
    for row in range(CITY_ROWS - 1):
        for col in range(CITY_COLUMNS - 1):
            x0, z0 = CITY_X0 + CITY_DX * col, CITY_Z0 + CITY_DZ * row
            x1, z1 = x0 + CITY_DX, z0 + CITY_DZ
            inset_low = 9.5 if row == AVENUE_ROW else 6.0
            inset_high = 9.5 if row + 1 == AVENUE_ROW else 6.0
            bx0, bx1, bz0, bz1 = x0 + 6, x1 - 6, z0 + inset_low, z1 - inset_high
            district = city_district(row, col)
            block = {"rect": [r(bx0), r(bz0), r(bx1), r(bz1)]}
            if district == "park":
                block["walkable"] = True
                props += park_trees(bx0, bz0, bx1, bz1)
            elif district == "plaza":
                cx, cz = (bx0 + bx1) / 2, (bz0 + bz1) / 2
                block["walkable"] = True
                block["buildings"] = [{"rect": [r(cx - 22), r(cz - 8), r(cx + 22), r(cz + 30)], "height": 26,
                                       "material": 3}]
                props.append(mesh("TownHallClock", "Lamppost", (cx, 0.15, cz - 20), scale=[2, 3, 2]))
            elif district == "towers":
                block["fill"] = {"lot": 32, "height": [34, 72], "gap": 6}
            elif district == "harbour":
                block["fill"] = {"lot": 40, "height": [7, 11], "depth": 30, "gap": 4}
            elif district == "market":
                block["fill"] = {"lot": 14, "height": [6, 10], "gap": 1}
            else:
                block["fill"] = {"lot": 18, "height": [9, 22]}
            blocks.append(block)
    # Central station: a long hall at the end of the avenue; the stadium north of Hill Road.
    blocks.append({"rect": [520, -60, 600, 60], "buildings": [{"rect": [530, -50, 590, 50], "height": 18,
                                                                "material": 4}]})
    blocks.append({"rect": [-150, 410, 10, 520], "buildings": [{"rect": [-130, 420, -10, 510], "height": 14,
                                                                 "material": 5}]})
    # The docks' warehouses between Harbour Road and the Quay Road.
    blocks.append({"rect": [-300, -570, 300, -270], "fill": {"lot": 40, "height": [7, 11], "depth": 30, "gap": 4}})
    props += avenue_lamps()
    world = {"seed": 11, "roads": net.to_json(), "blocks": blocks}
    return net, world, props


def park_trees(x0, z0, x1, z1):
    rnd = random.Random(7)
    trees = []
    for i in range(18):
        x = rnd.uniform(x0 + 6, x1 - 6)
        z = rnd.uniform(z0 + 6, z1 - 6)
        trees.append(mesh("ParkTree%02d" % (i + 1), "Tree" if i % 3 else "Tree/Pine", (x, 0.15, z),
                          rnd.uniform(0, 360)))
    trees.append(mesh("ParkBench1", "Bench", ((x0 + x1) / 2, 0.15, (z0 + z1) / 2)))
    return trees


def avenue_lamps():
    lamps = []
    z_side = 9.0
    for i, x in enumerate(range(-330, 340, 70)):
        lamps.append(mesh("AvenueLamp%02dN" % (i + 1), "Lamppost", (x, 0.15, z_side), 180))
        lamps.append(mesh("AvenueLamp%02dS" % (i + 1), "Lamppost", (x + 35, 0.15, -z_side)))
    return lamps


# ---------------------------------------------------------------------------------------------
# Highway: the motorway runs 3.6 km west to east in long curves; a service road runs beside it
# with ramps at four interchanges; a northern spur climbs to Lakeside; small towns at the ends; the
# Coast Road loops south from the motorway to the port of Saltmere and back.

def motorway_points():
    return [(x, 70 * math.sin(x / 520.0)) for x in range(-1800, 1801, 150)]


def highway_world():
    net = Network()
    m = net.polyline("M", motorway_points(), lanes=2, kind="highway", speed=110)
    service = [(x, 170 + 70 * math.sin(x / 520.0)) for x in range(-1800, 1801, 300)]
    s = net.polyline("S", service, lanes=1, kind="street", speed=60)
    # Ramps from the motorway to the service road at four interchanges.
    for mi, si in [(3, 2), (9, 5), (15, 8), (21, 11)]:
        net.edge(m[mi], s[si], lanes=1, kind="highway", speed=70)
    # The northern spur from the middle of the motorway to Lakeside. It crosses the service road at
    # grade: its first node is moved to the crossing, where both roads meet at a junction.
    spur = [(0 + 160 * math.sin(k / 3.0), 150 * k) for k in range(1, 12)]
    over = [(i, crossing(service[i], service[i + 1], spur[0], spur[1])) for i in range(len(service) - 1)]
    at, spur[0] = next((i, p) for i, p in over if p)
    n = net.polyline("N", spur, lanes=2, kind="highway", speed=110)
    net.split(s[at], s[at + 1], n[0])
    net.edge(m[12], n[0], lanes=2, kind="highway", speed=90)
    # The Coast Road: a country road that leaves the motorway a quarter of the way along, runs south
    # to the coast and along it, and climbs back to the motorway three quarters of the way along. It
    # is much longer than the motorway between its ends, so no route between them strays onto it.
    coast = net.polyline("C", COAST_POINTS, lanes=1, kind="highway", speed=80)
    net.edge(m[6], coast[0], lanes=1, kind="highway", speed=80)
    net.edge(coast[-1], m[18], lanes=1, kind="highway", speed=80)
    # West town, east town and the port: short street grids joined to the motorway's ends and to the
    # middle of the Coast Road.
    towns = []
    for prefix, x0, z0, hub, link in [("W", -2060, -100, m[0], (1, 2)), ("E", 1860, -100, m[-1], (1, 0)),
                                      ("P", -100, -1080, coast[len(coast) // 2], (2, 1))]:
        ids = {}
        for row in range(3):
            for col in range(3):
                nid = "%s%d%d" % (prefix, row, col)
                net.node(nid, x0 + 100 * col, z0 + 100 * row)
                ids[(row, col)] = nid
        for row in range(3):
            for col in range(3):
                if col < 2:
                    net.edge(ids[(row, col)], ids[(row, col + 1)])
                if row < 2:
                    net.edge(ids[(row, col)], ids[(row + 1, col)])
        net.edge(hub, ids[link], lanes=1, kind="street", speed=50)
        for row in range(2):
            for col in range(2):
                bx, bz = x0 + 100 * col + 6, z0 + 100 * row + 6
                towns.append({"rect": [bx, bz, bx + 88, bz + 88], "fill": {"lot": 20, "height": [8, 18]}})
    # Lakeside at the top of the spur.
    top = net.pos(n[-1])
    net.node("L0", top[0] - 100, top[1] + 80)
    net.node("L1", top[0] + 100, top[1] + 80)
    net.edge(n[-1], "L0")
    net.edge(n[-1], "L1")
    net.edge("L0", "L1")
    towns.append({"rect": [r(top[0] - 90), r(top[1] + 92), r(top[0] + 90), r(top[1] + 170)],
                  "fill": {"lot": 22, "height": [7, 14]}})
    props = roadside_trees(motorway_points(), 30, 13)
    world = {"seed": 23, "roads": net.to_json(), "blocks": towns}
    return net, world, props


# The Coast Road from its motorway junction west of the middle round to the one east of it.
COAST_POINTS = [(-900, -250), (-850, -450), (-700, -620), (-480, -720), (-240, -760), (0, -770), (240, -760),
                (480, -720), (700, -620), (850, -450), (900, -250)]


def roadside_trees(points, offset, seed):
    rnd = random.Random(seed)
    trees = []
    for i, (x, z) in enumerate(points[1:-1:2]):
        side = 1 if i % 2 else -1
        trees.append(mesh("Tree%02d" % (i + 1), "Tree/Pine" if i % 3 else "Tree",
                          (x + rnd.uniform(-20, 20), 0, z + side * (offset + rnd.uniform(0, 25))), rnd.uniform(0, 360)))
    return trees


# ---------------------------------------------------------------------------------------------
# Off-road: rolling hills; a ring track around the valley, tracks across it, and branches to the
# quarry, the farm, the lookout and the village.

OFFROAD_TERRAIN = {"origin": [-600, -600], "cellSize": 20, "cells": [60, 60], "base": 0,
                   "hills": {"amplitude": 9, "wavelength": 460, "seed": 5}}


_TERRAIN = None


def _terrain():
    global _TERRAIN
    if _TERRAIN is None:
        _TERRAIN = HillTerrain(OFFROAD_TERRAIN)
    return _TERRAIN


class HillTerrain:
    """Mirror of the engine's seeded sine hills, so props and starts sit on the ground. The engine
    reads mt19937 floats; rather than mirror its generator, the generator writes the heights itself."""

    def __init__(self, spec):
        self.ox, self.oz = spec["origin"]
        self.cell = spec["cellSize"]
        self.cols, self.rows = spec["cells"]
        rnd = random.Random(spec["hills"]["seed"])
        amp, wave = spec["hills"]["amplitude"], spec["hills"]["wavelength"]
        waves = []
        for i in range(4):
            a = rnd.uniform(0, 2 * math.pi)
            waves.append((math.cos(a), math.sin(a), rnd.uniform(0, 2 * math.pi), 1.0 + i))
        self.samples = []
        for row in range(self.rows + 1):
            line = []
            for col in range(self.cols + 1):
                px, pz = self.ox + col * self.cell, self.oz + row * self.cell
                h = sum(math.sin((px * dx + pz * dz) * 2 * math.pi * sc / wave + ph) / sc for dx, dz, ph, sc in waves)
                # A flatter valley floor in the middle where the village stands.
                flat = min(1.0, math.hypot(px, pz) / 250.0)
                line.append(round(amp * 0.5 * h * flat, 2))
            self.samples.append(line)

    def height(self, x, z):
        u = min(max((x - self.ox) / self.cell, 0), self.cols)
        v = min(max((z - self.oz) / self.cell, 0), self.rows)
        c, rr = min(int(u), self.cols - 1), min(int(v), self.rows - 1)
        fu, fv = u - c, v - rr
        s = self.samples
        h00, h10, h01, h11 = s[rr][c], s[rr][c + 1], s[rr + 1][c], s[rr + 1][c + 1]
        return (h00 * (1 - fu) + h10 * fu) * (1 - fv) + (h01 * (1 - fu) + h11 * fu) * fv

    def to_json(self):
        flat = [h for line in self.samples for h in line]
        return {"origin": [self.ox, self.oz], "cellSize": self.cell, "cells": [self.cols, self.rows],
                "heights": flat}


def offroad_world():
    terrain = _terrain()
    net = Network(terrain.height)
    ring = [(420 * math.cos(a) + 30 * math.sin(3 * a), 380 * math.sin(a) + 25 * math.cos(2 * a))
            for a in [2 * math.pi * k / 48 for k in range(48)]]
    ids = net.polyline("R", ring, lanes=1, kind="dirt", speed=40, lane_width=3.2)
    net.edge(ids[-1], ids[0], lanes=1, kind="dirt", speed=40, lane_width=3.2)
    # Cross track west-east through the village, and north-south.
    cross = [(x, 20 * math.sin(x / 90.0)) for x in range(-360, 361, 45)]
    c = net.polyline("X", cross, lanes=1, kind="dirt", speed=40, lane_width=3.2)
    net.edge(ids[24], c[0], lanes=1, kind="dirt", lane_width=3.2)
    net.edge(c[-1], ids[0], lanes=1, kind="dirt", lane_width=3.2)
    centre = c[len(c) // 2]  # the village square, where the two cross tracks meet
    south = net.polyline("YS", [(25 * math.sin(z / 80.0), z) for z in range(-320, -39, 40)], lanes=1, kind="dirt",
                         speed=40, lane_width=3.2)
    north = net.polyline("YN", [(25 * math.sin(z / 80.0), z) for z in range(40, 321, 40)], lanes=1, kind="dirt",
                         speed=40, lane_width=3.2)
    net.edge(ids[36], south[0], lanes=1, kind="dirt", lane_width=3.2)
    net.edge(south[-1], centre, lanes=1, kind="dirt", lane_width=3.2)
    net.edge(centre, north[0], lanes=1, kind="dirt", lane_width=3.2)
    net.edge(north[-1], ids[12], lanes=1, kind="dirt", lane_width=3.2)
    # Branches to the quarry (north-east), farm (south-west) and lookout (north-west).
    for name, start, direction in [("Q", ids[6], (1, 1)), ("F", ids[30], (-1, -1)), ("K", ids[18], (-1, 1))]:
        sx, sz = net.pos(start)
        pts = [(sx + direction[0] * 35 * k, sz + direction[1] * 30 * k + 10 * math.sin(k)) for k in range(1, 5)]
        b = net.polyline(name, pts, lanes=1, kind="dirt", speed=30, lane_width=3.2)
        net.edge(start, b[0], lanes=1, kind="dirt", speed=30, lane_width=3.2)
    props = []
    rnd = random.Random(3)
    for i in range(70):
        a = rnd.uniform(0, 2 * math.pi)
        d = rnd.uniform(470, 580) if i % 2 else rnd.uniform(120, 330)
        x, z = d * math.cos(a), d * math.sin(a)
        props.append(mesh("Pine%02d" % (i + 1), "Tree/Pine" if i % 4 else "Tree", (x, terrain.height(x, z), z),
                          rnd.uniform(0, 360)))
    village = []
    for i, (x, z) in enumerate([(-60, 40), (-20, 50), (30, 45), (70, 38), (-50, -45), (10, -50), (55, -42)]):
        village.append(mesh("House%d" % (i + 1), "Cube", (x, terrain.height(x, z) + 3, z), rnd.uniform(0, 30),
                            materials=["HouseWall"], scale=[10, 6, 8]))
    props += village
    world = {"seed": 31, "terrain": terrain.to_json(), "roads": net.to_json()}
    return net, world, props
