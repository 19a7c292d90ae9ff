"""The splash scene (build index 0) and the main menu scene "MainMenu" (build index 1): the privacy
notice and the countdown, the shared pop-up, the main panel with its profile, settings and quit
question, the mode-selection screen and the level lists of every mode."""

from . import sound, store
from .match_screen import match_screen
from .popup import popup_panel
from .scenes import fix_paths
from .ui import ACCENT, BLUE, DARK, GREEN, GREY, PANEL, RED, WHITE, button, call, element, focus, group, panel
from .ui import rect, slider, text

MENU = "/MenuManager"
LISTS = "/MenuCanvas/LevelSelectionPanel"
CANVAS = "/MenuCanvas"

# The addresses the menu's links open. Store pages of the game and of the maker, the three games
# that the menu's cross-promotion buttons show, and the keys that OpenCpLink knows with their pages.
LINKS = {
    "StorePageAddress": "https://vantorra.example/store",
    "DeveloperPageAddress": "https://vantorra.example/developer",
    "CrossPromotionAddresses": ["https://vantorra.example/games/coach-run",
                                "https://vantorra.example/games/harbour-ferry",
                                "https://vantorra.example/games/mountain-truck"],
    "CpLinkKeys": ["coach", "ferry"],
    "CpLinkAddresses": ["https://vantorra.example/games/coach-run", "https://vantorra.example/games/harbour-ferry"],
}
CROSS_PROMOTION_TITLES = ["COACH RUN", "HARBOUR FERRY", "MOUNTAIN TRUCK"]

# Seconds from the splash's start to the main menu.
SPLASH_SECONDS = 7

# The mixers of the menu's music and sounds, with the parameters the settings set in decibels.
MIXERS = {
    "Music": {"groups": [{"name": "Master"}, {"name": "Music", "parent": "Master"}], "exposed": {"MusicVol": "Music"}},
    "Sounds": {"groups": [{"name": "Master"}, {"name": "Sounds", "parent": "Master"}],
               "exposed": {"SoundsVol": "Sounds"}},
}

# The level lists, by mode number: the list holder's name on the menu manager, the level-selection
# fields of its buttons and pictures, the operation a level button calls, the title, and the colour.
LEVEL_LISTS = {
    1: ("LevelSelectionPremiumPanel", "cityLevels", "LevelImagesClassic", "CallingMethod", "CITY", "#2C7BD8"),
    2: ("LevelSelectionSuperPremium", "LevelsHighwayMode", "LevelImagesHighway", "CallingMethodHighwayMode",
        "HIGHWAY", "#2EAD4B"),
    3: ("LevelSelectionMultiplayer", "LevelsMultiMode", "LevelImagesMultiplayer", "CallingMethodMultiMode", "RACE",
        "#D8342C"),
    4: ("LevelSelectionSuperDhuper", "LevelSupDhupMode", "LevelImagesSupDhup", "CallingMethodSupDhupMode",
        "OFF-ROAD", "#B8742C"),
}
# The picture of a level in its list: sprites/levels/<mode name><level, two digits>.png.
PICTURE_SPRITE = "levels/%s%02d"

LEVEL_BUTTON = (220, 270)  # width, height of a level's button
LEVEL_STEP = 240  # from one level button to the next
AVATAR_COLOURS = ["#2C7BD8", "#2EAD4B", "#D8342C", "#FFC629", "#8A4FD8", "#2CB8B8"]
AVATAR_LETTERS = ["A", "B", "C", "D", "E", "F"]


def managers():
    """The process-wide managers a normal run creates here; the copies that scenes loaded later
    bring remove themselves."""
    return [
        {"name": "QualitySettings", "components": [{"type": "QualitySettingScript", "QualityLevel": 2}]},
        sound.click_sound_object(),
        {"name": "AdsManager", "components": [{"type": "AdsManager"}]},
        popup_panel(),
    ]


