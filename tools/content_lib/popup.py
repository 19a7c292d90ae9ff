"""The one pop-up of the run (the ad-consent question and the messages after rewards). The splash
creates it; the main menu and the gameplay scenes hold a copy too, so that a scene started directly
has it, and a copy that finds one alive removes itself."""

from .ui import ACCENT, BLUE, DARK, GREEN, GREY, RED, WHITE, button, element, focus, panel, text


def popup_panel():
    """The one pop-up of the run, on a canvas of its own above every other."""
    pictures = [("Coins", ACCENT, "COINS"), ("Fuel", GREEN, "FUEL"), ("Level", BLUE, "LEVEL"), ("Bus", RED, "BUS"),
                ("Consent", GREY, "AD")]
    images = [element(name, "center", (0, 0), (120, 120), image=colour, sprite="Circle", active=False, children=[
        text("Label", "center", (0, 0), (110, 40), label, 26, 4, WHITE, True)]) for name, colour, label in pictures]
    frame = element("Frame", "center", (0, 0), (620, 440), image="#101820F8", children=[
        text("Title", "top", (0, -24), (580, 56), "", 34, 4, ACCENT, True),
        element("Image", "top", (0, -96), (130, 130), children=images),
        text("Description", "top", (0, -240), (560, 90), "", 26, 4, WHITE),
        button("YesButton", "bottom", (-130, 30), (220, 70), "YES", [], GREEN, 28),
        button("NoButton", "bottom", (130, 30), (220, 70), "NO", [], GREY, 28),
        button("CloseButton", "top-right", (-14, -14), (56, 56), "X", [], GREY, 26),
    ])
    root = "/PopupPanel/Popup/Frame/"
    return {"name": "PopupPanel", "components": [
        {"type": "RectTransform"}, {"type": "Canvas", "referenceResolution": [1280, 720], "sortingOrder": 20},
        {"type": "Popup_Panel", "_popup": "/PopupPanel/Popup", "_panelPosition": root.rstrip("/"),
         "_tital": root + "Title", "_description": root + "Description", "_image": root + "Image",
         "_okConcentBtn": root + "YesButton", "_cancleConcentBtn": root + "NoButton",
         "cancleBtn": root + "CloseButton", "allRewardImages": [root + "Image/" + p[0] for p in pictures]}],
        "children": [panel("Popup", [frame], color=DARK, active=False,
                           components=[focus("Frame/YesButton", "Frame/CloseButton")])]}
