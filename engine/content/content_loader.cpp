/*
 * Turns JSON descriptions into game objects in two phases. The first builds the tree depth first
 * and only records references, since the object they name may come later. finish() then resolves
 * them, checks the names by which components call operations, and makes the roots live, in that
 * order. Along the way file_ follows the description being read, so that a fault names the right
 * file, and a Frame passes down the recursion to say where relative paths start.
 */
#include "engine/content/content_loader.h"

#include "engine/content/name_check.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

#include <set>
#include <utility>

namespace vt {
namespace {
constexpr int kMaxDepth = 64; // guards against templates that include themselves
// Objects nested in objects (children and "set" blocks, across templates); the loader and the
// object tree recurse this deep, so it stays far below what the stack holds.
constexpr int kMaxNesting = 128;
// Objects one load may build, template instances included: a few templates that each include the
// next twice would otherwise expand without end.
constexpr int kMaxObjects = 20000;

// Counts one level of nesting while it is in scope.
class NestingLevel {
public:
    // Holds the loader's own counter by reference; the destructor undoes the increment on every
    // way out of the scope. A copy would decrement twice, hence the deleted copy operations.
    explicit NestingLevel(int& depth) : depth_(depth) { ++depth_; }
    ~NestingLevel() { --depth_; }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;

private:
    int& depth_;
};

// On failure out may be half written: [1, "x", 3] stores 1 and then returns false. Callers use it
// only after true.
bool ReadVec3(const Json& v, glm::vec3& out) {
    if (!v.is_array() || v.size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        if (!v[static_cast<size_t>(i)].is_number()) return false;
        out[i] = v[static_cast<size_t>(i)].get<float>();
    }
    return true;
}

// A key handled in applyObjectSettings must be listed here too, or it takes effect and is still
// counted as a fault.
const std::set<std::string>& ObjectKeys() {
    static const std::set<std::string> keys{"name",     "tag",      "layer", "active",
                                            "position", "rotation", "scale", "components",
                                            "children", "template", "set"};
    return keys;
}
} // namespace

void ContentLoader::error(const std::string& objectPath, const std::string& message) {
    error(file_, objectPath, message);
}

// Names the file explicitly, for faults found in finish(), when file_ no longer tells where the
// faulty entry was written.
void ContentLoader::error(const std::string& file, const std::string& objectPath,
                          const std::string& message) {
    ++errors_;
    Log::Error(file + ": object '" + objectPath + "': " + message);
}

// The null base makes relative references start at the scene root. The root is remembered so that
// finish() can make it live.
GameObject* ContentLoader::build(const Json& description, GameObject* parent) {
    GameObject* root = buildObject(description, parent, Frame{nullptr, file_}, false);
    if (root) roots_.push_back(root);
    return root;
}

// Unlike build(), passes templateRoot as true, so relative references start at the new object
// instead of the scene root.
GameObject* ContentLoader::instantiate(const Template& source, GameObject* parent) {
    std::string saved = file_;
    file_ = source.file();
    GameObject* root = buildObject(source.root(), parent, Frame{nullptr, source.file()}, true);
    file_ = saved;
    if (root) roots_.push_back(root);
    return root;
}

GameObject* ContentLoader::buildObject(const Json& d, GameObject* parent, const Frame& frame,
                                       bool templateRoot) {
    // Only faults need the path: building it for every object costs a string per level of depth.
    const auto where = [parent] { return parent ? parent->path() + "/?" : std::string("?"); };
    if (!d.is_object()) {
        error(where(), "an object description must be a JSON object");
        return nullptr;
    }
    // Catches a template whose root includes itself: that recursion never reaches
    // applyObjectSettings, so nesting_ stays put and no object is counted. Depth 64 still builds;
    // the 65th template's root is refused.
    if (templateDepth_ > kMaxDepth) {
        error(where(), "templates nest too deeply (does one include itself?)");
        return nullptr;
    }
    if (!withinLimits(where)) return nullptr;
    if (auto t = d.find("template"); t != d.end()) {
        if (!t->is_string()) {
            error(where(), "'template' must be a resource path string");
            return nullptr;
        }
        const Template* source = Resources::LoadTemplate(t->get<std::string>());
        if (!source) {
            error(where(), "template '" + t->get<std::string>() + "' could not be loaded");
            return nullptr;
        }
        // While the template's tree is built, faults must name the template's file; the outer name
        // comes back before the instance's own settings are applied.
        std::string outerFile = std::exchange(file_, source->file());
        ++templateDepth_;
        GameObject* object = buildObject(source->root(), parent, Frame{nullptr, source->file()}, true);
        --templateDepth_;
        file_ = outerFile;
        // The instance's own settings were written in the outer file and resolve in its frame.
        if (object) applyObjectSettings(*object, d, frame);
        return object;
    }
    // The object needs a name at creation, so it is read early. One that is not a string falls
    // back to the default here and is reported once, by applyObjectSettings.
    std::string name = "GameObject";
    if (auto n = d.find("name"); n != d.end() && n->is_string()) name = n->get<std::string>();
    GameObject* object = World::Current()->createObject(name, parent, false);
    ++objectsBuilt_;
    // The base can only be filled in once the object exists. The children built from this
    // description receive the same frame, so their relative paths start at the template's root as
    // well.
    Frame body = frame;
    if (templateRoot) body.base = object;
    applyObjectSettings(*object, d, body);
    return object;
}

// The nesting check comes before an object is created: a root is tested at nesting_ 0, the 128th
// level at 127, and the next one is refused. The object limit sets overLimit_, after which every
// call fails silently, so a runaway expansion logs one fault instead of thousands.
bool ContentLoader::withinLimits(const std::function<std::string()>& where) {
    if (overLimit_) return false; // reported once
    if (nesting_ >= kMaxNesting) {
        error(where(), "objects nest deeper than " + std::to_string(kMaxNesting) + " levels");
        return false;
    }
    if (objectsBuilt_ >= kMaxObjects) {
        overLimit_ = true;
        error(where(), "more than " + std::to_string(kMaxObjects) +
                           " objects (templates included): the rest is not built");
        return false;
    }
    return true;
}

// Runs on a new object and again on the same object for template overrides and "set" entries, so
// an absent key must leave the present value alone. A setting of the wrong type is reported and
// skipped while the rest still apply.
void ContentLoader::applyObjectSettings(GameObject& object, const Json& d, const Frame& frame) {
    const NestingLevel level(nesting_);
    for (auto it = d.begin(); it != d.end(); ++it)
        if (!ObjectKeys().count(it.key())) error(object.path(), "unknown key '" + it.key() + "'");
    // The name goes before the other settings, so their faults show the object's final path.
    if (auto v = d.find("name"); v != d.end()) {
        if (v->is_string())
            object.setName(v->get<std::string>());
        else
            error(object.path(), "'name' must be a string");
    }
    if (auto v = d.find("tag"); v != d.end()) {
        if (v->is_string())
            object.setTag(v->get<std::string>());
        else
            error(object.path(), "'tag' must be a string");
    }
    if (auto v = d.find("layer"); v != d.end()) {
        if (v->is_number_integer() && v->get<int>() >= 0 && v->get<int>() <= 31)
            object.setLayer(v->get<int>());
        else
            error(object.path(), "'layer' must be an integer from 0 to 31");
    }
    if (auto v = d.find("active"); v != d.end()) {
        if (v->is_boolean())
            object.SetActive(v->get<bool>());
        else
            error(object.path(), "'active' must be a bool");
    }
    // Shared by position and scale, and left unset until ReadVec3 succeeds.
    glm::vec3 vec;
    if (auto v = d.find("position"); v != d.end()) {
        if (ReadVec3(*v, vec))
            object.transform().setLocalPosition(vec);
        else
            error(object.path(), "'position' must be a list of 3 numbers");
    }
    if (auto v = d.find("rotation"); v != d.end()) {
        // Read like a component's field, which gives both the Euler and the quaternion form. The
        // details in the report are dropped in favour of the single message below.
        glm::quat q;
        FieldReadReport report;
        if (ReadValue(*v, MakeFieldRef(q), "rotation", report))
            object.transform().setLocalRotation(q);
        else
            error(object.path(), "'rotation' must be 3 Euler angles in degrees or a quaternion [x, y, z, w]");
    }
    if (auto v = d.find("scale"); v != d.end()) {
        if (ReadVec3(*v, vec))
            object.transform().setLocalScale(vec);
        else
            error(object.path(), "'scale' must be a list of 3 numbers");
    }
    if (auto v = d.find("components"); v != d.end()) applyComponents(object, *v, frame);
    // On a template instance these are added to the children the template already built; changing
    // an existing child takes a "set" entry.
    if (auto v = d.find("children"); v != d.end()) {
        if (!v->is_array())
            error(object.path(), "'children' must be a list");
        else
            for (const Json& child : *v)
                buildObject(child, &object, frame, false);
    }
    // Last, so that its paths can reach the children built just above.
    if (auto v = d.find("set"); v != d.end()) applySetBlock(object, *v, frame);
}

// An object gets one component per type from content: a second entry with the same type finds the
// first one's component and overwrites the fields it names.
void ContentLoader::applyComponents(GameObject& object, const Json& list, const Frame& frame) {
    if (!list.is_array()) {
        error(object.path(), "'components' must be a list");
        return;
    }
    for (const Json& entry : list) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            error(object.path(), "each component needs a \"type\" string");
            continue;
        }
        std::string type = entry["type"].get<std::string>();
        // An entry for a type the object already has (from its template) overwrites its fields.
        Component* component = object.GetComponentByTypeName(type);
        // Points into built_, so nothing may be appended to that vector before noteBuilt has used
        // it. It is null for a component this loader has no record of, which is then recorded like
        // a new one.
        Built* overridden = component ? findBuilt(*component) : nullptr;
        // Taken before this entry adds references, so the record's start index covers them.
        const std::size_t referencesBefore = references_.size();
        if (!component) {
            const TypeInfo* info = TypeRegistry::Instance().find(type);
            if (!info) {
                error(object.path(), "unknown component type '" + type + "'");
                continue;
            }
            component = object.AddComponent(*info);
        }
        if (auto e = entry.find("enabled"); e != entry.end()) {
            if (e->is_boolean())
                component->setEnabled(e->get<bool>());
            else
                error(object.path(), "component '" + type + "': 'enabled' must be a bool");
        }
        // The entry's own keys are not fields.
        FieldReadReport report;
        ReadFieldsExcept(
            entry, {"type", "enabled"}, [component](FieldVisitor& v) { component->Fields(v); }, report);
        // Must come after the fields were read, because lists may have moved their elements, and
        // before reportFieldErrors adds this entry's references, which would otherwise match the
        // written paths and be dropped as outdated.
        if (overridden) {
            Json fields = entry;
            fields.erase("type");
            fields.erase("enabled");
            references_.followOverride(*component, fields, overridden->references);
        }
        reportFieldErrors(frame, object, type, report);
        noteBuilt(*component, frame.file, overridden, referencesBefore);
    }
}