def camera(colour):
    return {"name": "Main Camera", "tag": "MainCamera", "position": [0, 4, -12], "rotation": [12, 0, 0],
            "components": [{"type": "Camera", "fieldOfView": 55, "clearFlags": 2, "backgroundColor": colour},
                           {"type": "AudioListener"}]}


def wheel(name="Wheel", anchor="center", pos=(0, 0), size=64):
    """A spinner: a ring with a gap, turned by its loading screen."""
    return element(name, anchor, pos, (size, size), image=ACCENT, sprite="Ring", fill=(4, 0.75), raycast=False)


def loading_screen(name, title, colour, active=False, splash=False, children=()):
    """A full-screen loading picture with its spinner."""
    comp = {"type": "loadingImage", "wheel": "./Wheel"}
    if splash:
        comp.update({"is_splash_scene": True, "MaxTime": SPLASH_SECONDS, "privacyPanel": "./PrivacyPanel"})
    # On the splash the spinner and its word sit high, clear of the privacy notice below them.
    spinner = [wheel("Wheel", "top", (0, -302)), text("Loading", "top", (0, -310), (600, 44), "LOADING...", 28, 4,
                                                        ACCENT, True)] if splash else [
        wheel(pos=(0, 60)), text("Loading", "center", (0, -10), (600, 44), "LOADING...", 28, 4, ACCENT, True)]
    # A focus group without controls: while it shows, the keys reach nothing below it.
    return element(name, stretch=True, size=(0, 0), image=colour, sprite=None, active=active,
                   components=[comp, focus()],
                   children=[text("Title", "top", (0, -50), (1000, 110), title, 72, 4, WHITE, True), *spinner,
                             *children])


def privacy_panel():
    notice = ("Vantorra keeps your progress and settings on this computer only. The game shows ads and "
              "counts how its menus and levels are used, so that they can be improved. Nothing that "
              "names you leaves this computer.")
    return element("PrivacyPanel", "bottom", (0, 20), (1000, 320), image="#101820F8",
                   components=[focus("AcceptButton", "CloseButton")], children=[
        text("Title", "top", (0, -18), (760, 56), "PRIVACY NOTICE", 34, 4, ACCENT, True),
        text("Notice", "top", (0, -78), (920, 120), notice, 22, 4, WHITE),
        button("AcceptButton", "bottom", (0, 22), (260, 64), "ACCEPT", [call("OnAcceptClicked", target="./../..")],
               GREEN, 28),
        button("CloseButton", "top-right", (-14, -14), (56, 56), "X", [call("ClosePrivacyPanel", target="./../..")],
               GREY, 26),
    ])


def splash():
    canvas = {"name": "Canvas", "components": [{"type": "RectTransform"},
                                               {"type": "Canvas", "referenceResolution": [1280, 720]}],
              "children": [loading_screen("Splash", "VANTORRA", "#0E1A2B", active=True, splash=True, children=[
                  text("Tagline", "top", (0, -150), (900, 44), "DRIVE THE CITY BUS", 28, 4, "#A8C4E0", True),
                  privacy_panel()])]}
    objects = [camera("#0E1A2B"), *managers(), {"name": "SplashScript", "components": [{"type": "SplashScript"}]},
               canvas]
    for o in objects:
        fix_paths(o, "")
    return {"buildIndex": 0, "name": "Splash", "objects": objects}


def menu_button(name, pos, label, operation, colour=BLUE, size=(300, 76), font=30, anchor="center", argument=None,
                children=()):
    return button(name, anchor, pos, size, label, [call(operation, argument, target=MENU)], colour, font,
                  children=children)


