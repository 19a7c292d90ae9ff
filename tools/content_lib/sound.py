"""The gameplay scene's sound: the sound manager with its sources and clip lists, the horn and
engine-start one-shots, and the radio and announcement panels of the driving screen."""

from .objects import empty
from .ui import ACCENT, BLUE, DARK, GREEN, GREY, PANEL, SOUNDS, WHITE, button, call, element, focus_group, text

# Clip names of content/sounds (tools/make_sounds.sh makes them).
CLIP_LISTS = {
    "StartSounds": ["route_start_1", "route_start_2", "route_start_3"],
    "PickupSounds": ["pickup_1", "pickup_2", "pickup_3"],
    "AfterPickSounds": ["after_pick_1", "after_pick_2"],
    "DropSounds": ["drop_1", "drop_2", "drop_3"],
    "RefreshmentSounds": ["refreshment_1", "refreshment_2"],
    "WeatherSounds": ["weather_1", "weather_2"],
    "ExtraSounds": ["extra_1", "extra_2", "extra_3", "extra_4", "extra_5"],
    "MixAnnouncements": ["announce_next_stop", "announce_doors", "announce_hold_on", "announce_thanks"],
    "Channels": ["radio_1", "radio_2", "radio_3", "radio_4"],
}
# The first channel is the scene's own station; the others are heard everywhere.
SHARED_CHANNELS = ["JAZZ 94.2", "ROCK 98.7", "CALM 102.1"]
CHANNEL_COUNT = 1 + len(SHARED_CHANNELS)
RADIO_LABEL = "/Canvas/GamePlayPanel/UItoHide/RadioBox/RadioLabel"


def channel_names(station):
    return [station.upper()] + SHARED_CHANNELS
ANNOUNCEMENT_NAMES = ["NEXT STOP", "DOORS", "HOLD ON", "THANK YOU"]

PANELS = "/Canvas/GamePlayPanel/UIGrp"
ROW = 40


def _source(name, **fields):
    return empty(name, components=[dict({"type": "AudioSource", "playOnAwake": False}, **fields)])


def _choice_panel(name, labels, operation, marker, extra=()):
    """A column of buttons, each with a selection marker shown for the chosen one."""
    rows = list(extra) + [button("%s%d" % (name, i), "top", (0, -8 - i * ROW), (224, ROW - 6), label,
                   [call(operation, i, target=SOUNDS)], GREY, 18,
                   children=[element(marker, "left", (6, 0), (12, 30), image=ACCENT, active=False)])
            for i, label in enumerate(labels)]
    return element(name, "top-right", (-390, -140), (240, 16 + (len(labels) + len(extra)) * ROW), image=DARK,
                   active=False,
                   children=rows)


def radio_box(station):
    """The driving screen's radio: it names the channel or song playing and opens the radio panel."""
    return element("RadioBox", "top-left", (20, -20), (240, 50), image=DARK, button=radio_button_calls(), children=[
        text("RadioLabel", "center", (0, 0), (230, 44), "RADIO  OFF", 18, 4, WHITE, True)])


def panel_elements(station):
    """The radio and announcement panels with their buttons, among the driving screen's controls."""
    return [
        _choice_panel("RadioPanel", channel_names(station), "_SetupRadio", "Selected", extra=[my_song_button()]),
        song_panel(),
        _choice_panel("AnnoucementPanel", ANNOUNCEMENT_NAMES, "DriverInstructions", "Selected",
                      extra=_news_buttons()),
        button("AnnounceBtn", "top-right", (-20, -110), (80, 60), "ANNOUNCE", [call("DriverAnnouncement", target=SOUNDS)],
               GREY, 13),
        button("HornBtn", "top-right", (-20, -180), (80, 60), "HORN", [call("BusHorn", target="/SoundController")],
               GREY, 16, components=[{"type": "InputActionButton", "action": "Horn"}]),
    ]


def radio_button_calls():
    return [call("OpenRadio", target=SOUNDS)]


def _panel_fields():
    return {
        "RadioPanel": PANELS + "/RadioPanel",
        "AnnoucementPanel": PANELS + "/AnnoucementPanel",
        "SeletedImg": [PANELS + "/RadioPanel/RadioPanel%d/Selected" % i for i in range(CHANNEL_COUNT)],
        "SelecterImg": [PANELS + "/AnnoucementPanel/AnnoucementPanel%d/Selected" % i
                        for i in range(len(ANNOUNCEMENT_NAMES))],
    }


