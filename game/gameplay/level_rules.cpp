/*
 * Reads the level rules file into one LevelRules per mode and level and keeps the result in a
 * cache shared by all lookups. Each entry passes from raw RulesEntry through Checked, which
 * reports and repairs faults, to ToRules, which resolves the clock and the task. Current() reads
 * again when the content root or the mode table's generation changes, because the table decides
 * how many levels a mode has and what its own clock is. Lookups return references into that cache,
 * so a later read changes or invalidates what they point to.
 */
#include "game/gameplay/level_rules.h"

#include "engine/content/resources.h"
#include "game/gameplay/mode_table.h"
#include "game/gameplay/rules_file.h"

#include <array>
#include <charconv>
#include <optional>

namespace vantorra {
namespace {

// The members as the file writes them; the names of the clock and the task are checked after reading.
struct RulesEntry {
    float timeLimit = 0;
    // Stays text until ToRules, because "mode" can only be resolved once it is known which mode
    // the entry belongs to.
    std::string clock = "mode";
    bool timeUp = false;
    bool autoDrive = false;
    bool timeBomb = false;
    bool brakeFailure = false;
    int completionBonus = 0;
    float arrivalBudget = 0;
    std::string task = "none";
    int taskCount = 0;
    bool checkpointCounter = false;
    bool storyCutScene = false;
    bool timerShown = false;
    bool coinCounter = false;
    bool cashCounter = false;
    bool healthGauge = false;
    float opponentCornering = 0;