def main_panel():
    cross = [menu_button("CrossPromotion%d" % (i + 1), (-230 + 230 * i, 40), title, "OpenCrossPromotion", GREY,
                         (210, 52), 18, "bottom", i) for i, title in enumerate(CROSS_PROMOTION_TITLES)]
    return group("MenuPanel", [
        text("Title", "top", (0, -40), (900, 100), "VANTORRA", 76, 4, WHITE, True),
        element("Coins", "top-right", (-24, -24), (230, 56), image=DARK, children=[
            element("Icon", "left", (10, 0), (40, 40), image=ACCENT, sprite="Coin"),
            text("CurrentCash", "right", (-14, 0), (160, 48), "0", 28, 5, ACCENT, True)]),
        menu_button("PlayButton", (0, 70), "PLAY", "OpenSelectionScreen", GREEN, (360, 100), 42, children=[
            element("PlayIcon", "left", (40, 0), (52, 52), image=WHITE, sprite="Play", raycast=False)]),
        menu_button("SettingsButton", (-170, -60), "SETTINGS", "OpenSettingPAnel", BLUE, (320, 72), 26),
        menu_button("FreeCoinsButton", (170, -60), "FREE COINS", "WatchVideo", "#B8742C", (320, 72), 26),
        menu_button("ShareButton", (-220, -160), "SHARE", "OnClickShare", GREY, (200, 60), 22),
        menu_button("RateButton", (0, -160), "RATE US", "OnClickRateUs", GREY, (200, 60), 22),
        menu_button("MoreGamesButton", (220, -160), "MORE GAMES", "OnClickMoreGames", GREY, (200, 60), 22),
        menu_button("QuitButton", (24, 24), "QUIT", "ShowQuit", RED, (160, 60), 24, "bottom-left"),
        text("MoreFromUs", "bottom", (0, 98), (600, 30), "MORE FROM US", 20, 4, "#A8C4E0", True),
        *cross,
    ], components=[focus("PlayButton", "QuitButton")])


def profile_creator():
    avatars = [element(str(i), "center", (-325 + 130 * i, 90), (60, 60), image=AVATAR_COLOURS[i], sprite="Circle",
                       button=[call("OnAvatarClick", target=MENU)], children=[
                           text("Letter", "center", (0, 0), (50, 50), AVATAR_LETTERS[i], 28, 4, WHITE, True)])
               for i in range(len(AVATAR_COLOURS))]
    name_field = element("NameInput", "left", (0, 0), (420, 70), image=WHITE, sprite="InputFieldBackground",
                         components=[{"type": "InputField", "characterLimit": 16, "textComponent": "./Text",
                                      "placeholder": "./Placeholder"}], children=[
        text("Text", "center", (0, 0), (390, 60), "", 30, 3, "#101820"),
        text("Placeholder", "center", (0, 0), (390, 60), "Type your name", 28, 3, "#808890")])
    return panel("ProfileCreator", active=False, color="#0E1A2BF2", components=[focus("EnterNameButton")], children=[
        text("Title", "top", (0, -40), (900, 70), "CREATE YOUR PROFILE", 48, 4, ACCENT, True),
        text("AvatarLabel", "center", (0, 170), (800, 40), "CHOOSE AN AVATAR", 26, 4, WHITE, True),
        element("Avatars", stretch=True, size=(0, 0), children=avatars),
        element("InputFlare", "center", (0, -30), (600, 96), image="#FFC62918", raycast=False),
        menu_button("EnterNameButton", (0, -30), "ENTER YOUR NAME", "EnterName", BLUE, (420, 76), 28),
        element("InpputNameField", "center", (0, -30), (600, 76), active=False, children=[
            name_field, menu_button("OkButton", (0, 0), "OK", "ProfileSaved", GREEN, (150, 70), 28, "right")]),
        element("YourNameText", "center", (0, -30), (600, 76), active=False, children=[
            text("Name", "center", (0, 0), (600, 70), "", 40, 4, WHITE, True)]),
        menu_button("SkipButton", (0, 64), "SKIP", "LoadMenuAfterProfileCreation", GREY, (240, 70), 26, "bottom"),
        element("NxtBtonToLoadPlayerMatchScreen", "bottom", (0, 40), (280, 80), active=False, children=[
            menu_button("NextButton", (0, 0), "NEXT", "LoadMenuAfterProfileCreation", GREEN, (280, 80), 32)]),
    ])