void ContentLoader::applySetBlock(GameObject& root, const Json& block, const Frame& frame) {
    if (!block.is_object()) {
        error(root.path(), "'set' must map child paths to settings");
        return;
    }
    for (auto it = block.begin(); it != block.end(); ++it) {
        // "set" blocks can hold further "set" blocks, so they count toward the nesting limit. Once
        // a limit is hit it holds for the remaining entries too, so the whole block ends.
        if (!withinLimits([&root] { return root.path(); })) return;
        Transform* target = root.transform().Find(it.key());
        if (!target) {
            error(root.path(), "'set': no child at '" + it.key() + "'");
            continue;
        }
        applyObjectSettings(target->gameObject(), it.value(), frame);
    }
}

// Stores each reference with its frame, since the base and file are needed again in finish(), and
// with the component's lifetime, so that a reference is skipped if its owner is gone by then.
void ContentLoader::reportFieldErrors(const Frame& frame, const GameObject& object, const std::string& type,
                                      const FieldReadReport& report) {
    for (const std::string& message : report.errors)
        error(object.path(), "component '" + type + "', " + message);
    Component* owner = object.GetComponentByTypeName(type);
    for (const PendingReference& ref : report.references)
        references_.add({ref, frame, object.path(), type, owner ? owner->lifetime() : nullptr});
}

