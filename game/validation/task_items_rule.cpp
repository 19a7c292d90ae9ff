/*
 * Compares the content's task flag with the task in the level rules, tests where the pick-ups lie,
 * then counts the task's own items that the bus can reach. Findings go out through level.report
 * and none stops the check, so one level can yield several. OnDrive decides reach throughout; what
 * changes is the margin, wider for things picked up beside the bus than for checkpoints.
 */
#include "game/validation/task_items_rule.h"

#include "engine/core/game_object.h"
#include "game/validation/component_fields.h"
#include "game/validation/on_route_rule.h"

namespace vantorra::validation {
namespace {

// The content's own task flag (the level root's "task" field), if it has one.
std::optional<bool> TaskFlag(const LevelLayout& layout) {
    // An empty result means that there is no root or that no component on it has a bool field
    // "task". The caller then skips the comparison, so content without the flag is not reported as
    // disagreeing. The first component with such a field decides.
    if (!layout.root) return std::nullopt;
    for (const auto& component : layout.root->components())
        if (auto flag = BoolField(*component, "task")) return flag;
    return std::nullopt;
}

const char* TaskName(LevelTask task) {
    switch (task) {
    case LevelTask::Coins:
        return "coins";
    case LevelTask::Cash:
        return "cash";
    case LevelTask::Checkpoints:
        return "checkpoints";
    case LevelTask::None:
        break;
    }
    return "none";
}

// A coin or cash item counts only through its own pick-up component.
bool CountsForTask(const Item& item, LevelTask kind) {
    // An item without an object has no component that could count it, so it fails for either kind.
    if (!item.object) return false;
    return kind == LevelTask::Coins ? item.object->GetComponentByTypeName("Coin") != nullptr
                                    : item.object->GetComponentByTypeName("CashPick") != nullptr;
}

} // namespace

// The margin is measured from the bus's middle line, hence the half width: a bus 2.5 m wide gets
// 1.25 + 2 = 3.25 m.
void TaskItemsRule::checkPickUps(const LevelCheck& level) const {
    const float margin = level.bus.halfWidth() + kPickUpReach;
    for (const Item& item : level.layout.pickUps)
        if (!OnDrive(level.plan, item, margin))
            level.report(item.path, "pick-up-placement",
                         "lies beyond a bus's reach of the drive between the stops: no player collects it");
}

void TaskItemsRule::check(const LevelCheck& level) const {
    const LevelLayout& layout = level.layout;
    const LevelTask kind = level.rules.task;
    const std::string task = TaskName(kind);
    const bool hasTask = kind != LevelTask::None;
    if (auto flag = TaskFlag(layout); flag && *flag != hasTask)
        level.report(layout.name, "task-items",
                     hasTask
                         ? "the level rules give it a " + task +
                               " task, but the content's task flag is not set: the last stop completes the "
                               "level at once"
                         : "the content's task flag is set, but the level rules give it no task: the "
                           "last stop never completes the level");
    // This comes before the return for levels without a task, because their pick-ups must be
    // reachable too.
    checkPickUps(level);
    if (!hasTask) return;

    // The last arm can only mean checkpoints, since None has returned above.
    const std::vector<Item>& items = kind == LevelTask::Coins  ? layout.coins
                                     : kind == LevelTask::Cash ? layout.cash
                                                               : layout.checkpoints;
    // Checkpoints are driven through; pick-ups may be reached for.
    const float margin = level.bus.halfWidth() + (kind == LevelTask::Checkpoints ? 0 : kPickUpReach);
    int reachable = 0;
    for (const Item& item : items) {
        // Checkpoints need no component of their own here. A coin or cash item without one is
        // reported and left out of the count, however well it is placed.
        if (kind != LevelTask::Checkpoints && !CountsForTask(item, kind)) {
            level.report(item.path, "task-items",
                         std::string("has no ") + (kind == LevelTask::Coins ? "Coin" : "CashPick") +
                             " component: the bus's touch never counts it");
            continue;
        }
        if (OnDrive(level.plan, item, margin)) ++reachable;
    }
    // With 10 coins needed and 12 placed, of which 2 lack the component and 1 lies out of reach, 9
    // count and the level is reported. The message still gives 12 as the total.
    if (reachable < level.rules.taskCount)
        level.report(layout.name, "task-items",
                     "the " + task + " task needs " + std::to_string(level.rules.taskCount) +
                         "; the level has " + std::to_string(items.size()) + ", " +
                         std::to_string(reachable) + " of them within reach of the drive between the stops");
}

} // namespace vantorra::validation