def setting_panel():
    def scheme(name, index, label, x):
        return menu_button(name, (x, -40), label, "ControlSelector", GREY, (220, 64), 22, argument=index, children=[
            element(["SteerSelector", "ButtonSelector", "TiltSelector"][index], "bottom", (0, -12), (180, 8),
                    image=ACCENT, raycast=False, active=False)])
    return panel("SettingPanel", active=False, color=DARK, components=[focus("Card/AudioSlider", "Card/CloseButton")],
                 children=[
        # Raised a little so that its buttons stay clear of the banner along the bottom edge.
        element("Card", "center", (0, 25), (860, 660), image=PANEL, children=[
            text("Title", "top", (0, -18), (600, 60), "SETTINGS", 44, 4, ACCENT, True),
            text("MusicLabel", "top-left", (60, -92), (200, 40), "MUSIC", 26, 3, WHITE, True),
            slider("AudioSlider", "top-left", (270, -100), (500, 26), 1.0, calls=[call("Volume_Controller",
                                                                                          target=MENU)]),
            text("SoundsLabel", "top-left", (60, -148), (200, 40), "SOUNDS", 26, 3, WHITE, True),
            slider("SoundsSlider", "top-left", (270, -156), (500, 26), 1.0, calls=[call("Sounds_Controller",
                                                                                           target=MENU)]),
            traffic_row(),
            text("ControlsLabel", "center", (0, 30), (600, 40), "STEERING", 26, 4, WHITE, True),
            scheme("SteerButton", 0, "WHEEL", -240),
            scheme("ButtonsButton", 1, "BUTTONS", 0),
            scheme("TiltButton", 2, "TILT", 240),
            graphics_row(),
            menu_button("MusicToggle", (-150, 40), "MUSIC ON / OFF", "Sound", BLUE, (280, 70), 24, "bottom"),
            menu_button("CloseButton", (150, 40), "CLOSE", "CloseSettingPAnel", GREEN, (240, 70), 28, "bottom"),
        ])])


def traffic_row():
    """The number of traffic vehicles in city and off-road levels (up to the machine's limit, which the
    game sets), and the percentage widget beside it."""
    here = "/MenuCanvas/SettingPanel/Card/Traffic"
    return element("Traffic", "top-left", (60, -200), (760, 44), raycast=False, components=[
        {"type": "Setting", "TrafficSlider": here + "/TrafficSlider", "TrafficValueText": here + "/TrafficValue"}],
        children=[
            text("TrafficLabel", "left", (0, 0), (200, 40), "TRAFFIC", 26, 3, WHITE, True),
            slider("TrafficSlider", "left", (210, 0), (300, 26), 5, whole=True, max_value=10,
                   calls=[call("TrafficDensity", target=here)]),
            text("TrafficValue", "left", (520, 0), (110, 40), "5 CARS", 20, 3, WHITE, True),
            density_widget(here + "/Density"),
        ])


def density_widget(here):
    """A percentage from 30 % to 100 % with its minus and plus buttons; it opens at 30 % every time."""
    return element("Density", "right", (0, 0), (130, 40), raycast=False, components=[
        {"type": "TrafficDensityHandler", "fillImg": here + "/Bar/Fill", "PercentageTxt": here + "/Bar/Percent"}],
        children=[
            button("Minus", "left", (0, 0), (32, 36), "-", [call("Minus", target=here)], GREY, 22),
            element("Bar", "center", (0, 0), (60, 30), image="#FFFFFF30", children=[
                element("Fill", "left", (0, 0), (60, 30), image=ACCENT, fill=(0, 0.3), raycast=False),
                text("Percent", "center", (0, 0), (60, 30), "30%", 16, 4, WHITE, True, raycast=False)]),
            button("Plus", "right", (0, 0), (32, 36), "+", [call("Plus", target=here)], GREY, 22),
        ])


