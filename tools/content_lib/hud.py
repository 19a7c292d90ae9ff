"""The heads-up display of a gameplay scene: driving screen, level description, pause, completion,
failure, revive offer, tutorial and notices. Laid out at 1280 x 720."""

import json
import os

from . import hazards, remarks, rewards, sound
from .fuel_hud import FUEL_REFERENCES, fuel_panels

from .ui import (ACCENT, BLUE, DARK, GREEN, GREY, PANEL, RED, SOUNDS, WHITE, button, call, element, focus_group,
                 group, label_component, panel, pedal, rect, slider, text)

CANVAS = "/Canvas"
# The GPS target's icon on the minimap, placed by the route code.
MAP_TARGET_ICON = {"type": "MapTargetIcon", "mapCamera": "/MinimapCamera", "icon": "./TargetIcon", "margin": 13}


def map_target_icon():
    return element("TargetIcon", "center", (0, 0), (26, 26), image="#FF3B30", sprite="Ring", active=False,
                   raycast=False, children=[element("Dot", "center", (0, 0), (10, 10), image="#FF3B30",
                                                    sprite="Circle", raycast=False)])

CONTROL_SCHEMES = ["WHEEL", "BUTTONS", "TILT"]  # by the controller's scheme index
RATING_STARS = 5

# The hints of the first-level tutorial, by index (the tutorial shows them in pairs). Each stands
# beside the controls it explains, never over them or over the bus, and names the keys and the
# gamepad buttons of its actions (from the input bindings) as well as the on-screen control.
TUTORIAL_HINTS = [
    # (name, anchor, position, size, text, actions named)
    ("T0", "top", (0, -150), (640, 120), "Welcome aboard, driver! Your passengers are waiting.\n"
     "Click here or press Enter to learn the controls.", ()),
    ("T1", "bottom-left", (310, 150), (220, 250), "STEER with the wheel or the < > buttons, or change the "
     "scheme with the button above GAS.", ("SteerLeft", "SteerRight")),
    ("T2", "bottom-right", (-180, 320), (340, 64), "Hold GAS to drive forward.", ("Throttle",)),
    ("T3", "bottom-right", (-180, 240), (340, 72), "Hold BRAKE to slow down and stop.", ("Brake",)),
    ("T4", "bottom-right", (-180, 240), (340, 72), "The HAND BRAKE holds the bus still.", ("HandBrake",)),
    ("T5", "top-right", (-380, -110), (400, 140), "CAM switches the camera and RESET puts the bus back on the "
     "road; SEAT moves your seat.", ("Camera", "Respawn")),
    ("T6", "top", (0, -256), (380, 64), "Press ENGINE to start the bus.", ("Engine",)),
    ("T7", "top", (-150, -176), (44, 44), ">", ()),
    ("T8", "bottom-left", (264, 150), (44, 44), "<", ()),
    ("T9", "top", (0, -276), (380, 40), "Click or press Enter to continue", ()),
    ("T10", "top-left", (350, -190), (420, 110), "Follow the arrow and the map to your first stop.", ()),
]

# How the bindings' inputs read on screen; the rest read as they are written.
KEY_NAMES = {"LeftArrow": "\u2190", "RightArrow": "\u2192", "UpArrow": "\u2191", "DownArrow": "\u2193",
             "Escape": "Esc", "Return": "Enter"}
PAD_NAMES = {"RightTrigger": "RT", "LeftTrigger": "LT", "RightShoulder": "RB", "LeftShoulder": "LB",
             "LeftX-": "stick \u2190", "LeftX+": "stick \u2192", "DPadLeft": "D-pad \u2190",
             "DPadRight": "D-pad \u2192", "LeftStick": "stick press"}
BINDINGS = os.path.join(os.path.dirname(__file__), "..", "..", "content", "input", "bindings.json")


def binding_names(actions, device):
    """The inputs of `device` ("key" or "pad") that work the actions, as the player reads them."""
    with open(BINDINGS, encoding="utf-8") as f:
        table = json.load(f)["actions"]
    names = KEY_NAMES if device == "key" else PAD_NAMES
    found = []
    for action in actions:
        for binding in table[action]:
            kind, _, control = binding.partition(":")
            if kind == device and names.get(control, control) not in found:
                found.append(names.get(control, control))
    return " / ".join(found)


def mission_texts(missions):
    """One mission text per level, hidden until the level is set up."""
    return [text(mission_name(i), "center", (0, 10), (760, 150), m, 26, 4, WHITE, active=False)
            for i, m in enumerate(missions)]


def level_description(missions, title):
    return panel("levelDescriptionPanel", [
        element("Card", "center", (0, 20), (860, 420), image=PANEL, children=[
            text("Title", "top", (0, -24), (800, 60), title, 38, 4, ACCENT, True),
            text("MissionLabel", "top", (0, -90), (800, 40), "YOUR MISSION", 22, 4, "#9FB3C8", True),
            group("Missions", mission_texts(missions)),
            button("OKButton", "bottom", (0, 30), (300, 80), "START", [call("OnClickOK")], GREEN, 32),
        ]),
    ], color=DARK, active=False, components=[focus_group("./Card/OKButton")])


def control_markers(name, prefix, with_marker_child, pos, anchor="center"):
    entries = []
    for i, label in enumerate(CONTROL_SCHEMES):
        kids = [element("Marker", stretch=True, size=(8, 8), image=ACCENT, active=False)] if with_marker_child else []
        entries.append(element(prefix + str(i), "left", (i * 150, 0), (140, 56), image=GREY, text=label, font=20,
                               button=[call("ChangeController", i)], children=kids))
    return element(name, anchor, pos, (450, 56), children=entries)


