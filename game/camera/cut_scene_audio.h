#pragma once

#include "engine/core/component.h"

namespace vantorra {

// Sets the overall listener volume to the player's game-sound volume when the cut-scene starts.
class CutSceneAudio : public vt::Component {
    VT_COMPONENT(CutSceneAudio)
public:
    void Start() override;
};

} // namespace vantorra