def graphics_row():
    """The quality level (automatic or chosen) and the frame-rate readout switch."""
    here = "/MenuCanvas/SettingPanel/Card/Graphics"

    def choice(name, level, label, x):
        return button(name, "center", (x, -44), (128, 52), label, [call("ChooseQuality", level, target=here)],
                      GREY, 18)
    return element("Graphics", "center", (0, -120), (800, 110), raycast=False, components=[
        {"type": "GraphicsSettings", "qualityText": here + "/QualityLabel", "fpsText": here + "/FpsButton/Label"}],
        children=[
            text("QualityLabel", "center", (-150, 14), (460, 36), "GRAPHICS: AUTO", 24, 3, WHITE, True),
            choice("AutoQuality", -1, "AUTO", -300),
            choice("LowQuality", 0, "LOW", -165),
            choice("MediumQuality", 1, "MEDIUM", -30),
            choice("HighQuality", 2, "HIGH", 105),
            choice("TopQuality", 3, "TOP", 240),
            button("FpsButton", "center", (300, 14), (170, 44), "FPS: OFF", [call("ToggleFps", target=here)],
                   BLUE, 18),
        ])


def quit_panel():
    return panel("QuitPanel", active=False, color=DARK, components=[focus("Card/NoButton", "Card/NoButton")],
                 children=[
        element("Card", "center", (0, 0), (640, 320), image=PANEL, children=[
            text("Question", "top", (0, -50), (580, 100), "Do you really want to quit?", 36, 4, WHITE, True),
            menu_button("YesButton", (-140, 40), "YES", "OnClickYES", RED, (220, 76), 30, "bottom"),
            menu_button("NoButton", (140, 40), "NO", "OnClickNO", GREEN, (220, 76), 30, "bottom"),
        ])])


def mode_button(name, x, label, operation, colour, caption, cover=None):
    """A mode's button; `cover` lies over its label (the race mode's lock)."""
    b = menu_button(name, (x, 0), label, operation, colour, (250, 320), 34, children=[
        text("Caption", "bottom", (0, 24), (230, 60), caption, 20, 4, WHITE)])
    if cover:
        b["children"].append(cover)
    return b


def selection_screen():
    lock = element("MultiplayerModeLocked2", stretch=True, size=(0, 0), image="#000000B0",
                   button=[call("MultiPlayerNotification", target=MENU)], children=[
                       element("Padlock", "center", (0, 90), (70, 70), image=ACCENT, sprite="Padlock", raycast=False),
                       text("Locked", "center", (0, -50), (230, 60), "LOCKED", 28, 4, ACCENT, True, raycast=False)])
    return panel("SelectionScreen", active=False, color="#0E1A2BF2", components=[focus("CityButton", "BackButton")],
                 children=[
        text("Title", "top", (0, -40), (900, 70), "SELECT A MODE", 48, 4, ACCENT, True),
        mode_button("CityButton", -405, "CITY", "OnclickPlay", BLUE, "Stops and passengers"),
        mode_button("HighwayButton", -135, "HIGHWAY", "OpenSuperPremium", GREEN, "Long roads, more speed"),
        mode_button("RaceButton", 135, "RACE", "OpenMultiPlayer", RED, "Beat the other bus", cover=lock),
        mode_button("OffRoadButton", 405, "OFF-ROAD", "OpenSuperDhuperPremium", "#B8742C", "Hills and rough tracks"),
        menu_button("BackButton", (24, 24), "BACK", "OpenMenuPanel", GREY, (180, 64), 26, "bottom-left"),
    ])


