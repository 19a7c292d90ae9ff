"""The garage of the main menu: the store panel over a 3D showroom, the store controller on the
menu manager's object, and the showroom template "BusSelection/BusSelection" with the six buses.
Laid out at 1280 x 720."""

from .buses import BUSES, bus_body
from .objects import empty, mesh
from .ui import (ACCENT, BLUE, DARK, GREEN, GREY, PANEL, WHITE, button, call, element, focus_group, text)

STORE = "StorePanel"
CANVAS = "/MenuCanvas"
BASE = CANVAS + "/" + STORE + "/"
MENU = "/MenuManager"
SHOWROOM_TEXTURE = "Showroom"
SHOWROOM_TEMPLATE = "BusSelection/BusSelection"
# Where the showroom stands: far below the menu's own camera, which never sees it.
SHOWROOM_AT = (0, -400, 0)

# The store's own facts of each bus, in showroom order: the name it shows, its price in coins and
# its seats. The driving figures come from the bus table itself.
SHOP = [
    ("City Runner", 0, 32),
    ("Metro Glide", 3000, 36),
    ("Green Line", 8000, 40),
    ("Sunset Coach", 15000, 48),
    ("Night Express", 25000, 44),
    ("Alpine Tourer", 40000, 52),
]
SPEC_NAMES = ["TOP SPEED", "ACCELERATION", "HANDLING", "SEATS"]
SPEC_UNITS = ["km/h", "/ 10", "/ 10", ""]
OFFER_FACES = ("Normal", "Loading", "NotAvailable", "Done")


def spec_values(b, seats):
    """What each bar measures: top speed (km/h), pull (engine force per tonne), steering lock
    (degrees) and seats."""
    return [b["top"], b["force"] / (b["mass"] / 1000.0), b["steer"], seats]


# The bars whose number is a rating out of 10 rather than the measure itself.
RATED = {1, 2}


def specifications():
    values = [spec_values(b, seats) for b, (_, _, seats) in zip(BUSES, SHOP)]
    # Each bar is filled by where the bus stands between the weakest and the best, so that the
    # buses compare at a glance.
    best = [max(v[k] for v in values) for k in range(len(SPEC_NAMES))]
    worst = [min(v[k] for v in values) for k in range(len(SPEC_NAMES))]
    specs = []
    for v in values:
        amount = [round(0.3 + 0.7 * (v[k] - worst[k]) / float(best[k] - worst[k] or 1), 3)
                  for k in range(len(SPEC_NAMES))]
        shown = [int(round(10 * amount[k])) if k in RATED else int(round(v[k])) for k in range(len(SPEC_NAMES))]
        specs.append({"amount": amount, "Textamount": shown})
    return specs


def offer(name, pos, labels, operation, colour):
    return element(name, "center", pos, (300, 70), image=colour, button=[call(operation, target=MENU,
                                                                                component="StoreManager")],
                   children=[element(face, stretch=True, size=(-12, -8), text=label, font=22, bold=True,
                                     active=i == 0) for i, (face, label) in enumerate(zip(OFFER_FACES, labels))])


def store_call(operation):
    return [call(operation, target=MENU, component="StoreManager")]


def spec_row(k, name):
    y = -20 - 40 * k
    return element("Spec%d" % k, "top-left", (24, y), (420, 34), children=[
        text("Label", "left", (0, 0), (150, 34), name, 16, 3, WHITE, True),
        element("Track", "left", (150, 0), (200, 16), image="#FFFFFF33", children=[
            element("Fill", stretch=True, size=(0, 0), image=ACCENT, fill=(0, 0.5))]),
        text("Value", "left", (360, 0), (60, 34), "0", 18, 5, ACCENT, True)])


def component_offer(name, pos, size, labels, target, component, operation, colour, active=True):
    """An offer button whose faces follow OFFER_FACES, calling `operation` of a component."""
    return element(name, "center", pos, size, image=colour, active=active,
                   button=[call(operation, target=target, component=component)],
                   children=[element(face, stretch=True, size=(-12, -8), text=label, font=22, bold=True,
                                     active=i == 0) for i, (face, label) in enumerate(zip(OFFER_FACES, labels))])