def gameplay_panel(radio, city, task_counts):
    # The three markers of the driving screen's control-change button, one per scheme.
    g_markers = [element("G%d" % i, "center", (0, 0), (84, 50), image=ACCENT, text=t, font=15, active=i == 1)
                 for i, t in enumerate(CONTROL_SCHEMES)]
    counters = [
        # Counters of particular city levels, shown by FirstModeManager.
        element("TimerBG", "top-left", (280, -84), (220, 50), image=DARK, active=False,
                children=[text("TimerLabel", "center", (0, 0), (190, 44), "TIME LEFT", 18, 4, ACCENT, True)]),
        element("CoinsBG", "top-left", (280, -140), (220, 50), image=DARK, active=False,
                children=[text("CoinsCount", "center", (0, 0), (210, 44), "COINS 0 / %d" % task_counts["coins"], 20, 4,
                               ACCENT, True)]),
        element("CashBg", "top-left", (280, -196), (220, 50), image=DARK, active=False,
                children=[text("CashCount", "center", (0, 0), (210, 44), "CASH 0 / %d" % task_counts["cash"], 20, 4,
                               "#7CE07C", True)]),
        element("CheckpointsCounterObj", "top-left", (280, -252), (220, 50), image=DARK, active=False,
                children=[text("CheckpointsCount", "center", (0, 0), (210, 44),
                               "CHECKPOINTS 0 / %d" % task_counts["checkpoints"], 20, 4, WHITE, True)]),
        element("HealthBar", "top-left", (280, -308), (220, 50), image=DARK, active=False, children=[
            text("HealthLabel", "left", (10, 0), (70, 40), "BUS", 18, 3, WHITE, True),
            element("BusHealthBar", "right", (-10, 0), (130, 22), image=GREEN, fill=(0, 1.0)),
        ]),
    ] if city else []
    ui_grp = group("UIGrp", active=False, children=[
        # Steering: the on-screen wheel, or the two arrow buttons; the vehicle controller reads them.
        element("SteeringWheel", "bottom-left", (40, 40), (220, 220), image="#1C2633CC", sprite="Ring",
                components=[{"type": "SteeringWheel"}],
                children=[text("WheelLabel", "center", (0, 0), (120, 40), "STEER", 20, 4, WHITE, True)]),
        # The steering keys turn the wheel gradually through the controller, not these buttons.
        pedal("SteerLeft", "bottom-left", (40, 300), (110, 90), "<", "#1C2633CC", None, "left"),
        pedal("SteerRight", "bottom-left", (170, 300), (110, 90), ">", "#1C2633CC", None, "right"),
        pedal("GasBtn", "bottom-right", (-40, 40), (130, 230), "GAS", GREEN, "Throttle", "gas"),
        pedal("BrakeBtn", "bottom-right", (-190, 40), (130, 160), "BRAKE", RED, "Brake", "brake"),
        pedal("HandBrake", "bottom-right", (-340, 40), (110, 110), "HAND\nBRAKE", GREY, "HandBrake", "handbrake"),
        button("CruseControlBtn", "bottom-right", (-340, 170), (110, 60), "CRUISE", [call("_CruiseController")],
               BLUE, 18),
        text("CruiseTxt", "bottom", (0, 200), (560, 50), "Drive faster than 20 km/h to use cruise control", 22, 4,
             ACCENT, True, active=False),
        element("PaddleShiftObj", "bottom-right", (-470, 170), (110, 130), image=DARK, active=False, children=[
            button("PaddleUp", "top", (0, -6), (96, 44), "+10", [call("_PaddleShifter", 10)], GREEN, 20),
            text("currentBusSpeed", "center", (0, 0), (96, 30), "00", 22, 4, WHITE, True),
            button("PaddleDown", "bottom", (0, 6), (96, 44), "-10", [call("_PaddleShifter", -10)], RED, 20),
        ]),
        element("ControlChange", "bottom-right", (-40, 290), (90, 56), image=GREY, button=[call("_SetupControls")],
                children=g_markers),
        button("ChooserHandle", "bottom-right", (-136, 290), (44, 56), "...", [call("ButtonsControl", "control")], GREY,
               18),
        # The control chooser slides in from the right; its parent carries the animator "onOff".
        element("ControlChooser", "bottom-right", (-40, 354), (130, 240), components=[{"type": "Animator"}],
                children=[
            element("controlHolder", "right", (-2, 0), (126, 236), image=DARK, active=False, children=[
                button("Steer", "top", (0, -8), (110, 48), "WHEEL", [call("ButtonsControl", "steer")], GREY, 18),
                button("Buttons", "top", (0, -64), (110, 48), "BUTTONS", [call("ButtonsControl", "button")], GREY, 18),
                button("Tilt", "top", (0, -120), (110, 48), "TILT", [call("ButtonsControl", "tilt")], GREY, 18),
                button("Close", "bottom", (0, 8), (110, 44), "CLOSE", [call("ButtonsControl", "control")], BLUE, 18),
            ]),
        ]),
        button("ManualDriveBtn", "bottom-right", (-470, 40), (110, 110), "MANUAL",
               [call("ButtonsControl", "auto")], GREY, 18, active=False),
        button("AutoDriveBtn", "bottom-right", (-470, 40), (110, 110), "AUTO",
               [call("ButtonsControl", "manual")], GREEN, 18, active=False),
        button("PauseBtn", "top-right", (-20, -20), (80, 80), "II", [call("OnClickPause")], GREY, 32, active=False,
               components=[{"type": "InputActionButton", "action": "Pause"}]),
        camera_button(),
        element("viperBtn", "top-right", (-200, -20), (80, 80), image=GREY, text="WIPE", font=20,
                button=[call("BusViper")], components=[{"type": "Animator"}, {"type": "Viper"}]),
        button("RespawnBtn", "top-right", (-290, -20), (80, 80), "RESET", [call("PlayerRespawn")], GREY, 18,
               components=[{"type": "InputActionButton", "action": "Respawn"}]),
        element("watchVideoBtn", "top-right", (-380, -20), (80, 80), active=False, children=[
            offer_button("Button", "center", (0, 0), (80, 80), ["FUEL\nVIDEO", "WAIT...", "NO\nVIDEO", "FUEL\nFULL"],
                         "WatchVideoForRefill", "#8E44AD", 16)]),
        button("MiniMapBtn", "top-left", (270, -20), (70, 50), "MAP", [call("BusOnOff")], GREY, 18),
        element("MapArrowPointer", "top-left", (268, -200), (70, 70), image=ACCENT, sprite="Circle", text="<",
                font=36, active=False),
        element("engineBtn", "top", (0, -150), (240, 96), active=False, children=[
            element("Button", "center", (0, 0), (240, 96), image=GREEN, text="ENGINE", font=28,
                    bold=True, button=[call("StartEngin", 1)],
                    components=[{"type": "InputActionButton", "action": "Engine"}]),
        ]),
        # The seat's height and depth, then its pitch: the controller's seat actions 1 to 8.
        element("SeatPanel", "top-right", (-200, -110), (170, 212), image=DARK, children=[
            text("SeatLabel", "top", (0, -4), (160, 26), "SEAT", 18, 4, WHITE, True),
            seat_button("SeatUp", (0, -32), "UP", 1), seat_button("SeatDown", (0, -72), "DOWN", 2),
            seat_button("SeatBack", (-56, -52), "<", 3), seat_button("SeatForward", (56, -52), ">", 4),
            seat_button("SeatReset", (0, -112), "RESET", 5),
            text("PitchLabel", "top", (0, -150), (160, 20), "PITCH", 14, 4, WHITE, True),
            seat_button("SeatPitchDown", (-56, -172), "-", 6), seat_button("SeatPitchReset", (0, -172), "0", 8),
            seat_button("SeatPitchUp", (56, -172), "+", 7),
        ]),
        *sound.panel_elements(radio),
    ])
    step_back(ui_grp)
    ui_to_hide = group("UItoHide", children=[
        sound.radio_box(radio),
    ])
    return group("GamePlayPanel", active=False, children=[
        element("CoinBox", "top", (-140, -16), (200, 56), image=DARK, children=[
            element("CoinIcon", "left", (10, 0), (36, 36), image=ACCENT, sprite="Circle"),
            text("TotalScore", "right", (-10, 0), (150, 48), "0", 28, 5, ACCENT, True),
        ]),
        # The coin offer, under the seat panel.
        offer_button("CashOfferBtn", "top-right", (-200, -332), (170, 44),
                     ["+1000 COINS: VIDEO", "WAITING...", "NO VIDEO NOW", "+1000 COINS: VIDEO"],
                     "WatchVideoToGiveCash", "#8E44AD", 15),
        element("TimeBox", "top", (60, -16), (180, 56), image=DARK, children=[
            text("crntTime", "center", (0, 0), (170, 48), "00:00", 30, 4, WHITE, True),
        ]),
        *essentials(),
        text("TimerText", "top", (0, -140), (300, 50), "TIME BOMB ARMED", 24, 4, RED, True, active=False),
        element("timebombnotification", "center", (0, 150), (620, 90), image="#8A1010E6", active=False, children=[
            text("Notice", "center", (0, 0), (600, 84),
                 "A time bomb is on board! Reach the last stop before the clock runs out.", 24, 4, WHITE, True)]),
        element("checkpointBg", "top-left", (280, -252), (220, 50), image=DARK, active=False, children=[
            text("CheckpointCounter", "center", (0, 0), (210, 44),
                 "CHECKPOINTS 0 / %d" % task_counts["checkpoints"], 20, 4, WHITE, True)]),
        *counters,
        ui_to_hide,
        ui_grp,
    ])


