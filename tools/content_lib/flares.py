"""Glare halos round the lights that shine at night: street lamps and the buses' head and tail lights.
The renderer draws each as a soft sprite over the picture and hides it where the scene covers it."""

from .objects import empty


def glare(name, position, colour, size, brightness=1.0, night_only=False):
    return empty(name, position, components=[
        {"type": "LensFlare", "color": colour, "size": size, "brightness": brightness,
         "onlyAtNight": night_only}])


def street_lamp_glare():
    """Just under the lamp's head, where the bulb is (the lamp's light sits 0.4 m lower)."""
    return glare("Glare", (0, 0.38, 0), "#FFD9A0", 1.1)


def bus_light_glares(length):
    """The bus's headlights and tail lights, lit with the night look."""
    front, back = 6.0 * length + 0.06, -6.0 * length - 0.06
    return empty("LightGlares", children=[
        glare("HeadlightL", (-0.85, 0.85, front), "#FFF4DC", 0.75, night_only=True),
        glare("HeadlightR", (0.85, 0.85, front), "#FFF4DC", 0.75, night_only=True),
        glare("TaillightL", (-1.0, 1.0, back), "#FF3A2A", 0.45, 0.7, night_only=True),
        glare("TaillightR", (1.0, 1.0, back), "#FF3A2A", 0.45, 0.7, night_only=True),
    ])