def gift_panel():
    here = BASE + "GiftPanel"
    gift = {"type": "Gift", "animmatedGiftbox": here + "/Box/GiftBox", "rewardBtn": here + "/Box/rewardBtn",
            "claimBtn": here + "/Box/claimBtn", "closeBtn": here + "/Box/closeBtn"}
    return element("GiftPanel", stretch=True, size=(0, 0), image="#000000B0", sprite=None, active=False,
                   components=[gift, focus_group("./Box/rewardBtn", "./Box/closeBtn")], children=[
        element("Box", "center", (0, 0), (560, 400), image=PANEL, children=[
            text("Title", "top", (0, -20), (520, 50), "GIFT BOX", 34, 4, ACCENT, True),
            element("GiftBox", "center", (0, 50), (140, 120), image="#D8342C",
                    components=[{"type": "Animator"}], children=[
                        element("Ribbon", "center", (0, 0), (24, 120), image=ACCENT, sprite=None)]),
            text("Message", "center", (0, -40), (520, 40), "Watch a video to earn a gift of 1000 coins.", 20, 4,
                 WHITE),
            component_offer("rewardBtn", (0, -105), (300, 64), ["WATCH VIDEO", "LOADING...", "NO VIDEO", ""],
                            here, "Gift", "GIftReward", "#8E44AD"),
            button("claimBtn", "center", (0, -105), (300, 64), "CLAIM 1000 COINS",
                   [call("ClaimBUtton", target=here, component="Gift")], GREEN, 24, active=False),
            button("closeBtn", "top-right", (-12, -12), (56, 50), "X", [call("Close", target=here, component="Gift")],
                   GREY, 24)])])


def bundle_panel():
    here = BASE + "BundlePanel"
    bundles = {"type": "MultipleReward", "rewardCount": here + "/Box/rewardCount",
               "rewardAmount": here + "/Box/rewardAmount", "congratsText": here + "/Box/congratsPanel/Text",
               "congratsPanel": here + "/Box/congratsPanel", "watchrewardBtn": here + "/Box/watchrewardBtn"}
    return element("BundlePanel", stretch=True, size=(0, 0), image="#000000B0", sprite=None, active=False,
                   components=[bundles, focus_group("./Box/watchrewardBtn", "./Box/CloseBtn")], children=[
        element("Box", "center", (0, 0), (560, 400), image=PANEL, children=[
            text("Title", "top", (0, -20), (520, 50), "COIN BUNDLES", 34, 4, ACCENT, True),
            text("Message", "top", (0, -70), (520, 40), "Three videos in a row: 2000, 4000, then 6000 coins.", 18,
                 4, WHITE),
            text("rewardCount", "center", (-120, 40), (160, 60), "1/3", 40, 4, WHITE, True),
            text("rewardAmount", "center", (90, 40), (240, 60), "$2000", 40, 4, ACCENT, True),
            component_offer("watchrewardBtn", (0, -60), (300, 64), ["WATCH VIDEO", "LOADING...", "NO VIDEO", ""],
                            here, "MultipleReward", "NewRewardVideoForSequenceReward", "#8E44AD"),
            element("congratsPanel", "bottom", (0, 70), (520, 44), image=GREEN, active=False, children=[
                text("Text", "center", (0, 0), (510, 40), "", 18, 4, WHITE, True)]),
            button("CloseBtn", "bottom", (0, 16), (200, 50), "CLOSE", store_call("CloseBundles"), GREY, 22)])])