// "/A/B", or any path without a base, is looked up in the active scene first and then without
// naming a scene. A relative path inside a template is searched from the base only, so a miss
// there never picks up a scene object of the same name.
GameObject* ContentLoader::resolve(const std::string& path, const Frame& frame) const {
    World& world = *World::Current();
    if (path.front() == '/' || !frame.base) {
        GameObject* found = world.findByPath(path, world.activeSceneHandle());
        return found ? found : world.findByPath(path);
    }
    Transform* t = frame.base->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

// The returned pointer is good only until built_ next grows.
ContentLoader::Built* ContentLoader::findBuilt(const Component& component) {
    // An override comes shortly after the component was built: search from the end.
    for (auto b = built_.rbegin(); b != built_.rend(); ++b)
        if (b->component == &component) return &*b;
    return nullptr;
}

// Components share an index into builtFiles_ instead of each keeping a string. Only the last file
// is compared, so components from files A, A, B, A get the indices 0, 0, 1, 2. An override changes
// the file but keeps the original references start, so a later override still covers the earlier
// references.
void ContentLoader::noteBuilt(Component& component, const std::string& file, Built* overridden,
                              std::size_t referencesBefore) {
    if (builtFiles_.empty() || builtFiles_.back() != file) builtFiles_.push_back(file);
    const std::size_t fileIndex = builtFiles_.size() - 1;
    if (overridden)
        overridden->file = fileIndex; // written later, in an outer file
    else
        built_.push_back({&component, component.lifetime(), fileIndex, referencesBefore});
}

void ContentLoader::resolveReferences() {
    references_.forEachLive([this](PendingReferences::Entry& e) {
        auto fault = [&](const std::string& message) {
            error(e.frame.file, e.objectPath,
                  "component '" + e.componentType + "', field '" + e.reference.fieldPath + "': " + message);
            // Remembered by address so that the name check does not report a call through this
            // field a second time.
            unresolvedFields_.insert(e.reference.field.ptr);
        };
        GameObject* target = resolve(e.reference.path, e.frame);
        if (!target) return fault("no object at '" + e.reference.path + "'");
        const ReferenceOps& ops = e.reference.field.reference();
        // Without a pick function the field takes the object itself; otherwise pick selects the
        // component that fits the field's type, or null. On a fault the field is not written.
        Object* value = ops.pick ? static_cast<Object*>(ops.pick(*target)) : target;
        if (!value) return fault("'" + target->path() + "' has no component of the field's type");
        ops.set(e.reference.field.ptr, value);
    });
}

void ContentLoader::checkNames() {
    std::size_t file = 0;
    // NameCheck keeps only a reference to the report, so it needs a named std::function that
    // outlives each check; a lambda passed directly would become a temporary. It captures file by
    // reference, which is why the loop sets file before checking.
    const NameCheck::Report report = [&](const Component& component, const void* writtenWith,
                                         const std::string& message) {
        error(references_.fileWriting(writtenWith, builtFiles_[file]), component.gameObject().path(),
              message);
    };
    for (const Built& b : built_) {
        // The lifetime is tested first because the raw component pointer may no longer be valid.
        if (!b.lifetime->alive) continue;
        file = b.file;
        NameCheck check(*b.component, report, unresolvedFields_);
        b.component->CheckNames(check);
    }
    // Cleared only now, because the checks above still look up files and unresolved fields in
    // these.
    built_.clear();
    builtFiles_.clear();
    unresolvedFields_.clear();
    references_.clear();
}

// References come first because the name checks look at the targets of calls, and the roots go
// live last so that components start with their references set. The count covers the loader's
// whole life, including faults from build().
int ContentLoader::finish() {
    resolveReferences();
    checkNames();
    World& world = *World::Current();
    for (GameObject* root : roots_)
        world.makeLive(*root);
    roots_.clear();
    return errors_;
}

} // namespace vt
