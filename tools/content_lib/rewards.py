"""The reward parts of a gameplay scene's display: the amount a pick-up just paid, the notice after
a credit station and the multiplier offer it opens. Laid out at 1280 x 720."""

from .ui import ACCENT, DARK, PANEL, WHITE, call, element, text

CANVAS = "/Canvas"
MULTIPLIER = "RewardMultiplierPanel"
MULTIPLIER_BARS = 5
# Seconds one bar of the multiplier takes to drain.
MULTIPLIER_BAR_SECONDS = 4
MULTIPLIER_FACES = (("Normal", "WATCH VIDEO"), ("Loading", "LOADING..."), ("NotAvailable", "NO VIDEO"),
                    ("Done", ""))
BAR_COLOR = "#7CE07C"


def _bar(k):
    """Bar k of the multiplier: its frame (scaled to show which bar drains) and the fill inside."""
    x = (k - (MULTIPLIER_BARS - 1) / 2) * 76
    return element("Frame%d" % k, "center", (x, 0), (64, 120), image="#FFFFFF33", children=[
        element("Fill", stretch=True, size=(-10, -10), image=BAR_COLOR, sprite=None, fill=(1, 1.0),
                components=[{"type": "Outline", "effectColor": "#FFC629", "effectDistance": [3, -3]}])])


def multiplier_panel():
    base = CANVAS + "/" + MULTIPLIER + "/"
    bars = [_bar(k) for k in range(MULTIPLIER_BARS)]
    claim = element("ClaimBtn", "bottom", (0, 24), (300, 64), image="#8E44AD",
                    button=[call("WatchvideoClaimReward", target=base[:-1], component="RewardMultiplier")],
                    children=[element(face, stretch=True, size=(-12, -8), text=label, font=24, bold=True,
                                      active=i == 0) for i, (face, label) in enumerate(MULTIPLIER_FACES)])
    component = {"type": "RewardMultiplier", "fillBar": [base + "Bars/Frame%d/Fill" % k for k in range(MULTIPLIER_BARS)],
                 "multiplyerText": base + "MultiplierText", "smoothness": MULTIPLIER_BAR_SECONDS,
                 "watchrewardBtn": base + "ClaimBtn"}
    # Over the middle of the road view, clear of the driving controls on either side.
    return element(MULTIPLIER, "top", (0, -140), (440, 380), image=PANEL, active=False, components=[component],
                   children=[
                       text("Title", "top", (0, -16), (420, 40), "MULTIPLY YOUR CREDITS", 26, 4, ACCENT, True),
                       text("Hint", "top", (0, -56), (420, 30), "Watch a video before the bars run out", 18, 4,
                            WHITE),
                       text("MultiplierText", "center", (0, 60), (200, 60), "5x", 48, 4, ACCENT, True),
                       element("Bars", "center", (0, -40), (420, 130), children=bars),
                       claim])


def gameplay_parts():
    return [
        text("CoinBonusText", "top-right", (-40, -176), (200, 56), "", 34, 4, ACCENT, True, active=False),
        element("pickableCredits", "bottom", (0, 84), (420, 50), image=DARK, active=False, children=[
            text("Notice", "center", (0, 0), (410, 46), "CREDITS COLLECTED!", 24, 4, ACCENT, True)]),
        multiplier_panel(),
        # A credit station's countdown until it pays again; the station shows and hides it.
        element("CreditStationTimer", "bottom", (0, 24), (460, 50), image=DARK, active=False, children=[
            text("Label", "left", (12, 0), (300, 46), "CREDIT STATION REFILLS IN", 18, 3, WHITE, True),
            text("Countdown", "right", (-12, 0), (130, 46), "00:00:00", 24, 5, ACCENT, True)]),
    ]


# (field, component, path under the canvas, city display only), as in the display's table.
REFERENCES = [
    ("CoinBonusText", "GameManagerU", "CoinBonusText", False),
    ("pickableCredits", "GameManagerU", "pickableCredits", False),
    ("rewardMultiplyer", "GameManagerU", MULTIPLIER, False),
    ("CashCountText", "GameManagerU", "GamePlayPanel/CashBg/CashCount", True),
    ("coinsCountText", "GameManagerU", "GamePlayPanel/CoinsBG/CoinsCount", True),
]


def level_rewards(city):
    """The completion card's list of rewards. The card finds a finished level's entry from the
    mode's last selected level, which the completion has already moved on: a city level L pays
    entry L (level 20 entry 19), a level L of the other modes entry L + 1 (level 10 entry 10). Each
    level pays more than the one before."""
    if city:
        return [str(500 + 100 * i) for i in range(20)]
    return [str(800 + 150 * max(0, i - 1)) for i in range(11)]


RACE_MODE = 3


def race_prizes():
    """The race result's prize line for each race mode's last selected level: the card shows the
    entry of the level it has already moved on to, which is the entry RewardText pays."""
    return ["Race prize: %s coins" % amount for amount in level_rewards(False)]


def race_prize_row(base):
    """Shown in the race mode in place of the reward row's label and amount (the row still pays)."""
    component = {"type": "RewardStatus", "reward": race_prizes(), "rewardtext": base + "RaceStatus"}
    return element("RaceStatus", "center", (0, 20), (600, 50), text="", font=30, align=4, text_color=ACCENT,
                   bold=True, active=False, components=[component])


def race_only(base):
    """The card's switch between the race line and the reward row's own texts."""
    return {"type": "ModeOnly", "modes": [RACE_MODE], "shownIn": [base + "RaceStatus"],
            "hiddenIn": [base + "RewardText/Label", base + "RewardText/AcievedScore"]}


def reward_row(base, city):
    """The completion card's reward line: a label and the amount that RewardText pays and writes."""
    component = {"type": "RewardText", "rewards": level_rewards(city), "AcievedScore": base + "RewardText/AcievedScore"}
    return element("RewardText", "center", (0, 20), (600, 50), components=[component], children=[
        text("Label", "center", (-100, 0), (200, 50), "Reward:", 30, 5, WHITE, True),
        text("AcievedScore", "center", (115, 0), (200, 50), "0", 30, 3, ACCENT, True)])