# The touch controls of the driving screen, which step back (fade out, still taking a touch) while
# the player drives with keys or a gamepad and come back at the first touch or mouse use. The
# engine button, the cruise notice and the tutorial arrow stay: they tell the player something.
TOUCH_CONTROLS = ["SteeringWheel", "SteerLeft", "SteerRight", "GasBtn", "BrakeBtn", "HandBrake", "CruseControlBtn",
                  "PaddleShiftObj", "ControlChange", "ChooserHandle", "ControlChooser", "ManualDriveBtn",
                  "AutoDriveBtn", "PauseBtn", "MycameraBtn", "viperBtn", "RespawnBtn", "watchVideoBtn", "MiniMapBtn",
                  "SeatPanel"]


def step_back(ui_grp):
    """Gives each touch control a canvas group and the group the fader that works them."""
    by_name = {child["name"]: child for child in ui_grp["children"]}
    for name in TOUCH_CONTROLS:
        by_name[name]["components"].append({"type": "CanvasGroup"})
    ui_grp["components"].append({"type": "TouchControlFade",
                                 "controls": [CANVAS + "/" + _UI + "/" + name for name in TOUCH_CONTROLS]})
    ui_grp["components"].append({"type": "DriverSeatOnly", "objects": [CANVAS + "/" + _UI + "/SeatPanel"]})


def essentials():
    """What the driver always sees: the speed and the next stop's direction and distance under the
    coins and the clock, and the fuel gauge under the minimap."""
    return [
        element("SpeedBox", "top", (-140, -80), (200, 52), image=DARK, children=[
            text("Speed", "center", (0, 0), (190, 46), "0 km/h", 26, 4, WHITE, True)]),
        element("NextStopBox", "top", (60, -80), (180, 52), image=DARK, children=[
            text("Arrow", "left", (6, 0), (46, 46), "\u2191", 30, 4, ACCENT, True),
            text("Distance", "right", (-8, 0), (120, 46), "", 24, 5, WHITE, True)]),
        element("FuelGauge", "top-left", (20, -272), (240, 34), image=DARK, children=[
            text("FuelLabel", "left", (8, 0), (60, 30), "FUEL", 16, 3, WHITE, True),
            element("FuelFill", "right", (-8, 0), (160, 16), image=GREEN, fill=(0, 1.0))]),
        {"name": "DrivingReadout", "components": [
            {"type": "DrivingReadout", "speedText": CANVAS + "/" + _GP + "/SpeedBox/Speed",
             "nextStopArrow": CANVAS + "/" + _GP + "/NextStopBox/Arrow",
             "nextStopDistance": CANVAS + "/" + _GP + "/NextStopBox/Distance"}]},
    ]


