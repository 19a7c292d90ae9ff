/*
 * Builds the pedestrian pool and the bus's interaction sphere when the scene starts. Awake
 * publishes the manager through `instance`, where spawn points find it; Start then sizes and fills
 * the pool and attaches the sphere. Spawn points mark entries as taken in `npcAvailable`, whose
 * indices match those of `npcPool`.
 */
#include "game/pedestrians/npc_manager.h"

#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/sphere_collider.h"
#include "game/core/mode.h"
#include "game/environment/quality_setting_script.h"
#include "game/gameplay/game_manager_u.h"

namespace vantorra {

vt::SingleInstance<NPCManager> NPCManager::instance;

void NPCManager::Fields(vt::FieldVisitor& f) {
    f("IntrectionPrefeb", IntrectionPrefeb);
    f("radius", radius);
    f("npcPrefab", npcPrefab);
}

int NPCManager::PoolSizeFor(int qualityLevel) {
    return QualitySettingScript::PedestrianBudget(qualityLevel);
}

// The chooser's own density takes precedence; the budget of level 3 is used only when there is no
// chooser.
int NPCManager::DevicePoolSize() {
    if (const QualitySettingScript* quality = QualitySettingScript::instance.get())
        return quality->NpcDensity;
    return PoolSizeFor(3);
}

void NPCManager::Awake() {
    instance.claim(*this);
}

void NPCManager::OnDestroy() {
    instance.release(*this);
}

void NPCManager::Start() {
    GameManagerU* controller = GameManagerU::instance.get();
    if (controller && controller->setup().mode() == ModeNumber(Mode::Race)) {
        // An inactive manager also keeps spawn points from taking the pool, so they place nobody.
        gameObject().SetActive(false);
        return;
    }
    target = controller ? controller->setup().bus() : nullptr;
    poolSize = DevicePoolSize();
    fillPool();
    attachSphere();
    vt::Log::Info("NPCManager: a pool of " + std::to_string(poolSize) + " pedestrians");
}

// Both lists get their full size first. A template that fails to load leaves a null entry rather
// than shortening the pool, so the indices still match, and spawn points skip it.
void NPCManager::fillPool() {
    npcPool.assign(static_cast<std::size_t>(poolSize), nullptr);
    npcAvailable.assign(static_cast<std::size_t>(poolSize), false);
    countnpc = 0;
    if (npcPrefab.empty()) {
        vt::Log::Error("NPCManager " + gameObject().path() + ": npcPrefab lists no pedestrian");
        return;
    }
    for (auto& entry : npcPool) {
        const std::string& path =
            npcPrefab[static_cast<std::size_t>(vt::Random::Range(0, static_cast<int>(npcPrefab.size())))];
        const vt::Template* model = vt::Resources::LoadTemplate(path);
        if (!model) {
            vt::Log::Error("NPCManager " + gameObject().path() + ": npcPrefab: no template \"" + path + "\"");
            continue;
        }
        entry = vt::GameObject::Instantiate(*model, &gameObject());
        // Entries wait inactive until a spawn point places them.
        if (entry) entry->SetActive(false);
    }
}

void NPCManager::attachSphere() {
    if (!target) return;
    const vt::Template* prefab = vt::Resources::LoadTemplate(IntrectionPrefeb);
    if (!prefab) {
        vt::Log::Error("NPCManager " + gameObject().path() + ": IntrectionPrefeb: no template \"" +
                       IntrectionPrefeb + "\"");
        return;
    }
    // As a child of the bus at its origin, the sphere travels with it.
    sphere_ = vt::GameObject::Instantiate(*prefab, target.get());
    if (!sphere_) return;
    sphere_->transform().setLocalPosition({0, 0, 0});
    sphere_->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    if (auto* sp = sphere_->GetComponent<vt::SphereCollider>()) sp->setRadius(static_cast<float>(radius));
}

VT_REGISTER_COMPONENT(NPCManager)

} // namespace vantorra
