/*
 * Looks up reflected fields by name and turns them into plain values for the rules. Each reader
 * goes through FieldNamed, which lets the component present its fields to a FindField visitor, and
 * then tests the field's kind before it casts the raw pointer. A missing field and one of another
 * kind give the same empty answer. Field references and object pointers lead into live objects, so
 * they are of use only while those exist; strings and numbers are copied out.
 */
#include "game/validation/component_fields.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace vantorra::validation {
namespace {

// Keeps the first field that matches and ignores later ones of the same name. It holds only a view
// of the name, so the caller's string must outlive the visitor, as it does within FieldNamed.
class FindField : public vt::FieldVisitor {
public:
    explicit FindField(std::string_view name) : name_(name) {}
    void visit(std::string_view name, vt::FieldRef field) override {
        if (!found && name == name_) found = field;
    }
    std::optional<vt::FieldRef> found;

private:
    std::string_view name_;
};

// A reference may point at an object or at a component on one; both lead to the object. A null
// target fails both casts and gives null.
vt::GameObject* ObjectOf(vt::Object* target) {
    if (auto* object = dynamic_cast<vt::GameObject*>(target)) return object;
    if (auto* component = dynamic_cast<vt::Component*>(target)) return &component->gameObject();
    return nullptr;
}

// Walks the tree depth first, a parent's components before those of its children, so the first
// match in the result is the one met first in that order.
void Collect(vt::GameObject& object, std::string_view name, std::vector<vt::Component*>& out) {
    for (const auto& component : object.components())
        if (!component->destroyed() && FieldNamed(*component, name)) out.push_back(component.get());
    for (vt::Transform* child : object.transform().children())
        Collect(child->gameObject(), name, out);
}

} // namespace

std::optional<vt::FieldRef> FieldNamed(vt::Component& component, std::string_view name) {
    FindField finder(name);
    component.Fields(finder);
    return finder.found;
}

std::optional<std::size_t> ListLength(vt::Component& component, std::string_view name) {
    auto field = FieldNamed(component, name);
    if (!field || field->kind != vt::FieldKind::List) return std::nullopt;
    return field->list().size(field->ptr);
}

std::vector<vt::GameObject*> ReferencedObjects(vt::Component& component, std::string_view name) {
    std::vector<vt::GameObject*> objects;
    auto field = FieldNamed(component, name);
    if (!field || field->kind != vt::FieldKind::List) return objects;
    const std::size_t n = field->list().size(field->ptr);
    // An entry that cannot be resolved is kept as null, so that position i in the result is still
    // entry i of the list; callers pick entries by level.
    for (std::size_t i = 0; i < n; ++i) {
        vt::FieldRef element = field->list().element(field->ptr, i);
        objects.push_back(element.kind == vt::FieldKind::Reference
                              ? ObjectOf(element.reference().get(element.ptr))
                              : nullptr);
    }
    return objects;
}

vt::GameObject* ReferencedObject(vt::Component& component, std::string_view name) {
    auto field = FieldNamed(component, name);
    if (!field || field->kind != vt::FieldKind::Reference) return nullptr;
    return ObjectOf(field->reference().get(field->ptr));
}

std::vector<std::string> StringList(vt::Component& component, std::string_view name) {
    std::vector<std::string> strings;
    auto field = FieldNamed(component, name);
    if (!field || field->kind != vt::FieldKind::List) return strings;
    const std::size_t n = field->list().size(field->ptr);
    for (std::size_t i = 0; i < n; ++i) {
        vt::FieldRef element = field->list().element(field->ptr, i);
        // An element of another kind becomes an empty string for the same reason: dropping it
        // would shift the entries after it.
        strings.push_back(element.kind == vt::FieldKind::String ? *static_cast<std::string*>(element.ptr)
                                                                : std::string());
    }
    return strings;
}

std::optional<bool> BoolField(vt::Component& component, std::string_view name) {
    auto field = FieldNamed(component, name);
    if (!field || field->kind != vt::FieldKind::Bool) return std::nullopt;
    return *static_cast<bool*>(field->ptr);
}

std::optional<float> NumberField(vt::Component& component, std::string_view name) {
    auto field = FieldNamed(component, name);
    if (!field) return std::nullopt;
    // The pointer may be cast only to the type the kind names. Narrowing to float loses digits in
    // large values: the int 16777217 comes back as 16777216.
    switch (field->kind) {
    case vt::FieldKind::Int:
        return static_cast<float>(*static_cast<int*>(field->ptr));
    case vt::FieldKind::Float:
        return *static_cast<float*>(field->ptr);
    case vt::FieldKind::Double:
        return static_cast<float>(*static_cast<double*>(field->ptr));
    default:
        return std::nullopt;
    }
}

std::vector<vt::Component*> ComponentsWithField(const std::vector<vt::GameObject*>& roots,
                                                std::string_view name) {
    // Null roots are skipped; matches follow the order of the roots.
    std::vector<vt::Component*> found;
    for (vt::GameObject* root : roots)
        if (root) Collect(*root, name, found);
    return found;
}

} // namespace vantorra::validation