def camera_button():
    """The camera button: steps through the bus's cameras and shows the number of the active one."""
    own = CANVAS + "/" + _UI + "/MycameraBtn"
    return element("MycameraBtn", "top-right", (-110, -20), (80, 80), image=GREY,
                   button=[call("switch_Camera", target=own)],
                   components=[{"type": "InputActionButton", "action": "Camera"},
                               {"type": "SwithCamras", "cameraNumber": own + "/cameraNumber"}],
                   children=[text("Label", "top", (0, -8), (76, 30), "CAM", 20, 4, WHITE, True),
                             text("cameraNumber", "bottom", (0, 6), (76, 34), "1", 26, 4, ACCENT, True)])


def minimap():
    """The minimap in the corner: the map camera's picture with the bus at its centre. MapView is
    what a driver's-seat view hides while the dashboard screen shows the map."""
    return element("MinimaPCanvasCity", "top-left", (20, -84), (240, 180), active=False, children=[
        element("MapView", stretch=True, size=(0, 0), image="#0B1320E0", children=[
            {"name": "MapImage", "components": [
                rect(stretch=True, size=(-8, -8)),
                # The square map cropped to the corner's 4:3.
                {"type": "RawImage", "texture": "Minimap", "uvRect": [0, 0.125, 1, 0.75], "raycastTarget": False},
                MAP_TARGET_ICON], "children": [map_target_icon()]},
            element("MapLabel", "bottom-left", (8, 6), (56, 22), image=DARK, text="MAP", font=14, bold=True),
            element("PlayerIcon", "center", (0, 0), (18, 18), image=ACCENT, sprite="Circle"),
        ]),
    ])


def seat_button(name, pos, label, action):
    # Pressing starts adjusting, releasing stops it (event 0 down, 1 up); the controller repeats a
    # moving action for as long as adjusting goes on.
    down = [call("IsSeatAdjusting", "true"), call("AdjustableSeats", action)]
    up = [call("IsSeatAdjusting", "false")]
    triggers = [{"event": 0, "calls": down}, {"event": 1, "calls": up}]
    return {"name": name, "components": [rect("top", pos, (56 if len(label) < 3 else 110, 34)),
                                         {"type": "Image", "sprite": "RoundedRect", "color": GREY},
                                         {"type": "EventTrigger", "triggers": triggers}],
            "children": [{"name": "Label", "components": [rect(stretch=True, size=(0, 0)),
                                                          label_component(label, 16, 4, WHITE, True)]}]}


def music_volume():
    return call("bgMusicSlider", target=SOUNDS)


def sounds_volume():
    return call("SFXSlider", target=SOUNDS)


# The faces of a rewarded offer's button, by child index; the offer shows one at a time.
OFFER_FACES = ("Normal", "Loading", "NotAvailable", "Done")


def offer_button(name, anchor, pos, size, labels, operation, color, font):
    """A rewarded offer's button with one face per entry of OFFER_FACES (labels in that order); the
    normal face is shown at first."""
    return element(name, anchor, pos, size, image=color, button=[call(operation)], children=[
        element(face, stretch=True, size=(-12, -8), text=label, font=font, bold=True, active=i == 0)
        for i, (face, label) in enumerate(zip(OFFER_FACES, labels))])


def pause_panel():
    stars = [element("Star%d" % i, "left", (i * 56, 0), (50, 50), image=GREY, sprite="Circle",
                     button=[call("RateUsStars", i)], children=[
                         element("Fill", stretch=True, size=(-8, -8), image=ACCENT, sprite="Circle", active=False)])
             for i in range(RATING_STARS)]
    return panel("PausePanel", active=False, color=DARK,
                 components=[focus_group("./Card/ResumeBtn", "./Card/ResumeBtn")], children=[
        element("Card", "center", (0, 0), (900, 600), image=PANEL, children=[
            text("Title", "top", (0, -20), (600, 60), "PAUSED", 44, 4, ACCENT, True),
            # Rows of a label and its control, one under the other, their controls in one column.
            row_label("MusicLabel", 0, "MUSIC"),
            slider("AudioSlider", "top-left", row_control(0, 24), (ROW_SLIDER, 24), 1.0, calls=[music_volume()]),
            row_label("SoundsLabel", 1, "SOUNDS"),
            slider("SoundsSlider", "top-left", row_control(1, 24), (ROW_SLIDER, 24), 1.0, calls=[sounds_volume()]),
            row_label("ControlsLabel", 2, "CONTROLS"),
            control_markers("ControlMarkers", "P", True, row_control(2, 56), "top-left"),
            element("Traffic", "top-left", (ROW_LEFT, -ROW_TOP - 3 * ROW_STEP), (780, ROW_HEIGHT), components=[
                {"type": "PauseMenuChanges", "ApplyPanel": "./ApplyPanel", "applybtn": "./applybtn",
                 "TrafficDensitySlider": "./TrafficDensitySlider"}], children=[
                text("TrafficLabel", "left", (0, 0), (200, 40), "TRAFFIC", 22, 3, WHITE, True),
                slider("TrafficDensitySlider", "left", (ROW_INDENT, 0), (ROW_SLIDER, 24), 3, whole=True, max_value=10,
                       calls=[call("TrafficDensity", target="./..")]),
                button("applybtn", "right", (0, 0), (150, 50), "APPLY", [call("Apply", target="./..")], GREEN, 20,
                       active=False),
                element("ApplyPanel", "center", (0, 140), (620, 200), image="#101820F8", active=False,
                        components=[focus_group("./DiscardButton", "./DiscardButton")], children=[
                    text("Question", "top", (0, -20), (580, 80), "Restart the level with the new traffic density?", 24,
                         4, WHITE, True),
                    button("OkButton", "bottom", (-120, 20), (200, 60), "RESTART", [call("Ok", target="./../..")],
                           GREEN, 22),
                    button("DiscardButton", "bottom", (120, 20), (200, 60), "KEEP", [call("Discard", target="./../..")],
                           GREY, 22),
                ]),
            ]),
            text("RateLabel", "bottom-left", (60, 120), (200, 40), "RATE US", 22, 3, WHITE, True),
            element("Stars", "bottom-left", (260, 116), (290, 50), children=stars),
            button("RateUsBtn", "bottom-left", (570, 114), (130, 54), "RATE", [call("OnClickRateUs")], BLUE, 20),
            button("EmailUsBtn", "bottom-left", (710, 114), (130, 54), "FEEDBACK", [call("EmailUs")], GREY, 18),
            button("HomeBtn", "bottom", (-220, 24), (200, 70), "HOME", [call("OnClickHome")], GREY, 26),
            button("RestartBtn", "bottom", (0, 24), (200, 70), "RESTART", [call("OnClickRestart")], BLUE, 26),
            button("ResumeBtn", "bottom", (220, 24), (200, 70), "RESUME", [call("OnClickResume")], GREEN, 26,
                   components=[{"type": "InputActionButton", "action": "Pause"}]),
        ]),
    ])


