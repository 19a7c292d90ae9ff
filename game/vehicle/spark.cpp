#include "game/vehicle/spark.h"

#include "engine/core/game_object.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

namespace vantorra {

void spark::OnEnable() {
    StartCoroutine(flash(), "flash");
}

void spark::OnDisable() {
    setLit(true); // shown as it was placed while nothing flashes it
}

void spark::setLit(bool on) {
    lit_ = on;
    for (auto* renderer : gameObject().GetComponents<vt::MeshRenderer>())
        renderer->setEnabled(on);
    for (auto* light : gameObject().GetComponents<vt::Light>())
        light->setEnabled(on);
    // Its children (the glow, its light and halo) come and go whole.
    for (vt::Transform* child : transform().children())
        child->gameObject().SetActive(on);
}

vt::Task spark::flash() {
    for (;;) {
        setLit(true);
        co_await vt::Wait(kOnSeconds);
        setLit(false);
        co_await vt::Wait(kOffSeconds);
    }
}

VT_REGISTER_COMPONENT(spark)

} // namespace vantorra
