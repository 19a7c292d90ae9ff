"""The game's rule tables as the content build reads them: the modes (content/rules/modes.json) and
the per-level rules (content/rules/levels.json). The game reads the same files, so the content never
repeats a mode's number, its level count or a level's time limit or task."""

import json
import os


class RulesError(Exception):
    """The rule tables and the content tables disagree; the message says where."""


class Mode:
    def __init__(self, entry):
        self.number = entry["mode"]
        self.name = entry["name"]
        self.levels = entry["levels"]
        self.scene = entry["scene"]
        self.list_offset = entry["listOffset"]


class Rules:
    def __init__(self, modes_table, levels_table):
        self.modes = [Mode(m) for m in modes_table["modes"]]
        self._defaults = levels_table["defaults"]
        self._levels = levels_table["levels"]
        self._check_level_keys()

    @classmethod
    def load(cls, rules_dir):
        def read(name):
            with open(os.path.join(rules_dir, name), encoding="utf-8") as f:
                return json.load(f)
        return cls(read("modes.json"), read("levels.json"))

    def mode(self, name):
        for m in self.modes:
            if m.name == name:
                return m
        raise RulesError("modes.json has no mode named '%s'" % name)

    def scene_modes(self, scene):
        """The modes that a scene plays, in the order of their levels in the scene's lists."""
        return sorted((m for m in self.modes if m.scene == scene), key=lambda m: m.list_offset)

    def scenes(self):
        return sorted({m.scene for m in self.modes})

    def level(self, mode_name, number):
        """One level's rules: the defaults with the level's own entries over them."""
        rules = dict(self._defaults)
        rules.update(self._levels.get("%s %d" % (mode_name, number), {}))
        return rules

    def _check_level_keys(self):
        for key in self._levels:
            name, _, number = key.partition(" ")
            mode = next((m for m in self.modes if m.name == name), None)
            if not mode or not number.isdigit() or not 1 <= int(number) <= mode.levels:
                raise RulesError("levels.json: '%s' names no level of modes.json" % key)

    def task_count(self, task):
        """The count that every level with this task asks for (the counters' placeholder texts)."""
        counts = {self.level(m.name, n)["taskCount"] for m in self.modes for n in range(1, m.levels + 1)
                  if self.level(m.name, n)["task"] == task}
        if len(counts) != 1:
            raise RulesError("levels.json: the %s counter shows one count for all levels, but the levels ask for %s"
                             % (task, sorted(counts) or "none"))
        return counts.pop()


def duration(seconds):
    """A time as a mission text says it: "75 seconds", "4 minutes", "6 minutes 20 seconds". Below two
    minutes, a time that is not a whole minute reads in seconds."""
    minutes, rest = divmod(int(seconds), 60)
    if rest and minutes < 2:
        return plural(int(seconds), "second")
    parts = [plural(minutes, "minute")] + ([plural(rest, "second")] if rest else [])
    return " ".join(parts)


def plural(n, unit):
    return "%d %s%s" % (n, unit, "" if n == 1 else "s")


# The rule numbers a mission text may state, by placeholder, and how each reads.
MISSION_NUMBERS = {
    "timeLimit": duration,
    "taskCount": str,
}


def mission_text(template, rules):
    """The mission text with its rule numbers filled in. Every number the rules set must be stated
    (a timed level says its time, a task says its count), and only numbers the rules set."""
    values = {}
    for name, say in MISSION_NUMBERS.items():
        placeholder = "{%s}" % name
        if rules[name] and placeholder not in template:
            raise RulesError("the mission text does not state %s %s: %r" % (name, rules[name], template))
        if not rules[name] and placeholder in template:
            raise RulesError("the mission text states %s, which the level's rules do not set" % name)
        values[name] = say(rules[name])
    return template.format(**values)