# The rows of the pause card: from the card's top-left corner, each ROW_HEIGHT tall and ROW_STEP
# apart, the label at ROW_LEFT and the control ROW_INDENT further right, centred on the row.
ROW_LEFT, ROW_TOP, ROW_STEP, ROW_HEIGHT, ROW_INDENT, ROW_SLIDER = 60, 100, 66, 56, 200, 420


def row_label(name, row, label):
    return text(name, "top-left", (ROW_LEFT, -ROW_TOP - row * ROW_STEP - (ROW_HEIGHT - 40) / 2), (200, 40), label, 22,
                3, WHITE, True)


def row_control(row, height):
    return (ROW_LEFT + ROW_INDENT, -ROW_TOP - row * ROW_STEP - (ROW_HEIGHT - height) / 2)


def end_card_texts(card, level_pos, coins_pos, bonus=False):
    """The level's name and the coins it earned, which the card's LevelEndCard writes."""
    base = CANVAS + "/" + card + "/"
    kids = [text("LevelText", "top", level_pos, (700, 40), "", 28, 4, WHITE, True),
            text("CoinsText", "top", coins_pos, (700, 40), "", 26, 4, ACCENT, True)]
    card_component = {"type": "LevelEndCard", "levelText": base + "LevelText", "coinsText": base + "CoinsText"}
    if bonus:
        card_component["bonusText"] = base + "BonusText"
    return kids, card_component


def complete_panel(city):
    kids, card = end_card_texts(_COMPLETE, (0, -100), (0, -140), bonus=True)
    return panel("levelCompletePanel", active=False, color=DARK,
                 components=[focus_group("./Card/NextBtn", "./Card/HomeBtn")], children=[
        element("Card", "center", (0, 0), (760, 480), image=PANEL,
                components=[card] + ([] if city else [rewards.race_only(CANVAS + "/" + _COMPLETE + "/")]), children=[
            text("Title", "top", (0, -30), (700, 70), "LEVEL COMPLETE!", 48, 4, ACCENT, True),
            *kids,
            rewards.reward_row(CANVAS + "/" + _COMPLETE + "/", city),
            *([] if city else [rewards.race_prize_row(CANVAS + "/" + _COMPLETE + "/")]),
            text("BonusText", "center", (0, -25), (600, 40), "", 24, 4, "#7CE07C", True),
            button("HomeBtn", "bottom", (-230, 30), (200, 70), "HOME", [call("OnClickHome")], GREY, 26),
            button("RestartBtn", "bottom", (0, 30), (200, 70), "RESTART", [call("OnClickRestart")], BLUE, 26),
            button("NextBtn", "bottom", (230, 30), (200, 70), "NEXT", [call("OnClickNext")], GREEN, 26),
            *(arrival_parts() if city else []),
        ]),
    ])


def arrival_parts():
    """The arrival time that the completion panel of a city level with an arrival budget shows."""
    return [
        text("EarlyArrivalTimeObj", "center", (0, -70), (600, 40), "EARLY ARRIVAL!", 26, 4, ACCENT, True, active=False),
        element("TotalTimeObj", "center", (0, -120), (360, 50), image=PANEL, active=False, children=[
            text("ArrivalTimeText", "center", (0, 0), (340, 46), "00:00", 30, 4, WHITE, True)]),
    ]


def failed_panel():
    kids, card = end_card_texts(_FAIL, (0, -95), (0, -132))
    return panel("levelFailedPanel", active=False, color=DARK,
                 components=[focus_group("./Card/RestartBtn", "./Card/HomeBtn")], children=[
        element("Card", "center", (0, 0), (860, 560), image=PANEL, components=[card], children=[
            text("Title", "top", (0, -30), (700, 70), "LEVEL FAILED", 48, 4, RED, True),
            *kids,
            text("Reason", "top", (0, -168), (700, 36), "", 22, 4, WHITE),
            text("MusicLabel", "top-left", (60, -205), (200, 40), "MUSIC", 22, 3, WHITE, True),
            slider("AudioSliderFailPanel", "top-left", (260, -213), (480, 24), 1.0, calls=[music_volume()]),
            text("SoundsLabel", "top-left", (60, -255), (200, 40), "SOUNDS", 22, 3, WHITE, True),
            slider("SoundsSliderFailPanel", "top-left", (260, -263), (480, 24), 1.0, calls=[sounds_volume()]),
            control_markers("ControlMarkers", "F", True, (60, -40)),
            button("HomeBtn", "bottom", (-230, 30), (200, 70), "HOME", [call("OnClickHome")], GREY, 26),
            button("RestartBtn", "bottom", (0, 30), (200, 70), "RESTART", [call("OnClickRestart")], BLUE, 26),
            offer_button("SkipBtn", "bottom", (230, 30), (200, 70), ["SKIP", "LOADING...", "NO VIDEO", "SKIPPED"],
                         "WatchVideoToSkipLvl", "#8E44AD", 26),
        ]),
    ])


