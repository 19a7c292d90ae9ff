#pragma once

#include "engine/core/component.h"
#include "engine/core/signal.h"

#include <string>
#include <vector>

namespace vt {
class AudioSource;
struct Scene;
} // namespace vt

namespace vantorra {

// The menu music: started once, kept across scene loads, stopped on entering a gameplay scene
// and started again when a menu scene follows. A later copy finds the kept one and removes itself,
// so the music never plays twice.
class MusicMenu : public vt::Component {
    VT_COMPONENT(MusicMenu)
public:
    static bool AudioBegin;

    void Fields(vt::FieldVisitor& f) override;
    void Awake() override;
    void OnDestroy() override;
    void OnSceneChanged(const vt::Scene& scene);

    // The names of the scenes the music stops in.
    std::vector<std::string> gamePlayScenes{"GamePlay"};

private:
    vt::AudioSource* source() const;
    vt::Connection sceneChange_;
};

} // namespace vantorra
