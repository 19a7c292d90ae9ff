"""The route on screen: the preview flight at a level's start, the GPS line on the road, the
objective's marker and the minimap's camera."""

from .hud import CANVAS
from .objects import empty, mesh
from .ui import DARK, WHITE, ACCENT, button, call, element, text

PREVIEW = "/RoutePreview"
PREVIEW_CANVAS = "/PreviewCanvas"
OBJECTIVE_TEMPLATE = "route/Objective"
WAYPOINT_TEMPLATE = "route/Waypoint"
# The GPS handler stands this high and draws its line 5 m below each path corner, so the line lies
# this little above the road.
GPS_HEIGHT = 5.15
MAP_HEIGHT = 80  # metres above the bus that the minimap's camera looks down from

ROUTE_MATERIALS = {
    "GpsLine": {"shader": "Unlit", "color": "#1E8CFF"},
    "PreviewLine": {"shader": "Unlit", "color": "#FFD02080"},
    "ObjectiveBeacon": {"shader": "Unlit", "color": "#FFD02060"},
    "ObjectivePin": {"shader": "Unlit", "color": "#FFC629"},
    "GpsTarget": {"shader": "Unlit", "color": "#FF4A3DD0"},
    "WindStreak": {"shader": "Unlit", "color": "#FFFFFF80"},
}


def templates():
    """The objective's marker and one route waypoint, by template path."""
    objective = empty("Objective", children=[
        # A tall see-through column that shows where the stop is from far along the road.
        mesh("Beacon", "Cylinder", (0, 10, 0), materials=["ObjectiveBeacon"], scale=[3, 20, 3]),
        mesh("Pin", "Arrow", (0, 22, 0), materials=["ObjectivePin"], scale=[6, 6, 6]),
    ])
    objective["children"][1]["rotation"] = [90, 0, 0]  # the arrow points down at the stop
    return {OBJECTIVE_TEMPLATE: objective, WAYPOINT_TEMPLATE: empty("Waypoint")}


def preview_objects():
    """The preview controller with its rig (first child: the camera), the curve and the skip bar."""
    wind = {"type": "ParticleSystem", "looping": True, "startLifetime": 0.5, "startSpeed": -30, "startSize": 0.05,
            "startColor": "#FFFFFFA0", "maxParticles": 80, "emission": {"enabled": True, "rateOverTime": 60},
            "shape": 2, "shapeBox": [8, 5, 1], "simulationSpace": 0}
    preview_camera = empty("PreviewCamera", (0, 12, -18), children=[
        empty("Wind", (0, 0, 12), active=False, components=[wind])], components=[
        # Above the main camera, which draws nothing behind the level description.
        {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 500, "depth": 5}])
    preview_camera["rotation"] = [28, 0, 0]
    rig = empty("Rig", children=[preview_camera], components=[
        {"type": "OverView", "camera": "./PreviewCamera", "cam": "./PreviewCamera", "range": 20,
         "rotationRadius": 10, "rotationSpeed": 16}])
    curve = empty("Curve", components=[
        {"type": "CustomPathManager", "lineRenderer": PREVIEW + "/Curve", "drawLinrendrer": True},
        {"type": "LineRenderer", "materials": ["PreviewLine"], "startWidth": 0.8, "endWidth": 0.8}])
    controller = {"type": "Objective_Controller", "objectivePrefeb": OBJECTIVE_TEMPLATE,
                  "waypointPrefeb": WAYPOINT_TEMPLATE, "overView": "./Rig", "customPathManager": "./Curve",
                  "windeEffect": "./Rig/PreviewCamera/Wind", "movingObject": "./Rig",
                  "previewPanel": "/PreviewCanvas/PreviewPanel", "descriptionCard": "/PreviewCanvas",
                  "easeSmoothness": 0.5}
    return [empty(PREVIEW.lstrip("/"), children=[rig, curve], components=[controller]), preview_canvas()]


def preview_canvas():
    """The bar shown while the player watches the flight, with its skip button (Enter or Escape),
    drawn above the display; and the key hint under the compact level description's START."""
    skip = PREVIEW_CANVAS + "/PreviewPanel/SkipButton"
    bar = element("PreviewPanel", "top", (0, -24), (620, 64), image=DARK, active=False, children=[
        text("Title", "center", (-120, 0), (320, 56), "ROUTE PREVIEW", 24, 4, ACCENT, True),
        button("SkipButton", "center", (220, 0), (140, 48), "SKIP", [call("SkipPreview", target=PREVIEW)],
               font=22),
        text("KeyHint", "center", (100, 0), (100, 56), "Enter", 16, 4, WHITE),
    ], components=[{"type": "FocusGroup", "firstSelected": skip, "cancelButton": skip}])
    # Inside the compact card, under its START (1040 x 150, 56 above the bottom edge; START at its right).
    hint = element("CardHint", "bottom", (386, 76), (220, 30), active=False, children=[
        text("Keys", "center", (0, 0), (220, 30), "Enter to start", 18, 4, "#9FB3C8", True),
        text("Pad", "center", (0, 0), (220, 30), "A to start", 18, 4, "#9FB3C8", True, active=False),
    ], components=[{"type": "DeviceHint", "keys": "./Keys", "pad": "./Pad"}])
    card = CANVAS + "/levelDescriptionPanel/Card"
    compact = {"type": "PreviewCard", "panel": CANVAS + "/levelDescriptionPanel", "card": card,
               "title": card + "/Title", "missions": card + "/Missions", "okButton": card + "/OKButton",
               "missionLabel": card + "/MissionLabel", "hint": PREVIEW_CANVAS + "/CardHint",
               "compactCard": [0, 56, 1040, 150]}
    return {"name": PREVIEW_CANVAS.lstrip("/"), "components": [
        {"type": "RectTransform"}, {"type": "Canvas", "referenceResolution": [1280, 720], "sortingOrder": 10},
        compact], "children": [bar, hint]}


def gps_objects():
    """The GPS line, the target marker it moves, and the minimap's camera."""
    gps = empty("Gps", (0, GPS_HEIGHT, 0), components=[
        {"type": "GpsHandler", "lineRenderer": "/Gps", "targetMarker": "/GpsTarget"},
        {"type": "LineRenderer", "useWorldSpace": False, "materials": ["GpsLine"], "startWidth": 3.0,
         "endWidth": 3.0}])
    pin = mesh("Pin", "Arrow", (0, 7, 0), materials=["ObjectivePin"], scale=[4, 4, 4])
    pin["rotation"] = [90, 0, 0]
    target = empty("GpsTarget", active=False, children=[
        # A disc on the road that the map shows, and a blinking arrow above it.
        mesh("Disc", "Zone/Area", (0, 0.05, 0), materials=["GpsTarget"], scale=[4, 1, 4]),
        pin], components=[{"type": "Indecator", "indcator": "./Pin"}])
    map_camera = empty("MinimapCamera", (0, MAP_HEIGHT, 0), components=[
        {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 200, "orthographic": True,
         "orthographicSize": 45, "clearFlags": 2, "backgroundColor": "#24402A", "targetTexture": "Minimap",
         # The map moves a metre or so between two pictures: ten a second are plenty.
         "targetRedrawFrames": 3},
        {"type": "miniMap"}])
    map_camera["rotation"] = [90, 0, 0]
    return [gps, target, map_camera]