def reward_panel():
    """The short card before the completion card: the level just finished and what it earned."""
    kids, card = end_card_texts("RewardPanel", (0, -110), (0, -160))
    return element("RewardPanel", "center", (0, 0), (520, 300), image=PANEL, active=False, components=[card],
                   children=[text("Title", "top", (0, -30), (480, 60), "CONGRATULATION !", 36, 4, ACCENT, True),
                             *kids])


def revive_offer():
    return panel("TapToWatch", active=False, color=DARK, children=[
        element("Card", "center", (0, 0), (600, 460), image=PANEL, children=[
            text("Title", "top", (0, -24), (560, 60), "TIME IS UP!", 42, 4, RED, True),
            text("Offer", "top", (0, -90), (560, 60), "Watch a video for 60 more seconds", 24, 4, WHITE),
            element("TapToReviveImage", "center", (0, -10), (180, 180), image=ACCENT, sprite="Circle",
                    fill=(4, 1.0), button=[call("WatchVideoToRevive")], children=[
                        text(face, "center", (0, 0), (160, 60), label, 28 if i == 0 else 20, 4, "#101820", True,
                             active=i == 0)
                        for i, (face, label) in enumerate(zip(OFFER_FACES, ["WATCH", "LOADING...", "NO VIDEO",
                                                                            "REVIVED"]))]),
            button("ReviveNoThanksBtn", "bottom", (0, 24), (240, 60), "NO, THANKS", [call("OnClickNoThanks")], GREY,
                   22, active=False),
        ]),
    ], components=[{"type": "FocusGroup", "firstSelected": CANVAS + "/" + _REVIVE + "/TapToReviveImage",
                    "cancelButton": CANVAS + "/" + _REVIVE + "/ReviveNoThanksBtn"}])


# The hint shown with the engine button, the tutorial's last step: nothing follows it, so it takes
# no clicks (and the panel no keys) while the player starts the engine.
LAST_HINT = "T6"


def tutorial(operation):
    """The tutorial panel with the hints over it. A click on the panel or on a hint advances the
    tutorial, and so do Enter, Space and the gamepad's A (the panel's focus group presses the
    panel, or NEXT once the panel stops taking clicks); a hint that names actions says their keys
    or gamepad buttons, whichever the player uses."""
    hints = []
    for name, anchor, pos, size, content, actions in TUTORIAL_HINTS:
        arrow = len(content) < 3
        line = size[1] - 10 if arrow or not actions else size[1] - 40
        kids = [text("Hint", "top", (0, -5), (size[0] - 20, line), content, 40 if arrow else 20, 4, "#101820", True,
                     raycast=False)]
        components = []
        if actions:
            kids += [text("Keys", "bottom", (0, 4), (size[0] - 20, 30), "Keys: " + binding_names(actions, "key"), 18,
                          4, "#1F4E8C", True, raycast=False),
                     text("Pad", "bottom", (0, 4), (size[0] - 20, 30), "Gamepad: " + binding_names(actions, "pad"), 18,
                          4, "#1F4E8C", True, active=False, raycast=False)]
            components.append({"type": "DeviceHint", "keys": "./Keys", "pad": "./Pad"})
        if name == "T10":
            kids.append(button("NextBtn", "bottom-right", (-8, 8), (110, 36), "NEXT", [call(operation)], GREEN, 18))
        clickable = not arrow and name != LAST_HINT
        hints.append(element(name, anchor, pos, size, image=ACCENT if arrow else "#FFFFFFF0", active=False,
                             button=[call(operation)] if clickable else None, children=kids,
                             components=components))
    return element("TutorialPanel", stretch=True, size=(0, 0), image="#00000040", sprite=None,
                   button=[call(operation)], active=False, children=[group("TutorialObjects", hints)],
                   components=[{"type": "FocusGroup", "firstSelected": CANVAS + "/" + _TUTORIAL_NEXT}])


def canvas(radio, missions, title, task_counts, tutorial_operation, city=False):
    """The display. task_counts: the count each task kind asks for, which its counter shows."""
    children = [
        gameplay_panel(radio, city, task_counts),
        minimap(),
        level_description(missions, title),
        pause_panel(),
        complete_panel(city),
        failed_panel(),
        revive_offer(),
        tutorial(tutorial_operation),
        element("BrakeFailedNotify", "center", (0, 170), (620, 90), image="#8A1010E6", active=False, children=[
            text("Notice", "center", (0, 0), (600, 84), "THE BRAKES HAVE FAILED! Steer clear and roll to the stop.",
                 24, 4, WHITE, True)]),
        reward_panel(),
        element("cameraMovmentPanel", "right", (-20, -60), (120, 200), image=DARK, active=False, children=[
            text("Label", "center", (0, 0), (110, 190), "DRAG TO\nLOOK\nAROUND", 18, 4, WHITE, True)]),
        # Shown for a few seconds when the orbit view comes up.
        element("orbitCamImg", "top", (-60, -150), (580, 46), image=DARK, active=False, children=[
            text("Hint", "center", (0, 0), (570, 40), "ORBIT VIEW: drag with the mouse to look around the bus",
                 18, 4, WHITE, True)]),
        element("DummyQualityControl", "bottom", (0, 8), (300, 30), image=DARK, active=False, children=[
            text("Label", "center", (0, 0), (290, 26), "TEST SET-UP", 16, 4, ACCENT, True)]),
        # Shown black when the view cuts (level start, stops, level end); it fades out and hides itself.
        element("fadePanel", stretch=True, size=(0, 0), image="#000000", sprite=None, raycast=False, active=False,
                components=[{"type": "ScreenFade", "time": 0.6}]),
        # Under the pop-ups and notices that follow.
        *remarks.caption(),
        *stop_notices(),
        *hazards.notices(),
        *fuel_panels(),
        *commercial_break_parts(),
        *rewards.gameplay_parts(),
        # Shown while the progress cannot be saved (an unreadable save file, a full disk).
        element("SaveNotice", "top", (-45, -92), (600, 44), image="#8A1010E6", active=False, raycast=False,
                children=[text("Text", "center", (0, 0), (590, 40), "", 16, 4, WHITE, True, raycast=False)]),
    ]
    return {"name": "Canvas", "components": [{"type": "RectTransform"},
                                             {"type": "Canvas", "referenceResolution": [1280, 720]},
                                             {"type": "SaveNotice", "notice": CANVAS + "/SaveNotice",
                                              "noticeText": CANVAS + "/SaveNotice/Text"}],
            "children": children}


