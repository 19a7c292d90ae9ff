/*
 * Advances a texture offset in an endless coroutine that Start launches, resting `Speed` seconds
 * between steps.
 */
#include "game/route/off_set_mover.h"

#include "engine/core/time.h"
#include "engine/render/renderer.h"

namespace vantorra {

void OffSetMover::Fields(vt::FieldVisitor& f) {
    f("offset", offset);
    f("Speed", Speed);
    f("frequency", frequency);
    f("X", X);
    f("Y", Y);
    f("index", index);
}

void OffSetMover::Start() {
    render = GetComponent<vt::Renderer>();
    StartCoroutine(Scroll(), "Scroll");
}

vt::Task OffSetMover::Scroll() {
    for (;;) {
        offset += frequency * vt::Time::deltaTime();
        vt::Renderer* r = render.get();
        // A missing renderer or an index outside its materials skips the write, while the offset
        // keeps growing.
        if (r && index >= 0 && static_cast<std::size_t>(index) < r->sharedMaterials().size())
            if (vt::Material* m = r->material(static_cast<std::size_t>(index))) {
                // X wins when both flags are set; with neither, the material is left untouched.
                if (X)
                    m->setMainTextureOffset({offset, 0});
                else if (Y)
                    m->setMainTextureOffset({0, offset});
            }
        co_await vt::Wait(Speed);
    }
}

VT_REGISTER_COMPONENT(OffSetMover)

} // namespace vantorra
