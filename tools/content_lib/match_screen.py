"""The opponent-matching screen shown before a race: the player's avatar and name against strips of
opponent avatars and names that spin and stop on one of each, with waiting dots and a flare."""

from .ui import WHITE, element, text

# The opponents' faces and names: the strips cycle through them and the screen stops on one of the
# first nine of each (the screen's random draw).
OPPONENT_AVATARS = [("#D8342C", "R"), ("#2C7BD8", "M"), ("#2EAD4B", "T"), ("#FFC629", "A"), ("#8A4FD8", "D"),
                    ("#2CB8B8", "L"), ("#F08A24", "Z"), ("#C9A227", "K"), ("#E0457B", "I"), ("#5A6B7D", "O")]
OPPONENT_NAMES = ["Ravi K.", "Mila S.", "Tomas W.", "Aiko N.", "Dara O.", "Lucas F.", "Zeynep A.", "Kwame B.",
                  "Ines R.", "Oskar L."]

SCROLL_END = 3421  # how far a strip scrolls (the screen slides it to x = -3421)
WINDOW = (360, 170)  # the avatar window: its middle is where the chosen avatar rests (x = 179.4)
NAME_WINDOW = (360, 56)
AVATAR_STEP = 130
NAME_STEP = 200
PANEL = "#24123AF2"
ACCENT = "#FFC629"


def _avatar(name, colour, letter, x, active=True, size=120):
    return element(name, "left", (x, 0), (size, size), image=colour, sprite="Circle", raycast=False,
                   active=active, children=[text("Letter", "center", (0, 0), (size, size), letter, 56, 4, WHITE,
                                                 True, raycast=False)])


def _strip_count(step, window):
    return (SCROLL_END + window) // step + 2


def _avatar_window(path):
    n = _strip_count(AVATAR_STEP, WINDOW[0])
    strip = [_avatar("A%02d" % i, *OPPONENT_AVATARS[i % len(OPPONENT_AVATARS)], 20 + AVATAR_STEP * i)
             for i in range(n)]
    # The slots wait off to the right inside the window and slide in to its middle (pivot centre).
    slots = [element("%d" % i, "left", (520, 0), (150, 150), image="#FFFFFF", sprite="Circle", active=False,
                     raycast=False, children=[_avatar("Face", colour, letter, 15, size=120)])
             for i, (colour, letter) in enumerate(OPPONENT_AVATARS)]
    for slot in slots:
        slot["components"][0]["pivot"] = [0.5, 0.5]
    return element("AvatarWindow", "center", (300, 50), WINDOW, image="#00000066", raycast=False,
                   components=[{"type": "RectMask"}], children=[
                       element("AIPlayers", "left", (0, 0), (AVATAR_STEP * n, WINDOW[1]), raycast=False,
                               children=strip),
                       element("PlayerToactivate", "left", (0, 0), (0, WINDOW[1]), raycast=False, children=slots),
                   ])


def _name_window():
    n = _strip_count(NAME_STEP, NAME_WINDOW[0])
    strip = [text("N%02d" % i, "left", (NAME_STEP * i, 0), (NAME_STEP - 10, 50),
                  OPPONENT_NAMES[i % len(OPPONENT_NAMES)], 28, 4, "#C8B8E0", True, raycast=False) for i in range(n)]
    slots = [element("%d" % i, "center", (420, 0), (340, 52), image=ACCENT, active=False, raycast=False,
                     children=[text("Name", "center", (0, 0), (330, 50), name, 32, 4, "#24123A", True, raycast=False)])
             for i, name in enumerate(OPPONENT_NAMES)]
    return element("NameWindow", "center", (300, -85), NAME_WINDOW, image="#00000066", raycast=False,
                   components=[{"type": "RectMask"}], children=[
                       element("AINames", "left", (0, 0), (NAME_STEP * n, NAME_WINDOW[1]), raycast=False,
                               children=strip),
                       element("PlayerNametoActivate", "center", (0, 0), (0, NAME_WINDOW[1]), raycast=False,
                               children=slots),
                   ])


def _dots():
    dots = [element("Dot%d" % (i + 1), "left", (28 * i, 0), (18, 18), image=WHITE, sprite="Circle", raycast=False,
                    active=(i == 0)) for i in range(4)]
    return element("Dots", "top", (420, -92), (120, 20), raycast=False, children=dots,
                   components=[{"type": "DotsAnim", "Dot1": "./Dot1", "Dot2": "./Dot2", "Dot3": "./Dot3",
                                "Dot4": "./Dot4"}])


def match_screen(path, player_colours, player_letters):
    """The screen as the menu shows it; `path` is its own path, player_*: the player's avatar choices."""
    own = path + "/"
    player = [_avatar(str(i), colour, letter, 0, active=False, size=150)
              for i, (colour, letter) in enumerate(zip(player_colours, player_letters))]
    for avatar in player:
        avatar["components"][0].update({"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5]})
    finder = {"type": "RandomAIFinderNew", "AIPlayers": own + "AvatarWindow/AIPlayers",
              "PlayerToactivate": own + "AvatarWindow/PlayerToactivate",
              "PlayerNametoActivate": own + "NameWindow/PlayerNametoActivate",
              "AINames": own + "NameWindow/AINames", "PlayerName": own + "You/Name",
              "PlayerAvatar": [own + "You/Avatars/%d" % i for i in range(len(player))], "Flare": own + "Flare"}
    return element("PlayerMAtchScreen", stretch=True, size=(0, 0), image="#3A1F50", sprite=None, active=False,
                   components=[finder], children=[
                       text("Title", "top", (-40, -60), (900, 90), "FINDING AN OPPONENT", 56, 4, WHITE, True),
                       _dots(),
                       element("You", "center", (-300, 0), (360, 330), image=PANEL, raycast=False, children=[
                           element("Avatars", "center", (0, 50), (150, 150), raycast=False, children=player),
                           text("Name", "center", (0, -85), (340, 50), "", 34, 4, ACCENT, True, raycast=False),
                           text("Label", "top", (0, -12), (340, 30), "YOU", 22, 4, "#C8B8E0", True, raycast=False),
                       ]),
                       text("Versus", "center", (0, 0), (140, 90), "VS", 64, 4, ACCENT, True),
                       element("Flare", "center", (300, 50), (260, 260), image="#FFE07A55", sprite="Circle",
                               active=False, raycast=False),
                       _avatar_window(own),
                       _name_window(),
                       text("Hint", "bottom", (0, 60), (900, 36), "The race starts in a moment...", 24, 4,
                            "#C8B8E0", False),
                   ])
