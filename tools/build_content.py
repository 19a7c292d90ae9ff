#!/usr/bin/env python3
"""Builds the gameplay content: the shared materials, the six buses, the level templates with their
stop chains, the stop scenes with their animations, the gameplay scenes with their worlds and
heads-up displays, the story cut-scene before the first city level, and the splash and main menu
scenes with their mixers. The mode table and the level rules (content/rules/) are read, never written.

Run from anywhere: python3 tools/build_content.py [--out DIR] [--no-validate]
The output goes to the repository's content/ folder unless --out names another. It is committed, so
the game's build never runs this; scripts/check_content.sh fails when the committed content is not
what this writes. The passes run in order, and each writes whole files that no other pass touches.

At the end the game's own content validator checks what was written (vantorra --validate), and the
build fails when it reports findings. The game it runs is $VANTORRA_GAME when that is set, else the
newer of build/release/app/vantorra and build/debug/app/vantorra in the repository; when no game has
been built the check is skipped with a note.
"""

import argparse
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from content_lib import effects, hazards, menus, pedestrians, route, scenes, store, story, traffic  # noqa: E402
from content_lib.buses import BUSES, bus_template  # noqa: E402
from content_lib.level_tables import MODE_TABLES, resolve_legs  # noqa: E402
from content_lib.levels import build_level  # noqa: E402
from content_lib.materials import MATERIALS  # noqa: E402
from content_lib.output import Output, OutputError  # noqa: E402
from content_lib.rules import Rules, RulesError, mission_text  # noqa: E402
from content_lib.stop_scenes import animations  # noqa: E402

REPOSITORY = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
CONTENT = os.path.join(REPOSITORY, "content")
BUILT_GAMES = [os.path.join(REPOSITORY, "build", preset, "app", "vantorra") for preset in ("release", "debug")]
TASKS = ("coins", "cash", "checkpoints")  # what a task counts: the table field of the same name


class LevelSet:
    """One mode's built levels, in level order: what the mode's scene lists about them."""

    def __init__(self, mode):
        self.mode = mode
        self.templates, self.starts, self.routes, self.missions, self.stop_scenes = [], [], [], [], []


def materials_pass(out):
    for name, material in MATERIALS.items():
        out.write("materials/%s.json" % name, material)


def route_pass(out):
    """The objective's marker and the route waypoint that the route preview creates."""
    out.owns("templates/route")
    for path, template in route.templates().items():
        out.write("templates/%s.json" % path, template)


def hazards_pass(out):
    """What a hit hazard leaves behind: its broken model and the burst above it."""
    out.owns("templates/hazards")
    for path, template in hazards.templates().items():
        out.write("templates/%s.json" % path, template)


def pedestrians_pass(out):
    """The pooled walkers, their animator and clips, the bus's interaction sphere and the effect a
    hit walker vanishes in."""
    out.owns("templates/pedestrians")
    out.owns("animators")
    for path, template in pedestrians.templates().items():
        out.write("templates/%s.json" % path, template)
    for name, clip in pedestrians.animations().items():
        out.write("animations/%s.json" % name, clip)
    out.write("animators/%s.json" % pedestrians.ANIMATOR, pedestrians.animator())


def traffic_pass(out):
    """The traffic system's vehicles and the junctions' traffic-light poles."""
    out.owns("templates/traffic")
    for path, template in traffic.templates().items():
        out.write("templates/%s.json" % path, template)


def buses_pass(out):
    out.owns("templates/player")
    for i in range(len(BUSES)):
        out.write("templates/player/%dBus.json" % i, bus_template(i))


def levels_pass(out, rules, worlds):
    """Every mode's level templates. Returns the level sets by mode name."""
    unknown = sorted(set(MODE_TABLES) - {m.name for m in rules.modes})
    if unknown:
        raise RulesError("level tables for modes that modes.json does not have: %s" % ", ".join(unknown))
    sets = {}
    for mode in rules.modes:
        if mode.name not in MODE_TABLES:
            raise RulesError("modes.json has the mode '%s', but there is no level table for it" % mode.name)
        prefix, table = MODE_TABLES[mode.name]
        if len(table) != mode.levels:
            raise RulesError("modes.json gives the %s mode %d levels, but its table has %d"
                             % (mode.name, mode.levels, len(table)))
        folder = "templates/levels/" + mode.name
        out.owns(folder)
        level_set = LevelSet(mode.name)
        for number, entry in enumerate(table, 1):
            where = "%s level %d" % (mode.name, number)
            level_rules = rules.level(mode.name, number)
            try:
                placed = resolve_legs(entry)
                check_task_items(placed, level_rules)
                mission = mission_text(entry["text"], level_rules)
            except (ValueError, RulesError) as e:
                raise RulesError("%s: %s" % (where, e))
            name = "%s%02d" % (prefix, number)
            template, start, route, stop_scenes = build_level(name, worlds[mode.scene], placed, mode.name,
                                                              level_rules)
            dressing = effects.level_dressing(mode.name, number)
            if dressing:
                template.setdefault("children", []).append(dressing)
            out.write("%s/%s.json" % (folder, name), template)
            level_set.templates.append("levels/%s/%s" % (mode.name, name))
            level_set.starts.append(start)
            level_set.routes.append(route)
            level_set.missions.append(mission)
            level_set.stop_scenes += stop_scenes
        sets[mode.name] = level_set
    return sets


