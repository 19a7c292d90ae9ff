/*
 * Loads the list of game modes from its rules file and answers lookups by mode. Each entry is read
 * as a ModeEntry, and ToInfo() turns it into a ModeInfo or gives the reason it is refused; faults
 * are collected while the good entries stay usable. Lookups pass through Current(), which loads on
 * first use and again when the content root changes. Each read raises the generation, by which
 * code that derives data from the table can tell that its copy is out of date. References and
 * pointers into the table do not survive a new read.
 */
#include "game/gameplay/mode_table.h"

#include "engine/content/resources.h"
#include "game/gameplay/rules_file.h"

#include <algorithm>

namespace vantorra {
namespace {

// One entry of the file as written; every member is required.
struct ModeEntry {
    int mode = 0;
    std::string name;
    int levels = 0;
    // Starts out of range, so it cannot pass for a valid build index, as 0 would.
    int scene = -1;
    std::string eventPrefix;
    std::string failEventPrefix;
    int listOffset = 0;
    bool missionTexts = false;
    float topSpeed = 0;
    float topSpeedOtherBuses = 0;
    float opponentSpeed = 0;
    float opponentSpeedOtherBuses = 0;
    std::string levelClock;

    // The quoted names are the file's keys; ToInfo() needs a matching line for any member added
    // here.
    void Fields(vt::FieldVisitor& f) {
        f("mode", mode);
        f("name", name);
        f("levels", levels);
        f("scene", scene);
        f("eventPrefix", eventPrefix);
        f("failEventPrefix", failEventPrefix);
        f("listOffset", listOffset);
        f("missionTexts", missionTexts);
        f("topSpeed", topSpeed);
        f("topSpeedOtherBuses", topSpeedOtherBuses);
        f("opponentSpeed", opponentSpeed);
        f("opponentSpeedOtherBuses", opponentSpeedOtherBuses);
        f("levelClock", levelClock);
    }
};

struct Loaded {
    std::string root;
    // 0 means nothing has been read yet; Read() raises it and nothing lowers it.
    int generation = 0;
    std::vector<ModeInfo> modes;
    std::vector<std::string> problems;
};

Loaded& Cache() {
    static Loaded loaded;
    return loaded;
}

// A checked entry, or the reason it cannot be used.
bool ToInfo(const ModeEntry& e, ModeInfo& info, std::string& why) {
    // Both lookups come before the checks, but the optionals are only dereferenced after the early
    // return, when each is known to hold a value.
    const std::optional<Mode> mode = ModeOf(e.mode);
    const std::optional<ClockKind> clock = ClockKindNamed(e.levelClock);
    if (!mode)
        why = "'mode' " + std::to_string(e.mode) + " is no game mode";
    else if (e.name.empty())
        why = "'name' is empty";
    else if (e.levels < 1)
        why = "'levels' must be at least 1";
    else if (e.scene < 0)
        why = "'scene' must be a build index";
    else if (e.listOffset < 0)
        why = "'listOffset' must not be negative";
    else if (!clock)
        why = "'levelClock' \"" + e.levelClock + "\" is not confirm, engine, bomb, fixed or none";
    // `why` doubles as the failure flag, so the caller must pass it in empty. Only the first fault
    // of an entry is reported.
    if (!why.empty()) return false;
    info.mode = *mode;
    info.name = e.name;
    info.levels = e.levels;
    info.scene = e.scene;
    info.eventPrefix = e.eventPrefix;
    info.failEventPrefix = e.failEventPrefix;
    info.listOffset = e.listOffset;
    info.missionTexts = e.missionTexts;
    info.topSpeed = e.topSpeed;
    info.topSpeedOtherBuses = e.topSpeedOtherBuses;
    info.opponentSpeed = e.opponentSpeed;
    info.opponentSpeedOtherBuses = e.opponentSpeedOtherBuses;
    info.levelClock = *clock;
    return true;
}

void Read(Loaded& into) {
    // Cleared before the file is opened, so a failed read leaves an empty table rather than the
    // previous one.
    into.modes.clear();
    RulesFile file(ModeTable::kFile);
    if (file.ok()) {
        file.checkMembers(file.root(), {"modes"}, "");
        const vt::Json* modes = file.root().contains("modes") ? &file.root()["modes"] : nullptr;
        if (!modes || !modes->is_array()) {
            file.problem("", "'modes' must be a list of modes");
        } else {
            for (std::size_t i = 0; i < modes->size(); ++i) {
                const std::string where = "modes[" + std::to_string(i) + "]";
                ModeEntry entry;
                ModeInfo info;
                std::string why;
                // An entry that cannot be read is skipped, and the loop goes on with the next.
                // Entry, info and reason are declared inside the loop, so nothing carries over
                // from one entry to another.
                if (!file.read((*modes)[i], entry, where, true)) continue;
                if (!ToInfo(entry, info, why)) {
                    file.problem(where, why);
                } else if (std::any_of(into.modes.begin(), into.modes.end(),
                                       [&](const ModeInfo& m) { return m.mode == info.mode; })) {
                    // The first entry for a mode wins; a later one is reported and dropped, so the
                    // table holds at most one per mode.
                    file.problem(where, "mode " + std::to_string(entry.mode) + " is listed twice");
                } else {
                    into.modes.push_back(std::move(info));
                }
            }
            // A mode counts as missing here also when its entry was refused above, so one bad
            // entry can produce two lines.
            for (Mode mode : kAllModes)
                if (std::none_of(into.modes.begin(), into.modes.end(),
                                 [&](const ModeInfo& m) { return m.mode == mode; }))
                    file.problem("", "mode " + std::to_string(ModeNumber(mode)) + " has no entry");
        }
    }
    into.problems = file.problems();
    // Raised even when the read failed. That stops Current() from trying again on every call and
    // makes the level rules follow the now empty table.
    ++into.generation;
}

const Loaded& Current() {
    Loaded& cache = Cache();
    const std::string& root = vt::Resources::ContentRoot();
    // The generation test covers the first call, when the root alone might happen to match.
    if (cache.generation == 0 || cache.root != root) {
        cache.root = root;
        Read(cache);
    }
    return cache;
}

} // namespace

float ModeInfo::TopSpeedFor(int activeBusIndex) const {
    // The second figure is optional, with 0 meaning not set. With 80 and 60, bus 0 gets 80 and bus
    // 2 gets 60; with 80 and 0, both get 80.
    return activeBusIndex != 0 && topSpeedOtherBuses > 0 ? topSpeedOtherBuses : topSpeed;
}

float ModeInfo::OpponentSpeedFor(int activeBusIndex) const {
    return activeBusIndex != 0 && opponentSpeedOtherBuses > 0 ? opponentSpeedOtherBuses : opponentSpeed;
}

// Gives null both for a number that is no mode and for a mode without a usable entry.
const ModeInfo* ModeTable::Find(int modeNumber) {
    const std::optional<Mode> mode = ModeOf(modeNumber);
    if (!mode) return nullptr;
    for (const ModeInfo& info : All())
        if (info.mode == *mode) return &info;
    return nullptr;
}

const ModeInfo& ModeTable::Get(Mode mode) {
    // Static so that the returned reference stays valid; a mode without an entry reads as a
    // ModeInfo with its default values.
    static const ModeInfo kMissing;
    const ModeInfo* info = Find(ModeNumber(mode));
    return info ? *info : kMissing;
}

int ModeTable::LevelsOf(int modeNumber) {
    const ModeInfo* info = Find(modeNumber);
    return info ? info->levels : 0;
}

std::string ModeTable::EventPrefix(int modeNumber) {
    const ModeInfo* info = Find(modeNumber);
    return info ? info->eventPrefix : std::string();
}

std::string ModeTable::FailEventPrefix(int modeNumber) {
    const ModeInfo* info = Find(modeNumber);
    return info ? info->failEventPrefix : std::string();
}

const std::vector<ModeInfo>& ModeTable::All() {
    return Current().modes;
}

std::string ModeTable::Describe() {
    std::string text;
    // Builds "number name" pairs in table order, such as "1 A, 2 B"; the level rules quote it when
    // a key names an unknown mode.
    for (const ModeInfo& info : All())
        text += (text.empty() ? "" : ", ") + std::to_string(ModeNumber(info.mode)) + " " + info.name;
    return text;
}

const std::vector<std::string>& ModeTable::Problems() {
    return Current().problems;
}

int ModeTable::Generation() {
    // Goes through Current(), so asking for the number first brings the table up to date with the
    // content root.
    return Current().generation;
}

void ModeTable::Reload() {
    // The root is stored as well, so the next lookup does not read the file a second time.
    Cache().root = vt::Resources::ContentRoot();
    Read(Cache());
}

} // namespace vantorra
