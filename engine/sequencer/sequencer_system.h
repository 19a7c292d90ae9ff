#pragma once

#include "engine/core/engine.h"

namespace vt {

// Advances the playing clip directors once per frame, after the tweens.
class SequencerSystem : public EngineSystem {
public:
    explicit SequencerSystem(Engine&) {}
    void update() override;
};

} // namespace vt
