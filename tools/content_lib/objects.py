"""Small builders for scene objects: meshes, zones, and things placed on a route."""


def r(v):
    return round(float(v), 2)


def mesh(name, model, pos=(0, 0, 0), yaw=0.0, materials=None, scale=None, active=True, extra=(), children=(),
         tag=None):
    comp = {"type": "MeshRenderer", "mesh": model}
    if materials:
        comp["materials"] = list(materials)
    return empty(name, pos, yaw, children, [comp] + list(extra), tag, active, scale)


def empty(name, pos=(0, 0, 0), yaw=0.0, children=(), components=(), tag=None, active=True, scale=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    o["position"] = [r(pos[0]), r(pos[1]), r(pos[2])]
    if yaw:
        o["rotation"] = [0, r(yaw), 0]
    if scale:
        o["scale"] = list(scale)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def trigger(size, center=(0, 0, 0)):
    return {"type": "BoxCollider", "isTrigger": True, "size": [r(s) for s in size],
            "center": [r(c) for c in center]}


def sphere_trigger(radius, center=(0, 0.8, 0)):
    return {"type": "SphereCollider", "isTrigger": True, "radius": radius, "center": list(center)}


def at(frame, dy=0.0):
    return (frame["x"], frame["y"] + dy, frame["z"])