# The commercial break's parts under the canvas: the black disc that covers the screen, and the
# countdown panel with its number and its emptying bar.
AD_BREAK_DISC = CANVAS + "/AdBreakDisc"
AD_BREAK_PANEL = CANVAS + "/AdBreakPanel"


def commercial_break_parts():
    return [
        dict(element("AdBreakDisc", "center", (0, 0), (100, 100), image="#000000", sprite="Circle", raycast=False,
                     active=False), scale=[0.8, 0.8, 0.8]),
        element("AdBreakPanel", "top", (0, -150), (420, 110), image=DARK, active=False, raycast=False, children=[
            text("Label", "top", (0, -6), (400, 36), "AD BREAK IN", 22, 4, WHITE, True, raycast=False),
            text("WaitText", "center", (0, -8), (200, 44), "5 ", 36, 4, ACCENT, True, raycast=False),
            element("FillBar", "bottom", (0, 8), (380, 10), image=ACCENT, fill=(0, 1.0), raycast=False),
            text("TickText", "bottom-right", (-4, 4), (60, 20), "", 12, 5, GREY, raycast=False, active=False),
        ]),
    ]


def commercial_break_fields():
    return {"blacScreen": AD_BREAK_DISC, "panel": AD_BREAK_PANEL, "fillBar": AD_BREAK_PANEL + "/FillBar",
            "waitText": AD_BREAK_PANEL + "/WaitText", "nextaddwaitText": AD_BREAK_PANEL + "/TickText"}


def stop_notices():
    """The notices that stops show: the task is not done yet, and the fare just paid."""
    return [
        element("IncompleteTaskPanel", "center", (0, 150), (640, 90), image="#8A5A10E6", active=False, children=[
            text("Notice", "center", (0, 0), (620, 84), "Finish the level's task first, then come back to this stop.",
                 24, 4, WHITE, True)]),
        element("FareAmountObject", "top-right", (-40, -110), (200, 60), image=DARK, active=False, children=[
            text("Amount", "center", (0, 0), (190, 54), "+400", 32, 4, ACCENT, True)]),
    ]


# The parts of the display that scene fields point at, in the order the fields are written:
# (field, component whose field it is, path under the canvas or a list of them, city display only).
# Every place that names one of these parts takes its path from here, and each scene's build checks
# every path against the display it built.
CONTROLLER, COUNTERS = "GameManagerU", "FirstModeManager"
_GP = "GamePlayPanel"
_UI = _GP + "/UIGrp"
_PAUSE = "PausePanel/Card"
_FAIL = "levelFailedPanel/Card"
_COMPLETE = "levelCompletePanel/Card"
_REVIVE = "TapToWatch/Card"
MISSIONS = "levelDescriptionPanel/Card/Missions"
_TUTORIAL = "TutorialPanel/TutorialObjects"
_TUTORIAL_NEXT = _TUTORIAL + "/T10/NextBtn"