def level_button(mode, name, level, operation, colour):
    watch = []
    if level > 1:
        faces = [("Normal", "WATCH AD\nTO UNLOCK"), ("Waiting", "LOADING..."), ("NotAvailable", "NO VIDEO\nTRY LATER")]
        watch = [element("WatchVideo", "bottom", (0, 8), (190, 56), image=GREEN, button=[
            call("WatchVideoToUnlockLevel", target=LISTS)], children=[
            element(face, stretch=True, size=(-8, -6), text=label, font=18, bold=True, active=i == 0)
            for i, (face, label) in enumerate(faces)])]
    return element(str(level), "left", (20 + LEVEL_STEP * (level - 1), 0), LEVEL_BUTTON, image=colour,
                   button=[call(operation, target=LISTS)],
                   children=[
                       element("Picture", "top", (0, -10), (200, 150), image="#C8D4E0",
                               sprite=PICTURE_SPRITE % (name, level), raycast=False),
                       text("Number", "bottom", (0, 68), (200, 40), "LEVEL %d" % level, 28, 4, WHITE, True),
                       element("Selected", "top", (0, 14), (200, 32), image=ACCENT, raycast=False, active=False,
                               children=[text("Label", "center", (0, 0), (190, 28), "LAST PLAYED", 18, 4, "#101820",
                                              True, raycast=False)]),
                       text("Caption", "bottom", (0, 14), (200, 30), "", 18, 4, WHITE),
                       element("Lock", "top", (0, -10), (200, 150), image="#000000B8", children=[
                           element("Padlock", "center", (0, 40), (60, 60), image=ACCENT, sprite="Padlock",
                                   raycast=False),
                           text("Locked", "center", (0, -10), (200, 40), "LOCKED", 24, 4, ACCENT, True)]),
                       *watch])


def level_list(mode, levels, mode_name):
    holder, buttons_field, pictures_field, operation, title, colour = LEVEL_LISTS[mode]
    buttons = [level_button(mode, mode_name, n, operation, colour) for n in range(1, levels + 1)]
    for b in buttons:
        # Every level starts locked: the list unlocks the levels of the progress record.
        next(c for c in b["components"] if c["type"] == "Button")["interactable"] = False
    width = 40 + LEVEL_STEP * levels
    viewport = element("Viewport", stretch=True, size=(-80, 0), components=[{"type": "RectMask"}], children=[
        {"name": "Content", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
             "sizeDelta": [width, 0]}], "children": buttons}])
    scrollbar = {"name": "Scrollbar", "components": [
        rect("bottom", (0, 0), (1100, 22)), {"type": "Image", "sprite": "RoundedRect", "color": "#FFFFFF30"},
        {"type": "Scrollbar", "direction": 0, "size": 0.3, "handleRect": "./Handle",
                                                 "navigable": False}], "children": [
        {"name": "Handle", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.3, 1],
                                           "sizeDelta": [0, 0]},
                                          {"type": "Image", "sprite": "RoundedRect", "color": ACCENT}]}]}
    scroll = element("Scroll", "center", (0, -20), (1200, 320), components=[
        {"type": "ScrollRect", "content": "./Viewport/Content", "viewport": "./Viewport", "vertical": False,
         "horizontalScrollbar": "./Scrollbar"},
        {"type": "ScrollChk", "scrollerPremium": "./Scrollbar"}, {"type": "LevelListFocus"}],
        children=[viewport, scrollbar])
    path = LISTS + "/" + holder + "/Scroll/Viewport/Content/"
    fields = {buttons_field: [""] + [path + str(n) for n in range(1, levels + 1)],
              pictures_field: [""] + [path + "%d/Picture" % n for n in range(1, levels + 1)]}
    return group(holder, [
        text("Title", "top", (0, -110), (900, 60), title + " LEVELS", 40, 4, ACCENT, True),
        text("Hint", "top", (0, -160), (1000, 34), "Choose a level. Locked levels open when you finish the one "
             "before, or with a video.", 22, 4, "#A8C4E0"),
        scroll], active=False), fields


