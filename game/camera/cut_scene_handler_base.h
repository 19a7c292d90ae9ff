#pragma once

#include "engine/core/component.h"
#include "engine/core/signal.h"

namespace vantorra {

// A scene-wide cut-scene: started when the component starts, ended `cutSceneTime` seconds later
// (game time), when the base deactivates its object. Derived cut-scenes say how they begin and end.
class CutSceneHandlerBase : public vt::Component {
public:
    void Fields(vt::FieldVisitor& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    virtual void Initialize() = 0;
    // Waits `cutSceneTime`, then raises OnCutsceneEnd.
    virtual vt::Task PlayCutscene();
    virtual void CutsceneStart();
    virtual void CutSceneEnd();

    float cutSceneTime = 0;
    vt::Signal<> OnCutsceneStart;
    vt::Signal<> OnCutsceneEnd;

protected:
    void Unsubscribe();

private:
    vt::Connection startSubscription_;
    vt::Connection endSubscription_;
};

} // namespace vantorra
