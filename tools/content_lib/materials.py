"""The shared materials (content/materials/<name>.json) and the buses' paints."""

from .buses import bus_materials
from .pedestrians import materials as pedestrian_materials
from .route import ROUTE_MATERIALS
from .story import STORY_MATERIALS
from .street_life import MATERIALS as STREET_LIFE_MATERIALS
from .traffic import TRAFFIC_MATERIALS
from .weather import SKY_MATERIALS
from . import effects

MATERIALS = {
    "Grass": {"color": "#5E8C4A"},
    "Meadow": {"color": "#6F9A52"},
    "StopMarker": {"shader": "Unlit", "color": "#FFD020C0"},
    "StopSign": {"color": "#1E6FD9"},
    "FareZone": {"shader": "Unlit", "color": "#30C0FF60"},
    "FuelZone": {"shader": "Unlit", "color": "#F0A02060"},
    "GridWhite": {"shader": "Unlit", "color": "#FFFFFF"},
    "CoinGold": {"color": "#F4C430"},
    "CashGreen": {"color": "#3CB371"},
    "GiftRed": {"color": "#D8342C"},
    "ShowroomFloor": {"color": "#56606E"},
    "CreditReady": {"color": "#33D94D"},
    "CreditZone": {"shader": "Unlit", "color": "#33D94D60"},
    "SpeedSign": {"color": "#E23B3B"},
    "ScriptedBusPaint": {"color": "#E8B923"},
    "Trim": {"color": "#2A2D33"},
    "Blast": {"shader": "Unlit", "color": "#FF7A1AC0"},
    "Crater": {"shader": "Unlit", "color": "#2A2118"},
    "HouseWall": {"color": "#D9C7A7"},
    "OpponentPaint1": {"color": "#7A2BD8"},
    "OpponentPaint2": {"color": "#D82B8E"},
    "Shirt0": {"color": "#E0B020"},
    "Shirt1": {"color": "#3A7BD5"},
    "Shirt2": {"color": "#C8412B"},
    "Shirt3": {"color": "#4CAF50"},
}
MATERIALS.update(bus_materials())
MATERIALS.update(STORY_MATERIALS)
MATERIALS.update(ROUTE_MATERIALS)
MATERIALS.update(SKY_MATERIALS)
MATERIALS.update(pedestrian_materials())
MATERIALS.update(TRAFFIC_MATERIALS)
MATERIALS.update(STREET_LIFE_MATERIALS)
MATERIALS.update(effects.MATERIALS)