def level_selection_panel(modes):
    lists, fields = [], {"type": "LevelSelection1", "CautionPopUp": CANVAS + "/CautionPopUp",
                         "CantdownloadPop": CANVAS + "/CantdownloadPop"}
    for mode in modes:
        holder, list_fields = level_list(mode.number, mode.levels, mode.name)
        lists.append(holder)
        fields.update(list_fields)
    # The list that opens puts its last selected level first.
    return panel("LevelSelectionPanel", active=False, color="#0E1A2BF2", components=[fields, focus(None, "BackButton")],
                 children=[
        *lists, menu_button("BackButton", (24, 24), "BACK", "OpenSelectionScreen", GREY, (180, 64), 26,
                            "bottom-left")])


def notice(name, title, message, operation, target=MENU, colour=PANEL):
    return panel(name, active=False, color=DARK, components=[focus("Card/OkButton", "Card/OkButton")], children=[
        element("Card", "center", (0, 0), (700, 340), image=colour, children=[
            text("Title", "top", (0, -28), (640, 60), title, 38, 4, ACCENT, True),
            text("Message", "center", (0, 10), (620, 120), message, 26, 4, WHITE),
            button("OkButton", "bottom", (0, 30), (220, 70), "OK", [call(operation, target=target)], GREEN, 28)])])


def info_popup(name, title, message):
    """An information pop-up that its close button hides (with the overlay that came with it)."""
    return panel(name, active=False, color=DARK,
                 components=[{"type": "ComingSoon"}, focus("Card/CloseButton", "Card/CloseButton")], children=[
        element("Card", "center", (0, 0), (640, 300), image=PANEL, children=[
            text("Title", "top", (0, -28), (600, 56), title, 34, 4, ACCENT, True),
            text("Message", "center", (0, 0), (580, 100), message, 24, 4, WHITE),
            button("CloseButton", "bottom", (0, 28), (200, 64), "CLOSE", [call("Close", target="./../..")], GREY, 26)])])


def menu_canvas(modes):
    return {"name": "MenuCanvas", "components": [{"type": "RectTransform"},
                                                 {"type": "Canvas", "referenceResolution": [1280, 720]}],
            "children": [
                element("Background", stretch=True, size=(0, 0), image="#16304C", sprite=None),
                main_panel(),
                selection_screen(),
                level_selection_panel(modes),
                setting_panel(),
                quit_panel(),
                profile_creator(),
                loading_screen("LoadingPanel", "LOADING", "#0E1A2B"),
                loading_screen("TempLoading", "CITY", "#1F4F86"),
                loading_screen("MountainLoading", "HIGHWAY", "#2C6B3C"),
                loading_screen("MultiplayerLoading", "RACE", "#862C28"),
                match_screen(CANVAS + "/PlayerMAtchScreen", AVATAR_COLOURS, AVATAR_LETTERS),
                notice("MultiPlayerNotify", "RACE MODE LOCKED",
                       "Finish city level 4 or highway level 4 to race against another bus.",
                       "CloseMultiPlayerNotification"),
                notice("CongratsNotifyMultiPlayer", "RACE MODE UNLOCKED!",
                       "You can now race against another bus.", "CloseMultiplayerCongratsNotification"),
                info_popup("CautionPopUp", "SORRY", "Something went wrong. Please try again."),
                info_popup("CantdownloadPop", "NOT AVAILABLE", "This cannot be downloaded now. Please try later."),
            ]}


