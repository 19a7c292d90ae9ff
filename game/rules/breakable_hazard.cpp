/*
 * Gives roadside hazards their shared answer to a hit: effects spawned where the hazard stood at
 * start, a loss on the health gauge and a passenger's remark. Start keeps the placement that
 * explode and spawnBroken use later, so a derived class that overrides Start has to call this one
 * too. The gauge's fill is itself the health that damageBus reads and lowers.
 */
#include "game/rules/breakable_hazard.h"

#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/operation_name.h"
#include "engine/ui/image.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/first_mode_manager.h"
#include "game/gameplay/game_manager_u.h"
#include "game/gameplay/level_rules.h"
#include "game/passengers/passenger_remarks.h"

namespace vantorra {

namespace {

// Ten tenths off a full gauge leave a rounding crumb; this close to empty is empty.
constexpr float kEmpty = 1e-4f;

// An empty path quietly spawns nothing, while a path without a template is logged. Both give null,
// so a caller that uses the result must test it first.
vt::GameObject* Spawn(const std::string& path, const glm::vec3& position, const glm::quat& rotation) {
    if (path.empty()) return nullptr;
    const vt::Template* source = vt::Resources::LoadTemplate(path);
    if (!source) {
        vt::Log::Error("hazard: no template \"" + path + "\"");
        return nullptr;
    }
    return vt::GameObject::Instantiate(*source, position, rotation);
}

} // namespace

void BreakableHazard::Start() {
    position = transform().position();
    rotation = transform().rotation();
}

void BreakableHazard::explode(float height) const {
    GameManagerU* gm = GameManagerU::instance.get();
    if (!gm) return;
    if (vt::GameObject* boom = Spawn(gm->boomPartical, position + glm::vec3(0, height, 0), rotation))
        vt::GameObject::Destroy(boom, kExplosionSeconds);
}

void BreakableHazard::spawnBroken(const std::string& model) const {
    Spawn(model, position, rotation);
}

void BreakableHazard::damageBus() {
    GameManagerU* gm = GameManagerU::instance.get();
    if (!gm) return;
    // The level's rules decide whether a hit costs health. The remark at the end does not depend
    // on them, so a level without a gauge still gets the complaint.
    const LevelRules& rules = LevelRules::For(gm->setup().mode(), gm->setup().levelNumber());
    FirstModeManager* counters = FirstModeManager::Instance.get();
    if (rules.healthGauge && counters && counters->BusHealthBar) {
        vt::Image& gauge = *counters->BusHealthBar;
        gauge.setFillAmount(gauge.fillAmount() - kDamage);
        if (gauge.fillAmount() < kEmpty) {
            gauge.setFillAmount(0);
            SetShown(gm->GamePlayPanel, false);
            // The failure belongs to the level, not to this hazard, which may be gone by then.
            gm->Invoke(VT_OP(GameManagerU, showLevelFailed), kFailDelay);
        }
    }
    if (PassengerRemarks* remarks = gm->setup().remarks()) remarks->NegativeStatement();
}

void BreakableHazard::Fail() {
    if (GameManagerU* gm = GameManagerU::instance.get()) gm->showLevelFailed();
}

} // namespace vantorra
