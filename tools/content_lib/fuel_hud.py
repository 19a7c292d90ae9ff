"""The fuel parts of the heads-up display: the low-fuel message, a filling station's refill pop-up
with its success panel, and the refuel-done notice. Laid out at 1280 x 720 under the canvas."""

from .ui import ACCENT, DARK, GREEN, GREY, PANEL, WHITE, button, call, element, focus_group, panel, text

REFILL_PRICE = 200

_POPUP = "RefillCashPanel"


def fuel_panels():
    return [
        # Between the city counters and the seat controls, above the bus.
        element("RefuelText", "center", (0, 128), (520, 78), image="#8A5A10E6", active=False, raycast=False,
                children=[text("Notice", "center", (0, 0), (500, 74),
                               "LOW FUEL! Find a filling station, or watch a video for a full tank.", 24, 4,
                               WHITE, True, raycast=False)]),
        panel(_POPUP, active=False, color=DARK,
              components=[focus_group("./Card/PayBtn", "./Card/CloseBtn")], children=[
            element("Card", "center", (0, 0), (720, 420), image=PANEL, children=[
                text("Title", "top", (0, -20), (660, 56), "FILLING STATION", 40, 4, ACCENT, True),
                text("Question", "top", (0, -90), (660, 70), "Fill the tank for %d coins, or watch a short video "
                     "for a free fill." % REFILL_PRICE, 24, 4, WHITE, True),
                button("PayBtn", "center", (-170, -20), (300, 80), "PAY %d COINS" % REFILL_PRICE,
                       [call("RefillOnCash")], GREEN, 24),
                # A rewarded offer's faces: normal, waiting, no video, granted.
                element("VideoBtn", "center", (170, -20), (300, 80), image="#8E44AD", button=[call("WatchVideoForRefill")],
                        children=[element(face, stretch=True, size=(-12, -8), text=label, font=24, bold=True,
                                          active=i == 0)
                                  for i, (face, label) in enumerate(zip(("Normal", "Loading", "NotAvailable", "Done"),
                                                                        ("WATCH VIDEO", "WAIT...", "NO VIDEO",
                                                                         "TANK FULL")))]),
                text("NotEnoughCashText", "center", (0, -90), (660, 40), "", 24, 4, "#FF6B5E", True),
                button("CloseBtn", "bottom", (0, 24), (260, 64), "NOT NOW", [call("CloseRefuelPopUp")], GREY, 22),
            ]),
        ]),
        element("RefillSuccessfulPnl", "center", (0, 0), (560, 160), image="#1E6B34F0", active=False, children=[
            text("Notice", "center", (0, 0), (540, 150), "REFILL SUCCESSFUL\nThe tank is full.", 32, 4, WHITE,
                 True)]),
        element("RefuelCompleted", "top", (0, -150), (420, 56), image=DARK, active=False, raycast=False, children=[
            text("Notice", "center", (0, 0), (410, 50), "TANK FULL", 28, 4, GREEN, True, raycast=False)]),
    ]


# (field, path under the canvas) of the gameplay controller's fuel fields.
FUEL_REFERENCES = [
    ("fuelImage", "GamePlayPanel/FuelGauge/FuelFill"),
    ("RefuelText", "RefuelText"),
    ("RefillCashPanel", _POPUP),
    ("RefillSuccessfulPnl", "RefillSuccessfulPnl"),
    ("RefuelCompleted", "RefuelCompleted"),
    ("NotEnoughCashText", _POPUP + "/Card/NotEnoughCashText"),
]