def store_panel():
    card = element("Card", "bottom-left", (30, 30), (470, 300), image=PANEL, children=[
        text("_NameText", "top", (0, -14), (440, 50), "", 34, 4, ACCENT, True),
        element("Specs", "top-left", (0, -70), (470, 170), children=[spec_row(k, n) for k, n in enumerate(SPEC_NAMES)]),
        text("PriceTextUI", "bottom-left", (24, 16), (120, 40), "PRICE", 20, 3, WHITE, True),
        text("_PriceText", "bottom-left", (130, 16), (300, 40), "", 28, 3, ACCENT, True),
    ])
    dialogue = element("_DialoguePanel", stretch=True, size=(0, 0), image="#000000B0", sprite=None, active=False,
                       components=[focus_group("./Box/freeCashBtn", "./Box/CloseBtn")], children=[
        element("Box", "center", (0, 0), (700, 360), image=PANEL, children=[
            text("Title", "top", (0, -24), (660, 50), "NOT ENOUGH COINS", 34, 4, ACCENT, True),
            text("Message", "top", (0, -80), (660, 60),
                 "Watch a video for free coins, or take this bus for one test drive.", 20, 4, WHITE),
            offer("freeCashBtn", (-160, -30), ["FREE 5000 COINS", "LOADING...", "NO VIDEO", "COINS ADDED"],
                  "WatchRewardedForCashInStore", GREEN),
            offer("unlockBusBtn", (160, -30), ["TEST DRIVE", "LOADING...", "NO VIDEO", "READY"],
                  "WatchRewardedToUnlockBus", "#8E44AD"),
            button("CloseBtn", "bottom", (0, 24), (200, 60), "CLOSE", store_call("CloseDialogue"), GREY, 22)])])
    return element(STORE, stretch=True, size=(0, 0), image="#000000", sprite=None, active=False,
                   components=[focus_group("./NextButton", "./BackButton")], children=[
        # The showroom camera's picture behind the store's controls.
        {"name": "Showroom", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                             "sizeDelta": [0, 0]},
                                            {"type": "RawImage", "texture": SHOWROOM_TEXTURE, "raycastTarget": False}]},
        text("Title", "top", (0, -20), (600, 60), "GARAGE", 44, 4, WHITE, True),
        element("CashParentObj", "top-right", (-100, -24), (220, 56), image=DARK,
                components=[{"type": "Animator", "enabled": False}], children=[
            text("TotalCash", "center", (0, 0), (200, 50), "0", 28, 4, ACCENT, True)]),
        button("AddCash", "top-right", (-30, -28), (56, 50), "+", store_call("AddCashWatchVideo"), GREEN, 30),
        button("GiftButton", "top-right", (-30, -92), (130, 46), "GIFT", store_call("OpenGift"), "#D8342C", 22),
        button("BundlesButton", "top-right", (-170, -92), (130, 46), "BUNDLES", store_call("OpenBundles"),
               "#8E44AD", 20),
        button("LeftNav", "left", (30, 40), (80, 110), "<", store_call("Previous"), BLUE, 48),
        button("RightNav", "right", (-30, 40), (80, 110), ">", store_call("Next"), BLUE, 48),
        card,
        button("BackButton", "top-left", (30, -24), (160, 56), "BACK", store_call("BackToMenu"), GREY, 24),
        button("BuyButton", "bottom-right", (-40, 40), (280, 80), "BUY", store_call("Buy"), ACCENT, 32),
        button("NextButton", "bottom-right", (-40, 40), (280, 80), "DRIVE", store_call("LoadLevel"), GREEN, 32),
        element("DestinationPosition", "bottom-right", (-40, 40), (10, 10)),
        element("PurchasedDialogue", "center", (0, 120), (520, 80), image=GREEN, active=False, children=[
            text("Text", "center", (0, 0), (500, 70), "BUS PURCHASED!", 34, 4, WHITE, True)]),
        dialogue,
        gift_panel(),
        bundle_panel(),
    ])


def store_manager():
    specs = specifications()
    return {"type": "StoreManager",
            "StoreElements": [{"_Name": name, "_Price": price} for name, price, _ in SHOP],
            "specification": specs,
            "fillBar": [BASE + "Card/Specs/Spec%d/Track/Fill" % k for k in range(len(SPEC_NAMES))],
            "specificationText": [BASE + "Card/Specs/Spec%d/Value" % k for k in range(len(SPEC_NAMES))],
            "TotalCash": BASE + "CashParentObj/TotalCash", "_NameText": BASE + "Card/_NameText",
            "_PriceText": BASE + "Card/_PriceText", "PriceTextUI": BASE + "Card/PriceTextUI",
            "NextButton": BASE + "NextButton", "BuyButton": BASE + "BuyButton",
            "PurchasedDialogue": BASE + "PurchasedDialogue", "_DialoguePanel": BASE + "_DialoguePanel",
            "freeCashBtn": BASE + "_DialoguePanel/Box/freeCashBtn",
            "unlockBusBtn": BASE + "_DialoguePanel/Box/unlockBusBtn",
            "DestinationPosition": BASE + "DestinationPosition", "CashParentObj": BASE + "CashParentObj",
            "StoreObjects": "/StoreObjects", "RightNav": BASE + "RightNav", "LeftNav": BASE + "LeftNav",
            "GiftPanel": BASE + "GiftPanel", "BundlePanel": BASE + "BundlePanel"}


def spinning_wheel(name, pos, model, brake_sound):
    """A showroom wheel: its arrival spin-down forward or back, the body's nod when it pulls up, and
    on one wheel of each bus the brakes' hiss."""
    parts = [{"type": "WheelRotation1", "enabled": False}, {"type": "WheelRotation2", "enabled": False},
             {"type": "BodyEffectOnBrake", "body": model}]
    if brake_sound:
        parts.append({"type": "AudioSource", "clip": "brake_air", "playOnAwake": False})
    return mesh(name, "Bus/Wheel", pos, extra=parts)


