#pragma once

#include "engine/content/pending_references.h"
#include "engine/content/resources.h"
#include "engine/core/game_object.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace vt {

// Builds object trees from JSON descriptions (scene files and templates):
//   { "name": "Bus", "tag": "Player", "layer": 8, "active": true,
//     "position": [x, y, z], "rotation": [pitch, yaw, roll] or [x, y, z, w], "scale": [x, y, z],
//     "components": [ { "type": "VehicleController", "enabled": true, "TopSpeed": 110 } ],
//     "children": [ ... ] }
// or an instance of a template with overrides:
//   { "template": "player/0Bus", "name": "...", "position": ..., "components": [...],
//     "set": { "Child/Path": { "active": false, "components": [...] } } }
// Object references are paths: "/A/B" from the scene root; in a template, "." is the template's
// root and "Child/Grandchild" is relative to it. They are resolved once the whole tree exists, then
// the tree is made live. The names the components call operations by (UI calls, animation events)
// are checked in between. Every fault is reported with file, object and field, and skipped.
class ContentLoader {
public:
    explicit ContentLoader(std::string file) : file_(std::move(file)) {}

    // Builds one description under parent; the objects get no lifecycle calls until finish().
    GameObject* build(const Json& description, GameObject* parent);
    GameObject* instantiate(const Template& source, GameObject* parent);
    // Resolves the references, checks the names the built components call operations by and makes
    // the built roots live. Returns the number of faults.
    int finish();

    int errorCount() const { return errors_; }
    void error(const std::string& objectPath, const std::string& message);
    void error(const std::string& file, const std::string& objectPath, const std::string& message);

private:
    using Frame = ContentFrame;
    // A component that content created or changed, with the file that last wrote its fields (the
    // file of a fault whose field tells no better).
    struct Built {
        Component* component;
        std::shared_ptr<Lifetime> lifetime;
        std::size_t file;       // in builtFiles_
        std::size_t references; // where its references start in references_
    };

    GameObject* buildObject(const Json& description, GameObject* parent, const Frame& frame,
                            bool templateRoot);
    // False (reported) when building more would pass the nesting or object limits.
    bool withinLimits(const std::function<std::string()>& where);
    void applyObjectSettings(GameObject& object, const Json& description, const Frame& frame);
    void applyComponents(GameObject& object, const Json& list, const Frame& frame);
    void applySetBlock(GameObject& root, const Json& block, const Frame& frame);
    void reportFieldErrors(const Frame& frame, const GameObject& object, const std::string& type,
                           const FieldReadReport& report);
    GameObject* resolve(const std::string& path, const Frame& frame) const;
    Built* findBuilt(const Component& component);
    void noteBuilt(Component& component, const std::string& file, Built* overridden,
                   std::size_t referencesBefore);
    void resolveReferences();
    void checkNames();

    std::string file_;
    std::vector<GameObject*> roots_;
    PendingReferences references_;
    std::vector<Built> built_;
    std::vector<std::string> builtFiles_;
    std::set<const void*> unresolvedFields_; // reference fields whose path found nothing
    int errors_ = 0;
    int templateDepth_ = 0;
    int nesting_ = 0;
    int objectsBuilt_ = 0;
    bool overLimit_ = false;
};

} // namespace vt
