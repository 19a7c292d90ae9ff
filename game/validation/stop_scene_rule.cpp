/*
 * Loads a stop scene, makes a temporary copy of it and compares the lengths of its lists.
 * Components are found by the fields they hold: those with allBuses manage the scene, and those
 * with InPaths below a bus model hold that model's paths. The manager's lists are measured against
 * the number of buses in the garage, and each model's paths against the manager's passengers.
 * Findings name the template's file and the object within it.
 */
#include "game/validation/stop_scene_rule.h"

#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/validation/component_fields.h"

namespace vantorra::validation {
namespace {

std::string Count(std::size_t n, const char* what) {
    return std::to_string(n) + " " + what;
}

} // namespace

void StopSceneRule::check(const std::string& templatePath) {
    // The path is remembered before loading, so a template that fails to load is not tried again
    // either.
    if (templatePath.empty() || !checked_.insert(templatePath).second) return;
    const vt::Template* source = vt::Resources::LoadTemplate(templatePath);
    if (!source) return; // the stop's own load reports it
    // The copy is a live object placed far below the origin; from here on the function must reach
    // the Destroy at its end.
    vt::GameObject* scene =
        vt::GameObject::Instantiate(*source, glm::vec3(0, -1000, 0), glm::quat(1, 0, 0, 0));
    if (!scene) return;
    const std::string& file = source->file();
    for (vt::Component* manager : ComponentsWithField({scene}, "allBuses")) {
        const std::string object = manager->gameObject().path();
        for (const char* perBus : {"allBuses", "BusBrakAnimation", "DoorAnimation"}) {
            auto length = ListLength(*manager, perBus);
            // A list the manager does not have is passed over; one longer than the garage is
            // accepted. For five buses, four entries are reported and six are not.
            if (length && static_cast<int>(*length) < bus_.count)
                findings_.add(file, object, "list-length",
                              std::string(perBus) + " has " + std::to_string(*length) + " entries; the " +
                                  Count(static_cast<std::size_t>(bus_.count), "buses") +
                                  " of the garage need one each");
        }
        const std::size_t boarding = ListLength(*manager, "passengerInBus").value_or(0);
        const std::size_t alighting = ListLength(*manager, "passengerOutBus").value_or(0);
        const std::vector<vt::GameObject*> models = ReferencedObjects(*manager, "allBuses");
        // Stops at the shorter of the list and the garage: missing entries were reported above,
        // and models beyond the garage's count are not looked at.
        for (std::size_t b = 0; b < models.size() && static_cast<int>(b) < bus_.count; ++b) {
            vt::GameObject* model = models[b];
            if (!model) {
                findings_.add(file, object, "list-length",
                              "allBuses entry " + std::to_string(b) + " names nothing");
                continue;
            }
            const std::vector<vt::Component*> paths = ComponentsWithField({model}, "InPaths");
            // A model without paths matters only if the scene has passengers to walk them.
            if (paths.empty() && boarding + alighting > 0) {
                findings_.add(file, model->path(), "list-length",
                              "the bus model has no boarding and alighting paths for the scene's " +
                                  Count(boarding + alighting, "passengers"));
                continue;
            }
            for (vt::Component* path : paths) {
                const std::size_t in = ListLength(*path, "InPaths").value_or(0);
                const std::size_t out = ListLength(*path, "OutPaths").value_or(0);
                // Boarding and alighting are compared separately, so spare paths one way do not
                // make up for missing ones the other way.
                if (in < boarding)
                    findings_.add(file, path->gameObject().path(), "list-length",
                                  "InPaths has " + std::to_string(in) + " entries for " +
                                      Count(boarding, "boarding passengers"));
                if (out < alighting)
                    findings_.add(file, path->gameObject().path(), "list-length",
                                  "OutPaths has " + std::to_string(out) + " entries for " +
                                      Count(alighting, "alighting passengers"));
            }
        }
    }
    vt::GameObject::Destroy(scene);
    vt::World::Current()->flushDestroyed();
}

} // namespace vantorra::validation