def check_task_items(entry, level_rules):
    task = level_rules["task"]
    if task == "none":
        return
    items = entry.get(task, 0)
    if items < level_rules["taskCount"]:
        raise RulesError("the %s task needs %d, but the route has %d" % (task, level_rules["taskCount"], items))


def stop_scenes_pass(out, level_sets):
    """The stop scenes that the levels' stops play, and the clips they use."""
    out.owns("templates/stops")
    out.owns("animations")
    used = {scene for level_set in level_sets.values() for scene in level_set.stop_scenes}
    for scene in sorted(used, key=lambda s: s.template()):
        out.write("templates/%s.json" % scene.template(), scene.build())
    for name, motion in list(animations().items()) + list(hazards.barrier_clips().items()):
        out.write("animations/%s.json" % name, motion)


def scenes_pass(out, rules, worlds, level_sets):
    task_counts = {task: rules.task_count(task) for task in TASKS}
    for index in rules.scenes():
        modes = rules.scene_modes(index)
        check_list_offsets(modes)
        first = modes[0].name
        net, world, props = worlds[index]
        props = props + effects.scenery(scenes.SCENES[first]["name"], net.height)
        data = scenes.scene(index, scenes.SCENES[first], world, props, [level_sets[m.name] for m in modes],
                            task_counts)
        out.write("scenes/%d_%s.json" % (index, first), data)


def check_list_offsets(modes):
    """The modes of a scene fill its per-level lists one after another, from the start."""
    at = 0
    for m in modes:
        if m.list_offset != at:
            raise RulesError("modes.json: the %s mode's levels start at %d in its scene's lists, but the modes "
                             "before it end at %d" % (m.name, m.list_offset, at))
        at += m.levels


def build_worlds(rules):
    """Each gameplay scene's (road network, world, scenery), by build index."""
    worlds = {}
    for index in rules.scenes():
        first = rules.scene_modes(index)[0].name
        if first not in scenes.SCENES:
            raise RulesError("modes.json plays the %s mode first in scene %d, which the build does not know"
                             % (first, index))
        worlds[index] = scenes.SCENES[first]["world"]()
    return worlds


def build(out_dir, rules_dir):
    rules = Rules.load(rules_dir)
    out = Output(out_dir)
    worlds = build_worlds(rules)
    out.begin("materials")
    materials_pass(out)
    out.begin("buses")
    route_pass(out)
    hazards_pass(out)
    traffic_pass(out)
    buses_pass(out)
    pedestrians_pass(out)
    out.begin("levels")
    level_sets = levels_pass(out, rules, worlds)
    out.begin("stop scenes")
    stop_scenes_pass(out, level_sets)
    out.begin("scenes")
    scenes_pass(out, rules, worlds, level_sets)
    out.begin("effects")
    offroad = [i for i in rules.scenes() if rules.scene_modes(i)[0].name == "offroad"]
    effects.build(out, worlds[offroad[0]][0].height)
    out.begin("story")
    story.build(out)
    out.begin("store")
    store.build(out)
    out.begin("menus")
    try:
        menus.build(out, rules)
    except ValueError as e:
        raise RulesError(str(e))
    return out


def built_game():
    """The game whose validator checks the content, or None when there is none."""
    named = os.environ.get("VANTORRA_GAME")
    if named:
        return named
    built = [g for g in BUILT_GAMES if os.access(g, os.X_OK)]
    return max(built, key=os.path.getmtime) if built else None


def validate(content):
    """Runs the game's validator over the content; returns its findings as text (empty when clean)."""
    game = built_game()
    if not game:
        print("content: no built game (build/release or build/debug): the validator did not run")
        return ""
    with tempfile.TemporaryDirectory(prefix="vantorra-content-") as data:
        try:
            run = subprocess.run([game, "--validate", "--content", content, "--data-dir", data],
                                 capture_output=True, text=True, check=False)
        except OSError as e:
            return "%s cannot be run: %s" % (game, e)
    summary = run.stdout.strip().splitlines()[-1:] or ["(no output)"]
    print("content: %s (%s)" % (summary[0], os.path.relpath(game, REPOSITORY)))
    if run.returncode == 0:
        return ""
    return (run.stdout + run.stderr).strip() or "the validator ended with status %d" % run.returncode


def main():
    parser = argparse.ArgumentParser(description="Builds the gameplay content.")
    parser.add_argument("--out", default=CONTENT, help="the folder to write into (default: the repository's content/)")
    parser.add_argument("--no-validate", action="store_true",
                        help="do not run the game's content validator over the output")
    args = parser.parse_args()
    try:
        out = build(args.out, os.path.join(CONTENT, "rules"))
    except (RulesError, OutputError) as e:
        sys.exit("content build: %s" % e)
    written, removed = out.finish()
    print("content: %d files in %s, %d rewritten, %d stale removed"
          % (out.count(), os.path.normpath(args.out), len(written), len(removed)))
    for relative in removed:
        print("  removed " + relative)
    findings = "" if args.no_validate else validate(os.path.abspath(args.out))
    if findings:
        sys.exit("content build: the validator reports findings:\n" + findings)


if __name__ == "__main__":
    main()