def nodding_body(body):
    """The bus body, which nods forward or back when the wheels pull up."""
    states = [{"name": "Rest", "length": 1, "loop": True},
              {"name": "Nod", "length": 0.7, "clip": "effects/BodyNod"},
              {"name": "NodBack", "length": 0.7, "clip": "effects/BodyNodBack"}]
    transitions = [{"from": "*", "to": "Nod", "conditions": [{"parameter": "Brake"}]},
                   {"from": "*", "to": "NodBack", "conditions": [{"parameter": "BackBrake"}]},
                   {"from": "Nod", "to": "Rest", "hasExitTime": True, "exitTime": 1},
                   {"from": "NodBack", "to": "Rest", "hasExitTime": True, "exitTime": 1}]
    controller = {"parameters": [{"name": "Brake", "type": 3}, {"name": "BackBrake", "type": 3}],
                  "states": states, "transitions": transitions}
    return empty("Model", components=[{"type": "Animator", "controller": controller}], children=body)


def showroom_bus(k):
    b = BUSES[k]
    length = b["length"]
    body = [part for part in bus_body("BusPaint%d" % k, "BusTrim%d" % k, length) if not part["name"].startswith("Wheel")]
    model = "AllBuses/Bus%d/Turn/Model" % k
    wheels = [spinning_wheel(n, (x, 0.5, z), model, n == "WheelFL") for n, x, z in
              (("WheelFL", -1.15, 3.9 * length), ("WheelFR", 1.15, 3.9 * length),
               ("WheelRL", -1.15, -2.9 * length), ("WheelRR", 1.15, -2.9 * length))]
    lights = empty("Lights", (0, 6, 0), active=False, children=[
        empty("Key", (6, 4, 8), components=[{"type": "Light", "lightType": 1, "intensity": 2.0, "range": 30,
                                              "color": "#FFF2D8"}]),
        empty("Rim", (-7, 3, -6), components=[{"type": "Light", "lightType": 1, "intensity": 1.2, "range": 30,
                                                "color": "#9CC8FF"}])])
    # Bus k + 1 stands 80 m before bus k, so that the row at 37 + 80 k brings bus k before the camera.
    turning = empty("Turn", yaw=210, components=[{"type": "RotateBus"}],
                    children=[nodding_body(body), empty("Wheels", children=wheels)])
    return empty("Bus%d" % k, (-37 - 80 * k, 0, 0), children=[
        turning, lights, mesh("Plinth", "Zone/Area", (0, 0.02, 0), materials=["ShowroomFloor"], scale=[4, 1, 4])])


def showroom():
    buses = [showroom_bus(k) for k in range(len(BUSES))]
    row = empty("AllBuses", (37, 0, 0), children=buses)
    return {"name": "BusSelection", "components": [{
        "type": "Bus", "allBuses": "AllBuses",
        "buses": ["AllBuses/Bus%d" % k for k in range(len(BUSES))],
        "wheelModel": ["AllBuses/Bus%d/Turn/Wheels" % k for k in range(len(BUSES))],
        "busLights": ["AllBuses/Bus%d/Lights" % k for k in range(len(BUSES))]}],
        "children": [
            row,
            mesh("Floor", "Zone/Area", (0, 0, 0), materials=["ShowroomFloor"], scale=[300, 1, 40]),
            {"name": "Sun", "rotation": [40, -30, 0], "components": [{"type": "Light", "intensity": 0.9}]},
            {"name": "ShowroomCamera", "position": [-2.5, 3.2, -23], "rotation": [4, 0, 0], "components": [
                {"type": "Camera", "fieldOfView": 40, "clearFlags": 2, "backgroundColor": "#1C2633",
                 "targetTexture": SHOWROOM_TEXTURE, "depth": -2}]},
        ]}


def install(objects):
    """Puts the store into the menu scene's objects: its panel on the menu canvas, its controller on
    the menu manager's object and the showroom's holder."""
    for o in objects:
        if o["name"] == "MenuCanvas":
            o["children"].insert(len(o["children"]) - 2, store_panel())
        if o["name"] == "MenuManager":
            o["components"][0]["StorePanel"] = CANVAS + "/" + STORE
            o["components"].append(store_manager())
    objects.append(empty("StoreObjects", SHOWROOM_AT, components=[{"type": "LerpBuses", "TargetTransform": "/StoreObjects/Target"}],
                         children=[empty("Target", (37, 0, 0))]))


SCENE_EXTRAS = {"renderTextures": {SHOWROOM_TEXTURE: {"width": 1280, "height": 720}}}


def build(out):
    out.owns("templates/BusSelection")
    out.write("templates/%s.json" % SHOWROOM_TEMPLATE, showroom())