def sound_objects(station):
    """The sound manager's object with its sources, and the horn's controller; `station` names the
    radio's first channel."""
    base = SOUNDS
    manager = {"type": "SoundManager", "fireRate": 45,
               "SoundEffect": base + "/SoundEffect", "DoorSounds": base + "/DoorSounds",
               "barrierSound": base + "/BarrierSound", "Bg_Sound": base + "/BgSound",
               "GiftPick": base + "/GiftPick", "CheckChannel": base + "/CheckChannel",
               "RemarkVoice": base + "/RemarkVoice",
               "Bg_Sounds": [base + "/BgSound"],
               "SoundEffects": [base + "/SoundEffect", base + "/DoorSounds", base + "/BarrierSound",
                                base + "/GiftPick", base + "/CheckChannel", base + "/RemarkVoice"],
               "BarrierFx": "barrier", "DoorOpenSound": "door_open", "DoorCloseSound": "door_close",
               "RefuelFx": "fuel_fill"}
    manager.update(CLIP_LISTS)
    manager.update(_panel_fields())
    manager.update({"radioLabel": RADIO_LABEL, "ChannelNames": channel_names(station)})
    sounds = empty(base.lstrip("/"), components=[manager], children=[
        _source("SoundEffect"),
        _source("DoorSounds"),
        _source("BarrierSound"),
        _source("BgSound", loop=True, volume=1.0),
        _source("GiftPick", clip="gift_pick"),
        _source("CheckChannel", clip="radio_tune", loop=True),
        _source("RemarkVoice"),
    ])
    controller = empty("SoundController", components=[
        {"type": "SoundController", "hornAudioSource": "/SoundController", "horn": "horn",
         "startEnginSound": "engine_start", "ExplosionSound": "explosion", "main_": "/Main Camera",
         "audioSources": ["/SoundController"]},
        {"type": "AudioSource", "playOnAwake": False}])
    return [sounds, controller, my_song_object()]


def click_sound_object():
    """The run's button click, kept across scene loads."""
    return {"name": "ClickSound", "components": [
        {"type": "ClickSound", "clickSound": "click"},
        {"type": "AudioSource", "playOnAwake": False}]}


# The scenes the menu music falls silent in: the levels and the story cut-scene with its own music.
MUSIC_SILENT_SCENES = ["CutScene", "City", "Highway", "OffRoad"]


def menu_music_object():
    return {"name": "MenuMusic", "components": [
        {"type": "AudioSource", "clip": "menu_music", "loop": True, "playOnAwake": False, "mixer": "Music",
         "ignoreListenerPause": True},
        {"type": "MusicMenu", "gamePlayScenes": MUSIC_SILENT_SCENES}]}


MY_SONG = "/MySong"
SONG_PANEL = PANELS + "/SongPanel"
SONG_ROWS = 5


def _news_buttons():
    """Below the announcements: the refreshments and the weather, told by the controller."""
    return [button(name, "top", (0, -8 - (len(ANNOUNCEMENT_NAMES) + i) * ROW), (224, ROW - 6), label,
                   [call(operation)], BLUE, 18)
            for i, (name, label, operation) in enumerate([("RefreshmentBtn", "REFRESHMENTS", "SFX_Refreshment"),
                                                          ("WeatherBtn", "WEATHER", "SFX_WeatherInfo")])]


def my_song_button():
    return button("MySongBtn", "top", (0, -8 - CHANNEL_COUNT * ROW), (224, ROW - 6), "MY SONG...",
                  [call("OpenSongs", target=MY_SONG)], BLUE, 18)


def song_panel():
    """The player's own song: a path field, the music folder's songs to pick from, play and close."""
    field = element("PathField", "top", (0, -70), (600, 50), image=WHITE, sprite="InputFieldBackground",
                    components=[{"type": "InputField", "textComponent": "./Text", "placeholder": "./Placeholder"}],
                    children=[text("Text", "center", (0, 0), (580, 44), "", 18, 3, "#101820"),
                              text("Placeholder", "center", (0, 0), (580, 44), "Full path of a song file", 18, 3,
                                   "#808890")])
    rows = [button("Song%d" % i, "top", (0, -130 - i * 40), (600, 36), "", [call("ChooseSong", i, target=MY_SONG)],
                   GREY, 16, active=False) for i in range(SONG_ROWS)]
    return element("SongPanel", "center", (0, 20), (640, 420), image=PANEL, active=False,
                   components=[focus_group("./PlayBtn", "./CloseBtn")], children=[
        text("Title", "top", (0, -12), (600, 44), "MY SONG", 28, 4, ACCENT, True),
        field, *rows,
        text("Status", "bottom", (0, 70), (600, 40), "", 16, 4, WHITE),
        button("PlayBtn", "bottom-left", (20, 14), (290, 50), "PLAY", [call("FileSelect", target=MY_SONG)], GREEN, 22),
        button("CloseBtn", "bottom-right", (-20, 14), (290, 50), "CLOSE", [call("OpenSongs", target=MY_SONG)], GREY,
               22),
    ])


def my_song_object():
    """The player's own song and its player."""
    return empty(MY_SONG.lstrip("/"), components=[
        {"type": "OpenFile", "musicAnalysis": MY_SONG, "SongPanel": SONG_PANEL,
         "pathField": SONG_PANEL + "/PathField", "status": SONG_PANEL + "/Status",
         "songRows": [SONG_PANEL + "/Song%d" % i for i in range(SONG_ROWS)]},
        {"type": "AudioSource", "playOnAwake": False, "mixer": "Music"}])
