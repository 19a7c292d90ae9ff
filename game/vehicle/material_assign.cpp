/*
 * Picks a random material once, at start, and puts it on the first passenger's renderer.
 */
#include "game/vehicle/material_assign.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"

namespace vantorra {

void MaterialAssign::Fields(vt::FieldVisitor& f) {
    f("materials", materials);
    f("passengers", passengers);
}

void MaterialAssign::Start() {
    // The draw below runs over kChoices whatever the list's size, so a shorter list could be read
    // past its end. Entries after the fifth are never drawn.
    if (materials.size() < kChoices) {
        vt::Log::Warning(typeInfo().name + " on " + gameObject().name() + ": field materials has " +
                         std::to_string(materials.size()) + " entries, needs " + std::to_string(kChoices));
        return;
    }
    // The empty test must come first, as passengers[0] doesn't exist in an empty list.
    vt::Renderer* renderer =
        passengers.empty() || !passengers[0] ? nullptr : passengers[0]->GetComponent<vt::Renderer>();
    if (!renderer) return;
    renderer->setSharedMaterial(materials[static_cast<std::size_t>(vt::Random::Range(0, kChoices))]);
}

VT_REGISTER_COMPONENT(MaterialAssign)
VT_REGISTER_COMPONENT(MaterialAssign1)

} // namespace vantorra
