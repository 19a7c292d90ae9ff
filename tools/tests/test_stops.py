"""The stops' content: the passengers a level's stops pick up are the ones who get off at its end,
and each stop camera sees the bus and the shelter past the world's buildings.
Run: python3 -m unittest discover -s tools/tests"""

import glob
import json
import os
import sys
import unittest

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
sys.path.insert(0, TOOLS)

from content_lib.stop_views import Obstacles, StopFrame, stop_camera_view  # noqa: E402
from content_lib.worlds import city_world  # noqa: E402

CONTENT = os.path.join(TOOLS, "..", "content")


def read(path):
    with open(path) as f:
        return json.load(f)


def components(o, kind):
    found = [c for c in o.get("components", []) if c.get("type") == kind]
    for child in o.get("children", []):
        found += components(child, kind)
    return found


class PassengerCountTest(unittest.TestCase):
    def test_everyone_who_boards_gets_off_at_the_last_stop(self):
        levels = sorted(glob.glob(os.path.join(CONTENT, "templates", "levels", "*", "*.json")))
        self.assertTrue(levels)
        for path in levels:
            stops = components(read(path), "BusStop")
            if not stops:
                continue
            with self.subTest(os.path.basename(path)):
                scenes = [components(read(os.path.join(CONTENT, "templates", s["CutSceen"] + ".json")),
                                     "Cutsen_Manager")[0] for s in stops]
                self.assertEqual([s.get("EndPoint", False) for s in stops], [False] * (len(stops) - 1) + [True])
                boarded = sum(len(m["passengerInBus"]) for m in scenes[:-1])
                self.assertGreater(boarded, 0)
                self.assertEqual(len(scenes[-1]["passengerOutBus"]), boarded)
                self.assertEqual(scenes[-1]["passengerInBus"], [], "no one waits at the last stop")


class StopCameraTest(unittest.TestCase):
    NO_WORLD = Obstacles({}, [], lambda x, z: 0.0)

    def place(self, obstacles, yaw=0.0):
        return stop_camera_view(StopFrame(0.0, 0.0, 0.0, yaw), 3.35, 2.85, obstacles)[0]

    def test_the_camera_stands_ahead_over_the_pavement_when_nothing_is_in_the_way(self):
        x, y, z = self.place(self.NO_WORLD)
        self.assertGreater(x, 1.3, "on the door side")
        self.assertGreater(z, 6.0, "ahead of the bus's front")
        self.assertGreater(y, 2.0)

    def test_a_building_in_the_way_moves_the_camera_and_one_everywhere_stops_the_build(self):
        # A block over the road ahead of a stop that faces along +x (yaw 90): the view from ahead
        # is blocked, so the camera looks from behind.
        ahead = Obstacles({"blocks": [{"rect": [8, -10, 40, 10], "fill": {"lot": 18}}]}, [], lambda x, z: 0.0)
        x, _, z = self.place(ahead, yaw=90.0)
        self.assertLess(z, 0.0)
        self.assertGreater(x, 1.3)
        walled = Obstacles({"blocks": [{"rect": [8, -10, 40, 10], "fill": {"lot": 18}},
                                       {"rect": [-40, -10, -8, 10], "fill": {"lot": 18}}]}, [], lambda x, z: 0.0)
        with self.assertRaises(ValueError):
            self.place(walled, yaw=90.0)

    def test_a_hill_between_the_camera_and_the_bus_blocks_the_view(self):
        hill = Obstacles({}, [], lambda x, z: 6.0 if 8.0 < z < 12.0 else 0.0)
        self.assertLess(self.place(hill)[2], 0.0)

    def test_the_old_camera_place_at_the_first_city_stop_looked_into_a_building(self):
        level = read(os.path.join(CONTENT, "templates", "levels", "city", "City01.json"))
        stop = next(s for s in level["children"][0]["children"] if s["name"] == "Stop1")
        frame = StopFrame(*stop["position"], stop.get("rotation", [0, 0, 0])[1])
        net, world, props = city_world()
        obstacles = Obstacles(world, props, net.height)
        self.assertTrue(obstacles.solid(*frame.world((-9, 5, -14))), "inside the block across the street")
        camera = next(c for c in stop["children"] if c["name"] == "StopCamera")
        eye = frame.world(camera["position"])
        self.assertFalse(obstacles.solid(*eye))
        self.assertTrue(obstacles.clear(eye, frame.world((1.3, 1.2, 1.2))), "it sees the middle door")


if __name__ == "__main__":
    unittest.main()
