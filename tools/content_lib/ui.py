"""Builders for user-interface objects in scene files (reference resolution 1280 x 720)."""

# The scene objects that the display's controls call: the gameplay controller and the sound manager.
GM = "/GameManager"
SOUNDS = "/Sounds"

# Where an element sits in its parent: anchor point (fractions of the parent), and the element's
# own pivot at that point.
ANCHORS = {
    "top-left": ([0, 1], [0, 1]),
    "top": ([0.5, 1], [0.5, 1]),
    "top-right": ([1, 1], [1, 1]),
    "left": ([0, 0.5], [0, 0.5]),
    "center": ([0.5, 0.5], [0.5, 0.5]),
    "right": ([1, 0.5], [1, 0.5]),
    "bottom-left": ([0, 0], [0, 0]),
    "bottom": ([0.5, 0], [0.5, 0]),
    "bottom-right": ([1, 0], [1, 0]),
}

WHITE = "#FFFFFF"
PANEL = "#0E1A2BE6"
DARK = "#00000099"
ACCENT = "#FFC629"
GREEN = "#2EAD4B"
RED = "#D8342C"
BLUE = "#2C7BD8"
GREY = "#5A6270"


def call(operation, argument=None, target=GM, component=None):
    c = {"target": target, "operation": operation}
    if component:
        c["component"] = component
    if argument is not None:
        c["argument"] = str(argument)
    return c


def rect(anchor="center", pos=(0, 0), size=(100, 100), stretch=False, pivot=None):
    if stretch:
        r = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [size[0], size[1]]}
        if pos != (0, 0):
            r["anchoredPosition"] = list(pos)
        return r
    point, own = ANCHORS[anchor]
    return {"type": "RectTransform", "anchorMin": point, "anchorMax": point, "pivot": pivot or own,
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def element(name, anchor="center", pos=(0, 0), size=(100, 100), *, stretch=False, image=None, sprite="RoundedRect",
            fill=None, text=None, font=24, align=4, text_color=WHITE, bold=False, button=None, active=True,
            children=(), components=(), raycast=None):
    """One element: a rectangle, optionally an image, a label text and a button. raycast=False lets
    the pointer pass through its image and label to whatever lies below."""
    comps = [rect(anchor, pos, size, stretch)]
    if image:
        img = {"type": "Image", "color": image}
        if sprite:
            img["sprite"] = sprite
        if fill is not None:
            img.update({"imageType": 3, "fillMethod": fill[0], "fillAmount": fill[1]})
        if raycast is not None:
            img["raycastTarget"] = raycast
        comps.append(img)
    kids = list(children)
    if text is not None and image is None and button is None:
        comps.append(label_component(text, font, align, text_color, bold, raycast))
    elif text is not None:
        kids.append({"name": "Label", "components": [rect(stretch=True, size=(-12, -8)),
                                                         label_component(text, font, align, text_color, bold,
                                                                         raycast)]})
    if button is not None:
        comps.append({"type": "Button", "onClick": button})
    comps.extend(components)
    obj = {"name": name}
    if not active:
        obj["active"] = False
    obj["components"] = comps
    if kids:
        obj["children"] = kids
    return obj


def label_component(text, font=24, align=4, color=WHITE, bold=False, raycast=None):
    t = {"type": "Text", "text": text, "fontSize": font, "alignment": align, "color": color}
    if bold:
        t["bold"] = True
    if raycast is not None:
        t["raycastTarget"] = raycast
    return t


def text(name, anchor, pos, size, content, font=24, align=4, color=WHITE, bold=False, active=True, raycast=None):
    return element(name, anchor, pos, size, text=content, font=font, align=align, text_color=color, bold=bold,
                   active=active, raycast=raycast)


def button(name, anchor, pos, size, label, calls, color=BLUE, font=24, sprite="RoundedRect", active=True,
           children=(), components=()):
    return element(name, anchor, pos, size, image=color, sprite=sprite, text=label, font=font, bold=True,
                   button=calls, active=active, children=children, components=components)


def panel(name, children, color=PANEL, active=True, anchor="center", pos=(0, 0), size=(0, 0), stretch=True,
          components=()):
    return element(name, anchor, pos, size, stretch=stretch, image=color, sprite=None if stretch else "RoundedRect",
                   active=active, children=children, components=components)


def group(name, children, active=True, components=()):
    """An invisible full-screen holder."""
    return element(name, stretch=True, size=(0, 0), active=active, children=children, components=components)


def focus_group(first_selected, cancel_button=None):
    """Lets the keys and a controller work the panel it is put on: the focus starts on first_selected;
    Escape and B press cancel_button (left to the game without one). Paths may be relative ("./Card/OK")."""
    c = {"type": "FocusGroup", "firstSelected": first_selected}
    if cancel_button:
        c["cancelButton"] = cancel_button
    return c


def slider(name, anchor, pos, size, value, calls=(), whole=False, max_value=1.0):
    """A horizontal slider: the rect of `size` takes the pointer; inside it a thin rounded track across
    the middle, a fill over the track up to the value and a round knob at the value. The slider moves
    the fill's and knob's anchors along the track only, so their heights stay as given here."""
    track_height = max(6, size[1] // 2)
    knob = size[1] + 6
    t = value / max_value if max_value else 0

    def bar(child, colour, right):
        return {"name": child, "components": [
            {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [right, 0.5],
             "sizeDelta": [0, track_height]},
            {"type": "Image", "sprite": "RoundedRect", "color": colour, "raycastTarget": False}]}

    handle = {"name": "Handle", "components": [
        {"type": "RectTransform", "anchorMin": [t, 0.5], "anchorMax": [t, 0.5], "sizeDelta": [knob, knob]},
        {"type": "Image", "sprite": "Knob", "color": WHITE, "preserveAspect": True}]}
    comps = [rect(anchor, pos, size), {"type": "Image", "color": "#00000000"},
             {"type": "Slider", "minValue": 0, "maxValue": max_value, "wholeNumbers": whole, "value": value,
              "fillRect": "./Fill", "handleRect": "./Handle", "onValueChanged": list(calls)}]
    return {"name": name, "components": comps, "children": [bar("Track", "#FFFFFF40", 1), bar("Fill", ACCENT, t),
                                                             handle]}


# Kinds of the vehicle's on-screen pedals.
PEDAL_KINDS = {"gas": 0, "brake": 1, "handbrake": 2, "left": 3, "right": 4}


def pedal(name, anchor, pos, size, label, color, action, kind):
    """An on-screen pedal: the touch control presses the vehicle's pedal; a key or pad works it too
    when an action is given."""
    keys = [{"type": "InputActionButton", "action": action, "hold": True}] if action else []
    return {"name": name, "components": [
        rect(anchor, pos, size), {"type": "Image", "sprite": "RoundedRect", "color": color},
        {"type": "BusPedal"}, {"type": "OnScreenPedal", "kind": PEDAL_KINDS[kind]}, *keys],
        "children": [{"name": "Label", "components": [rect(stretch=True, size=(0, 0)),
                                                      label_component(label, 22, 4, WHITE, True)]}]}