def menu_manager_fields():
    c = CANVAS + "/"
    fields = {
        "type": "MenuManager",
        "MenuPanel": c + "MenuPanel", "LevelSelectionPanel": LISTS, "SettingPanel": c + "SettingPanel",
        "QuitPanel": c + "QuitPanel", "LoadingPanel": c + "LoadingPanel",
        "MenuCanvas": CANVAS, "SelectionScreen": c + "SelectionScreen", "PlayerMAtchScreen": c + "PlayerMAtchScreen",
        "ProfileCreator": c + "ProfileCreator",
        "TempLoading": c + "TempLoading", "MountainLoading": c + "MountainLoading",
        "MultiplayerLoading": c + "MultiplayerLoading",
        "EnterNameButton": c + "ProfileCreator/EnterNameButton", "InpputNameField": c + "ProfileCreator/InpputNameField",
        "inputText": c + "ProfileCreator/InpputNameField/NameInput",
        "YourNameText": c + "ProfileCreator/YourNameText", "SkipButton": c + "ProfileCreator/SkipButton",
        "NxtBtonToLoadPlayerMatchScreen": c + "ProfileCreator/NxtBtonToLoadPlayerMatchScreen",
        "InputFlare": c + "ProfileCreator/InputFlare",
        "PlayerAvatars": [c + "ProfileCreator/Avatars/%d" % i for i in range(len(AVATAR_COLOURS))],
        "PlayIcon": c + "MenuPanel/PlayButton/PlayIcon", "CurrentCash": c + "MenuPanel/Coins/CurrentCash",
        "SteerSelector": c + "SettingPanel/Card/SteerButton/SteerSelector",
        "ButtonSelector": c + "SettingPanel/Card/ButtonsButton/ButtonSelector",
        "TiltSelector": c + "SettingPanel/Card/TiltButton/TiltSelector",
        "mixer": "Music", "SoundsMixer": "Sounds",
        "AudioSlider": c + "SettingPanel/Card/AudioSlider", "SoundsSlider": c + "SettingPanel/Card/SoundsSlider",
        "Bg_Sounds": "/MenuMusic", "SoundEffects": "/SoundEffects", "MainCam": "/Main Camera",
        "MultiplayerModeLocked2": c + "SelectionScreen/RaceButton/MultiplayerModeLocked2",
        "MultiPlayerNotify": c + "MultiPlayerNotify", "CongratsNotifyMultiPlayer": c + "CongratsNotifyMultiPlayer",
        "CautionPopUp": c + "CautionPopUp", "CantdownloadPop": c + "CantdownloadPop",
    }
    for holder, *_ in LEVEL_LISTS.values():
        fields[holder] = LISTS + "/" + holder
    fields.update(LINKS)
    return fields


def main_menu(modes):
    objects = [
        camera("#16304C"),
        {"name": "Directional Light", "rotation": [50, -30, 0], "components": [{"type": "Light", "intensity": 1.0}]},
        *managers(),
        sound.menu_music_object(),
        {"name": "SoundEffects", "components": [{"type": "AudioSource", "mixer": "Sounds"}]},
        {"name": "MenuManager", "components": [menu_manager_fields()]},
        menu_canvas(modes),
    ]
    store.install(objects)
    for o in objects:
        fix_paths(o, "")
    return dict({"buildIndex": 1, "name": "MainMenu", "objects": objects}, **store.SCENE_EXTRAS)


class ModeList:
    """A mode as the level lists need it: number, short name and level count."""

    def __init__(self, number, name, levels):
        self.number, self.name, self.levels = number, name, levels


def build(out, rules):
    """Writes the splash, the main menu and the menu's mixers."""
    modes = [ModeList(m.number, m.name, m.levels) for m in rules.modes]
    missing = sorted(set(LEVEL_LISTS) - {m.number for m in modes})
    if missing:
        raise ValueError("modes.json has no mode %s, which the menu lists" % ", ".join(map(str, missing)))
    out.write("scenes/0_splash.json", splash())
    out.write("scenes/1_mainmenu.json", main_menu([m for m in modes if m.number in LEVEL_LISTS]))
    out.owns("mixers")
    for name, mixer in MIXERS.items():
        out.write("mixers/%s.json" % name, mixer)
