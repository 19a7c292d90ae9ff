#pragma once

#include "engine/core/component.h"
#include "engine/core/single_instance.h"

#include <string>
#include <vector>

namespace vantorra {

// The pool of pedestrians of a gameplay scene. At start it makes `poolSize` inactive pedestrians
// (the quality level's pedestrian budget), each from a template of `npcPrefab` chosen at random,
// and hangs the interaction sphere on the bus; spawn points then take and return pool entries as
// the sphere reaches and leaves them. In the race mode it switches itself off.
class NPCManager : public vt::Component {
    VT_COMPONENT(NPCManager)
public:
    static vt::SingleInstance<NPCManager> instance;

    void Fields(vt::FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The pool size at a quality level, and without a quality chooser (the top level's).
    static int PoolSizeFor(int qualityLevel);
    static int DevicePoolSize();

    vt::Ref<vt::GameObject> target;
    std::string IntrectionPrefeb; // template path of the interaction sphere
    int radius = 75;              // metres
    std::vector<std::string> npcPrefab;
    int poolSize = 0;
    std::vector<vt::Ref<vt::GameObject>> npcPool;
    std::vector<bool> npcAvailable; // true while the entry is placed at a spawn point
    int countnpc = 0;

    // The interaction sphere made at start (null in the race mode or without a bus).
    vt::GameObject* sphere() const { return sphere_.get(); }

private:
    void fillPool();
    void attachSphere();

    vt::Ref<vt::GameObject> sphere_;
};

} // namespace vantorra