REFERENCES = [
    ("checkpointBg", CONTROLLER, _GP + "/checkpointBg", False),
    ("crntTime", CONTROLLER, _GP + "/TimeBox/crntTime", False),
    ("TimeBox", CONTROLLER, _GP + "/TimeBox", False),
    ("TimerText", CONTROLLER, _GP + "/TimerText", False),
    ("timebombnotification", CONTROLLER, _GP + "/timebombnotification", False),
    ("TotalScore", CONTROLLER, _GP + "/CoinBox/TotalScore", False),
    ("GamePlayPanel", CONTROLLER, _GP, False),
    ("PausePanel", CONTROLLER, "PausePanel", False),
    ("levelDescriptionPanel", CONTROLLER, "levelDescriptionPanel", False),
    ("levelCompletePanel", CONTROLLER, "levelCompletePanel", False),
    ("levelFailedPanel", CONTROLLER, "levelFailedPanel", False),
    ("UIGrp", CONTROLLER, _UI, False),
    ("MinimaPCanvasCity", CONTROLLER, "MinimaPCanvasCity", False),
    ("TapToWatch", CONTROLLER, "TapToWatch", False),
    ("ReviveNoThanksBtn", CONTROLLER, _REVIVE + "/ReviveNoThanksBtn", False),
    ("TapToReviveImage", CONTROLLER, _REVIVE + "/TapToReviveImage", False),
    ("cameraMovmentPanel", CONTROLLER, "cameraMovmentPanel", False),
    ("RewardPanel", CONTROLLER, "RewardPanel", False),
    ("AudioSliderFailPanel", CONTROLLER, _FAIL + "/AudioSliderFailPanel", False),
    ("SoundsSliderFailPanel", CONTROLLER, _FAIL + "/SoundsSliderFailPanel", False),
    ("DummyQualityControl", CONTROLLER, "DummyQualityControl", False),
    ("gameplayControlTargetImages", CONTROLLER,
     [_UI + "/ControlChange/G%d" % i for i in range(len(CONTROL_SCHEMES))], False),
    ("pauseControlTargetImages", CONTROLLER,
     [_PAUSE + "/ControlMarkers/P%d" % i for i in range(len(CONTROL_SCHEMES))], False),
    ("FailControlTargetImages", CONTROLLER,
     [_FAIL + "/ControlMarkers/F%d" % i for i in range(len(CONTROL_SCHEMES))], False),
    ("controlHolder", CONTROLLER, _UI + "/ControlChooser/controlHolder", False),
    ("GasBtn", CONTROLLER, _UI + "/GasBtn", False),
    ("BrakeBtn", CONTROLLER, _UI + "/BrakeBtn", False),
    ("HandBrake", CONTROLLER, _UI + "/HandBrake", False),
    ("AutoDriveBtn", CONTROLLER, _UI + "/AutoDriveBtn", False),
    ("ManualDriveBtn", CONTROLLER, _UI + "/ManualDriveBtn", False),
    ("CruseControlBtn", CONTROLLER, _UI + "/CruseControlBtn", False),
    ("CruiseTxt", CONTROLLER, _UI + "/CruiseTxt", False),
    ("PaddleShiftObj", CONTROLLER, _UI + "/PaddleShiftObj", False),
    ("currentBusSpeed", CONTROLLER, _UI + "/PaddleShiftObj/currentBusSpeed", False),
    ("engineBtn", CONTROLLER, _UI + "/engineBtn", False),
    ("MapArrowPointer", CONTROLLER, _UI + "/MapArrowPointer", False),
    ("PauseBtn", CONTROLLER, _UI + "/PauseBtn", False),
    ("viperBtn", CONTROLLER, _UI + "/viperBtn", False),
    ("RespawnBtn", CONTROLLER, _UI + "/RespawnBtn", False),
    ("MycameraBtn", CONTROLLER, _UI + "/MycameraBtn", False),
    ("watchVideoBtn", CONTROLLER, _UI + "/watchVideoBtn", False),
    ("fadePanel", CONTROLLER, "fadePanel", False),
    ("minimapUI", CONTROLLER, "MinimaPCanvasCity/MapView", False),
    ("orbitCamImg", CONTROLLER, "orbitCamImg", False),
    ("UItoHide", CONTROLLER, _GP + "/UItoHide", False),
    ("TutorialPanel", CONTROLLER, "TutorialPanel", False),
    ("TutorialObjects", CONTROLLER, [_TUTORIAL + "/" + hint[0] for hint in TUTORIAL_HINTS], False),
    ("AudioSlider", CONTROLLER, _PAUSE + "/AudioSlider", False),
    ("SoundsSlider", CONTROLLER, _PAUSE + "/SoundsSlider", False),
    ("BrakeFailedNotify", CONTROLLER, "BrakeFailedNotify", False),
    ("StarfillImages", CONTROLLER, [_PAUSE + "/Stars/Star%d/Fill" % i for i in range(RATING_STARS)], False),
    ("_MissionTexts", CONTROLLER, MISSIONS, False),  # one per level: see mission_paths
    ("IncompleteTaskPanel", CONTROLLER, "IncompleteTaskPanel", False),
    ("FareAmountObject", CONTROLLER, "FareAmountObject", False),
    ("EarlyArrivalTimeObj", CONTROLLER, _COMPLETE + "/EarlyArrivalTimeObj", True),
    ("TotalTimeObj", CONTROLLER, _COMPLETE + "/TotalTimeObj", True),
    ("ArrivalTimeText", CONTROLLER, _COMPLETE + "/TotalTimeObj/ArrivalTimeText", True),
    ("TimerBG", COUNTERS, _GP + "/TimerBG", True),
    ("CoinsBG", COUNTERS, _GP + "/CoinsBG", True),
    ("CashBg", COUNTERS, _GP + "/CashBg", True),
    ("CheckpointsCounterObj", COUNTERS, _GP + "/CheckpointsCounterObj", True),
    ("HealthBar", COUNTERS, _GP + "/HealthBar", True),
    ("BusHealthBar", COUNTERS, _GP + "/HealthBar/BusHealthBar", True),
] + rewards.REFERENCES + [(field, CONTROLLER, where, False) for field, where in FUEL_REFERENCES + hazards.REFERENCES]


def mission_name(index):
    return "Mission%02d" % (index + 1)


def references(component, level_count, city):
    """The fields of `component` that point into this scene's display, with absolute paths."""
    def absolute(field, where):
        if field == "_MissionTexts":
            return [CANVAS + "/" + where + "/" + mission_name(i) for i in range(level_count)]
        if isinstance(where, list):
            return [CANVAS + "/" + w for w in where]
        return CANVAS + "/" + where
    return {field: absolute(field, where) for field, owner, where, city_only in REFERENCES
            if owner == component and (city or not city_only)}


def controller_fields(level_count, city):
    """The scene fields of the gameplay controller that point into the heads-up display."""
    return references(CONTROLLER, level_count, city)


def first_mode_manager():
    return {"name": "FirstModeManager", "components": [dict({"type": COUNTERS}, **references(COUNTERS, 0, True))]}


def check_references(canvas_object, level_count, city):
    """Fails the build when a field of the table points at no part of the display that was built."""
    built = set()

    def walk(obj, path):
        here = path + "/" + obj["name"]
        built.add(here)
        for child in obj.get("children", []):
            walk(child, here)
    walk(canvas_object, "")
    for component in (CONTROLLER, COUNTERS):
        for field, where in references(component, level_count, city).items():
            for path in where if isinstance(where, list) else [where]:
                if path not in built:
                    raise SystemExit("heads-up display: %s.%s points at %s, which the display does not have"
                                     % (component, field, path))
