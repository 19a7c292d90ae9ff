"""The content build's own checks: rule tables that disagree with the level tables stop it with a
message that names the fault, and the heads-up display's references must exist in what was built.
Run: python3 -m unittest discover -s tools/tests"""

import copy
import json
import os
import sys
import tempfile
import unittest

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
sys.path.insert(0, TOOLS)

import build_content  # noqa: E402
from content_lib import hud, street_life, worlds  # noqa: E402
from content_lib.level_tables import resolve_legs  # noqa: E402
from content_lib.output import Output, OutputError  # noqa: E402
from content_lib.rules import RulesError, duration  # noqa: E402

RULES = os.path.join(TOOLS, "..", "content", "rules")


def read_rules():
    with open(os.path.join(RULES, "modes.json")) as m, open(os.path.join(RULES, "levels.json")) as lv:
        return json.load(m), json.load(lv)


class DurationTest(unittest.TestCase):
    def test_times_read_as_the_mission_texts_say_them(self):
        for seconds, said in [(75, "75 seconds"), (90, "90 seconds"), (60, "1 minute"), (240, "4 minutes"),
                              (380, "6 minutes 20 seconds"), (121, "2 minutes 1 second"), (1, "1 second")]:
            self.assertEqual(duration(seconds), said)


class RulesAgreementTest(unittest.TestCase):
    MODES, LEVELS = read_rules()

    def build_with(self, edit):
        modes, levels = copy.deepcopy(self.MODES), copy.deepcopy(self.LEVELS)
        edit(modes, levels)
        with tempfile.TemporaryDirectory() as rules, tempfile.TemporaryDirectory() as out:
            for name, table in (("modes.json", modes), ("levels.json", levels)):
                with open(os.path.join(rules, name), "w") as f:
                    json.dump(table, f)
            build_content.build(out, rules)

    def test_the_committed_rules_build(self):
        self.build_with(lambda modes, levels: None)

    def test_a_disagreement_stops_the_build_and_says_where(self):
        def city(modes):
            return next(m for m in modes["modes"] if m["name"] == "city")

        def race(modes):
            return next(m for m in modes["modes"] if m["name"] == "race")

        cases = [
            ("a level count", lambda m, lv: city(m).update(levels=21), "city mode 21 levels, but its table has 20"),
            ("a list offset", lambda m, lv: race(m).update(listOffset=9), "race mode's levels start at 9"),
            ("a mode without a table",
             lambda m, lv: m["modes"].append(dict(city(m), mode=5, name="snow", scene=5, listOffset=10)),
             "the mode 'snow', but there is no level table for it"),
            ("a table without a mode", lambda m, lv: m["modes"].pop(), "modes.json does not have: offroad"),
            ("a rule for no level", lambda m, lv: lv["levels"].update({"city 21": {}}), "'city 21' names no level"),
            ("more task items than placed", lambda m, lv: lv["levels"]["city 9"].update(taskCount=70),
             "city level 9: the coins task needs 70, but the route has 60"),
            ("a time the text does not state", lambda m, lv: lv["levels"].update({"city 3": {"timeLimit": 100}}),
             "city level 3: the mission text does not state timeLimit 100"),
            ("a number the rules do not set", lambda m, lv: lv["levels"]["city 9"].update(timeLimit=0),
             "city level 9: the mission text states timeLimit"),
            ("two counts for one counter", lambda m, lv: lv["levels"]["city 17"].update(taskCount=40),
             "the cash counter shows one count"),
        ]
        for what, edit, message in cases:
            with self.subTest(what):
                with self.assertRaises(RulesError) as raised:
                    self.build_with(edit)
                self.assertIn(message, str(raised.exception))


class LegsTest(unittest.TestCase):
    # A route through the junction b twice: legs 0 a-b, 1 b-c, 2 c-d, 3 d-b, 4 b-e.
    ROUTE = ["a", "b", "c", "d", "b", "e"]

    def test_a_junction_passed_twice_names_the_leg_the_level_means(self):
        legs = resolve_legs({"route": self.ROUTE, "stops": [["b", 0.5], ["d", 0.5], ["b", 0.6]],
                             "fares": [["b", 0.3], ["b", 0.3, 2]]})
        self.assertEqual(legs["stops"], [[1, 0.5], [3, 0.5], [4, 0.6]], "each stop after the one before")
        self.assertEqual(legs["fares"], [[1, 0.3], [4, 0.3]], "the first pass unless another is named")

    def test_a_place_off_the_route_stops_the_build(self):
        for spec in ({"stops": [["x", 0.5]]}, {"stops": [["d", 0.5], ["c", 0.5]]}, {"fuel": [["c", 0.5, 2]]}):
            with self.subTest(spec):
                with self.assertRaises(ValueError):
                    resolve_legs(dict(spec, route=self.ROUTE))


class ParkingCarTest(unittest.TestCase):
    ROUTE = "r3c4 r3c3 r2c3 r2c2 r2c1".split()  # round the corner beside the square

    def test_a_spot_within_the_reach_of_the_bus_on_its_route_stops_the_build(self):
        net = worlds.city_network()
        street_life.parking_car(net, self.ROUTE, {"roads": "r3c2 r3c3", "park": 0.68})
        for spec in ({"roads": "r3c2 r3c3", "park": 0.9}, {"roads": "r2c2 r2c3", "park": 0.3}):
            with self.subTest(spec):
                with self.assertRaises(ValueError):
                    street_life.parking_car(net, self.ROUTE, spec)


class OwnershipTest(unittest.TestCase):
    def test_a_file_belongs_to_one_pass(self):
        out = Output(tempfile.gettempdir())
        out.begin("levels")
        out.write("templates/levels/city/City01.json", {})
        out.begin("scenes")
        with self.assertRaises(OutputError) as raised:
            out.write("templates/levels/city/City01.json", {})
        self.assertIn("written by the levels pass and again by the scenes pass", str(raised.exception))

    def test_a_reference_to_a_part_the_display_lacks_stops_the_build(self):
        display = hud.canvas("Radio", ["Mission"], "TITLE", {"coins": 1, "cash": 1, "checkpoints": 1},
                             "ContinueTutorial", city=True)
        hud.check_references(display, 1, True)
        display["children"] = [c for c in display["children"] if c["name"] != "fadePanel"]
        with self.assertRaises(SystemExit) as raised:
            hud.check_references(display, 1, True)
        self.assertIn("GameManagerU.fadePanel points at /Canvas/fadePanel", str(raised.exception))


if __name__ == "__main__":
    unittest.main()