    // The quoted names are the keys in the file; a member not listed here would keep its default
    // whatever the file says.
    void Fields(vt::FieldVisitor& f) {
        f("timeLimit", timeLimit);
        f("clock", clock);
        f("timeUp", timeUp);
        f("autoDrive", autoDrive);
        f("timeBomb", timeBomb);
        f("brakeFailure", brakeFailure);
        f("completionBonus", completionBonus);
        f("arrivalBudget", arrivalBudget);
        f("task", task);
        f("taskCount", taskCount);
        f("checkpointCounter", checkpointCounter);
        f("storyCutScene", storyCutScene);
        f("timerShown", timerShown);
        f("coinCounter", coinCounter);
        f("cashCounter", cashCounter);
        f("healthGauge", healthGauge);
        f("opponentCornering", opponentCornering);
    }
};

// A mode the table does not list keeps `levels` empty, so every lookup for it ends at `defaults`.
struct ModeRules {
    LevelRules defaults;
    std::vector<LevelRules> levels; // level n at n - 1
};

// `root` and `modeTableGeneration` record what the cached rules were read for; Current() compares
// them to decide whether the rules still hold.
struct Loaded {
    std::string root;
    int modeTableGeneration = 0;
    // Indexed directly by mode number, hence the extra slot; the size relies on OffRoad having the
    // highest number.
    std::array<ModeRules, ModeNumber(Mode::OffRoad) + 1> modes; // by mode number
    LevelRules noMode;
    std::vector<std::string> problems;
};

Loaded& Cache() {
    static Loaded loaded;
    return loaded;
}

// An unknown word gives nullopt rather than None, so Checked can tell a misspelt task from a
// deliberate "none".
std::optional<LevelTask> TaskNamed(const std::string& name) {
    if (name == "none") return LevelTask::None;
    if (name == "coins") return LevelTask::Coins;
    if (name == "cash") return LevelTask::Cash;
    if (name == "checkpoints") return LevelTask::Checkpoints;
    return std::nullopt;
}

// The entry with every faulty member reported under `where` and set back to `fallback`'s value.
RulesEntry Checked(RulesEntry e, const RulesEntry& fallback, RulesFile& file, const std::string& where) {
    // The fallback is itself free of these faults: for a level it is the defaults after their own
    // check, for the defaults a plain RulesEntry.
    if (e.timeLimit < 0) {
        file.problem(where, "'timeLimit' must not be negative");
        e.timeLimit = fallback.timeLimit;
    }
    if (e.arrivalBudget < 0) {
        file.problem(where, "'arrivalBudget' must not be negative");
        e.arrivalBudget = fallback.arrivalBudget;
    }
    if (e.clock != "mode" && !ClockKindNamed(e.clock)) {
        file.problem(where, "'clock' \"" + e.clock + "\" is not mode, confirm, engine, bomb, fixed or none");
        e.clock = fallback.clock;
    }
    if (!TaskNamed(e.task)) {
        file.problem(where, "'task' \"" + e.task + "\" is not none, coins, cash or checkpoints");
        e.task = fallback.task;
    }
    // Runs after the name check, so the task may already be the fallback's. Task and count are set
    // back together to keep them a matching pair: with defaults of "none" and 0, an entry that
    // says "coins" but gives no count has 0 < 1, is reported and becomes "none" and 0 again.
    if (e.task != "none" && e.taskCount < 1) {
        file.problem(where, "a task needs a 'taskCount' of 1 or more");
        e.task = fallback.task;
        e.taskCount = fallback.taskCount;
    }
    return e;
}

// A checked entry as the rules of a level of a mode whose own clock is `modeClock`.
LevelRules ToRules(const RulesEntry& e, ClockKind modeClock) {
    LevelRules r;
    r.timeLimit = e.timeLimit;
    // Checked has already replaced unknown clock names, so value_or only supplies a value for a
    // case that should not arise here.
    r.clock = e.clock == "mode" ? modeClock : ClockKindNamed(e.clock).value_or(modeClock);
    r.timeUp = e.timeUp;
    r.autoDrive = e.autoDrive;
    r.timeBomb = e.timeBomb;
    r.brakeFailure = e.brakeFailure;
    r.completionBonus = e.completionBonus;
    r.arrivalBudget = e.arrivalBudget;
    r.task = TaskNamed(e.task).value_or(LevelTask::None);
    r.taskCount = e.taskCount;
    r.checkpointCounter = e.checkpointCounter;
    r.storyCutScene = e.storyCutScene;
    r.timerShown = e.timerShown;
    r.coinCounter = e.coinCounter;
    r.cashCounter = e.cashCounter;
    r.healthGauge = e.healthGauge;
    r.opponentCornering = e.opponentCornering;
    return r;
}

// "<mode name> <level>" as a mode of the table and one of its levels, or the reason it is not.
const ModeInfo* LevelOfKey(const std::string& key, int& level, std::string& why) {
    // Splits at the last space so that a mode name may contain spaces itself: "Some Mode 3" gives
    // "Some Mode" and 3. Without a space the whole key is taken as the name and `digits` stays
    // null.
    const std::size_t space = key.rfind(' ');
    const std::string name = space == std::string::npos ? key : key.substr(0, space);
    const ModeInfo* mode = nullptr;
    for (const ModeInfo& info : ModeTable::All())
        if (info.name == name) mode = &info;
    const char* digits = space == std::string::npos ? nullptr : key.c_str() + space + 1;
    // The number must run exactly to this point: "3x" stops at the x and is refused. A key ending
    // in a space leaves nothing to parse, and from_chars then returns `end` too, which is why
    // `digits == end` is tested as well.
    const char* end = key.c_str() + key.size();
    if (!mode) {
        why = "no mode named \"" + name + "\" (" + ModeTable::Describe() + ")";
    } else if (!digits || std::from_chars(digits, end, level).ptr != end || digits == end) {
        why = "expected \"<mode name> <level>\"";
    } else if (!mode->HasLevel(level)) {
        why = mode->name + " has levels 1 to " + std::to_string(mode->levels);
    } else {
        return mode;
    }
    return nullptr;
}

// Read must have sized each mode's `levels` first, since entries are written by index. Levels
// without an entry keep the mode's defaults put there by Read, and a bad key skips only its own
// entry.
void ReadLevels(RulesFile& file, const RulesEntry& defaults, Loaded& into) {
    const vt::Json& levels = file.root()["levels"];
    if (!levels.is_object()) {
        file.problem("", "'levels' must be an object keyed \"<mode name> <level>\"");
        return;
    }
    for (auto it = levels.begin(); it != levels.end(); ++it) {
        const std::string where = "levels.\"" + it.key() + "\"";
        int level = 0;
        std::string why;
        const ModeInfo* mode = LevelOfKey(it.key(), level, why);
        if (!mode) {
            file.problem(where, why);
            continue;
        }
        // Starts from the raw defaults, not from finished LevelRules, so members the entry omits
        // are inherited and an inherited "mode" clock is still resolved for this mode.
        RulesEntry entry = defaults;
        file.read(it.value(), entry, where, false);
        ModeRules& rules = into.modes[static_cast<std::size_t>(ModeNumber(mode->mode))];
        rules.levels[static_cast<std::size_t>(level - 1)] =
            ToRules(Checked(entry, defaults, file, where), mode->levelClock);
    }
}

// Fills the whole cache even if the file cannot be read: `defaults` then keeps the values built
// into RulesEntry and each listed mode still gets its levels.
void Read(Loaded& into) {
    RulesFile file(LevelRules::kFile);
    RulesEntry defaults;
    bool withLevels = false;
    if (file.ok()) {
        file.checkMembers(file.root(), {"defaults", "levels"}, "");
        if (!file.root().contains("defaults"))
            file.problem("", "'defaults' is missing");
        else
            file.read(file.root()["defaults"], defaults, "defaults", true);
        withLevels = file.root().contains("levels");
    }
    // Checked before any level is read, because the levels both copy these values and fall back to
    // them.
    defaults = Checked(defaults, RulesEntry{}, file, "defaults");
    into.noMode = ToRules(defaults, ClockKind::None);
    // Resets every slot, so modes that have left the table do not keep rules from an earlier read.
    for (ModeRules& rules : into.modes) {
        rules.defaults = into.noMode;
        rules.levels.clear();
    }
    // The defaults are converted once per mode because "mode" resolves to a different clock in
    // each. A mode with 3 levels gets 3 copies, which ReadLevels then overwrites where the file
    // has entries.
    for (const ModeInfo& mode : ModeTable::All()) {
        ModeRules& rules = into.modes[static_cast<std::size_t>(ModeNumber(mode.mode))];
        rules.defaults = ToRules(defaults, mode.levelClock);
        rules.levels.assign(static_cast<std::size_t>(mode.levels), rules.defaults);
    }
    if (withLevels) ReadLevels(file, defaults, into);
    into.problems = file.problems();
}

const Loaded& Current() {
    Loaded& cache = Cache();
    // The mode table's generation is at least 1 once it has loaded, so the cache's initial 0
    // forces the first read.
    const int modeTable = ModeTable::Generation();
    const std::string& root = vt::Resources::ContentRoot();
    if (cache.modeTableGeneration != modeTable || cache.root != root) {
        // The key is stored whether or not the read succeeds, so a broken file is not read again
        // on each lookup.
        cache.root = root;
        cache.modeTableGeneration = modeTable;
        Read(cache);
    }
    return cache;
}

} // namespace

const LevelRules& LevelRules::For(Mode mode, int level) {
    const ModeRules& rules = Current().modes[static_cast<std::size_t>(ModeNumber(mode))];
    if (level >= 1 && level <= static_cast<int>(rules.levels.size()))
        return rules.levels[static_cast<std::size_t>(level - 1)];
    return rules.defaults;
}

// The number is validated first because the other overload uses it as an array index without a
// check.
const LevelRules& LevelRules::For(int modeNumber, int level) {
    const std::optional<Mode> mode = ModeOf(modeNumber);
    return mode ? For(*mode, level) : Current().noMode;
}

// Coins and cash share the `objects` count. With a taskCount of 5, 4 gives false and 5 or more
// gives true; a level without a task never counts as done.
bool LevelRules::TaskDone(int objects, int checkpoints) const {
    switch (task) {
    case LevelTask::Coins:
    case LevelTask::Cash:
        return objects >= taskCount;
    case LevelTask::Checkpoints:
        return checkpoints >= taskCount;
    case LevelTask::None:
        return false;
    }
    return false;
}

const std::vector<std::string>& LevelRules::Problems() {
    return Current().problems;
}

// Reads without Current()'s comparison, since a file edited on disk changes neither the root nor
// the generation. Storing both here keeps the next lookup from reading a second time.
void LevelRules::Reload() {
    Loaded& cache = Cache();
    cache.root = vt::Resources::ContentRoot();
    cache.modeTableGeneration = ModeTable::Generation();
    Read(cache);
}

} // namespace vantorra
