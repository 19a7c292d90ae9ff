/*
 * Lets code read and write the fields of components and records without knowing their C++ types. A
 * type lists its fields in Fields(FieldVisitor&); the visitor's call operator turns each one into
 * a FieldRef through MakeFieldRef and passes it to the virtual visit. Simple kinds are reached by
 * casting the pointer according to the kind, while lists, enums, references, records and assets
 * also carry a table of functions. Lists and records lead to further FieldRefs, so nested data is
 * walked by recursion.
 */
#pragma once

#include "engine/core/asset.h"
#include "engine/core/color.h"
#include "engine/core/object.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vt {

class GameObject;
class Component;
class FieldVisitor;

enum class FieldKind {
    Bool,
    Int,
    Int64,
    Float,
    Double,
    String,
    Vec2,
    Vec3,
    Vec4,
    Quat,
    Color,
    Enum,
    Reference,
    List,
    Struct,
    Asset
};

const char* ToString(FieldKind kind);

struct FieldRef;

// The element's FieldRef points into the list's own storage, so a resize can leave it dangling;
// ask for the element again afterwards.
struct ListOps {
    std::size_t (*size)(void* list);
    void (*resize)(void* list, std::size_t size);
    FieldRef (*element)(void* list, std::size_t index);
};

struct EnumOps {
    int (*get)(void* value);
    // Stores the number by a plain cast, so whoever calls it must check beforehand that the number
    // names an enumerator.
    void (*set)(void* value, int number);
};

// A reference field: Ref<GameObject> or Ref<SomeComponent>. `pick` finds the referenced component
// on an object (null for object references).
struct ReferenceOps {
    const char* typeName;
    Object* (*get)(void* ref);
    // A target that is null or not of the field's type leaves the field null.
    void (*set)(void* ref, Object* target);
    Component* (*pick)(GameObject& object);
};

struct StructOps {
    void (*visit)(void* value, FieldVisitor& visitor);
};

// A named asset field (Asset<T>): written as the asset's name, read by looking the name up.
struct AssetOps {
    const char* kind;
    std::string (*name)(void* asset);
    bool (*assign)(void* asset, const std::string& name, std::string& error);
};

// A type-erased view of one field.
struct FieldRef {
    FieldKind kind;
    void* ptr;
    // The table that matches the kind: ListOps for List, EnumOps for Enum and so on; null for the
    // simple kinds.
    const void* ops = nullptr;

    // These accessors cast without a check, so test the kind first: calling list() on an Int field
    // would dereference null, and on an Enum field it would read the wrong table.
    const ListOps& list() const { return *static_cast<const ListOps*>(ops); }
    const EnumOps& enumeration() const { return *static_cast<const EnumOps*>(ops); }
    const ReferenceOps& reference() const { return *static_cast<const ReferenceOps*>(ops); }
    const StructOps& structure() const { return *static_cast<const StructOps*>(ops); }
    const AssetOps& asset() const { return *static_cast<const AssetOps*>(ops); }
};

// Anything with `void Fields(FieldVisitor&)` is a record of named fields.
template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) {
    t.Fields(v);
};

// Declared ahead of its definition because the visitor and the list table call it, while its
// definition in turn needs the tables.
template <class T> FieldRef MakeFieldRef(T& value);

// Visits the named fields of a component or record, in declaration order:
//   void GameManagerU::Fields(FieldVisitor& f) { f("LevelTime", LevelTime); }
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    // The template erases the type here, so that a visitor overrides one virtual method instead of
    // one for each field type.
    template <class T> void operator()(std::string_view name, T& value) { visit(name, MakeFieldRef(value)); }
    virtual void visit(std::string_view name, FieldRef field) = 0;
};

namespace detail {

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type { using Element = T; };
template <class T> struct IsAsset : std::false_type {};
template <class T> struct IsAsset<Asset<T>> : std::true_type { using Target = T; };
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };

// Only declared here; a component type used in a Ref field needs a definition wherever the picker
// is instantiated.
template <class T> Component* PickComponent(GameObject& object);

template <class V> const ListOps* ListOpsFor() {
    // One static table per vector type, shared by its fields. The captureless lambdas convert to
    // plain function pointers, and the table lives on, so a FieldRef may keep its address.
    static const ListOps ops{
        [](void* l) { return static_cast<V*>(l)->size(); },
        [](void* l, std::size_t n) { static_cast<V*>(l)->resize(n); },
        [](void* l, std::size_t i) { return MakeFieldRef((*static_cast<V*>(l))[i]); },
    };
    return &ops;
}

template <class E> const EnumOps* EnumOpsFor() {
    static const EnumOps ops{
        [](void* v) { return static_cast<int>(*static_cast<E*>(v)); },
        [](void* v, int n) { *static_cast<E*>(v) = static_cast<E>(n); },
    };
    return &ops;
}

// GameObject references need no search on the object, so their picker is null; callers have to
// test for that before calling it.
template <class T> constexpr Component* (*PickerFor())(GameObject&) {
    if constexpr (std::is_same_v<T, GameObject>)
        return nullptr;
    else
        return &PickComponent<T>;
}

template <class T> const ReferenceOps* ReferenceOpsFor() {
    // Reading goes through Ref::get, so a destroyed target reads as null. Writing uses
    // dynamic_cast, which turns an object of another type into null rather than a wrong pointer.
    static const ReferenceOps ops{
        typeid(T).name(),
        [](void* r) -> Object* { return static_cast<Ref<T>*>(r)->get(); },
        [](void* r, Object* target) { *static_cast<Ref<T>*>(r) = Ref<T>(dynamic_cast<T*>(target)); },
        PickerFor<T>(),
    };
    return &ops;
}

template <class T> const AssetOps* AssetOpsFor() {
    static const AssetOps ops{
        T::kAssetKind,
        [](void* a) -> std::string {
            // An unset asset gives an empty name, so the caller needs no null test.
            auto* asset = static_cast<Asset<T>*>(a)->get();
            return asset ? asset->name() : std::string();
        },
        [](void* a, const std::string& name, std::string& error) {
            return static_cast<Asset<T>*>(a)->assign(name, error);
        },
    };
    return &ops;
}

template <class T> const StructOps* StructOpsFor() {
    static const StructOps ops{[](void* v, FieldVisitor& visitor) { static_cast<T*>(v)->Fields(visitor); }};
    return &ops;
}

} // namespace detail

// Picks the kind at compile time from the exact type; the first matching branch wins, and
// HasFields comes last, for records that no earlier branch claims. A std::vector<int> becomes a
// List whose elements come back through here as Int.
template <class T> FieldRef MakeFieldRef(T& value) {
    using U = std::remove_cv_t<T>;
    // A const field gets the same kind as a mutable one; the cast makes its address fit the view's
    // untyped pointer.
    void* p = const_cast<U*>(&value);
    if constexpr (std::is_same_v<U, bool>)
        return {FieldKind::Bool, p};
    else if constexpr (std::is_same_v<U, int>)
        return {FieldKind::Int, p};
    else if constexpr (std::is_same_v<U, long long> || std::is_same_v<U, long>) {
        // Platforms differ in which of long and long long is the 64-bit type. Both are accepted,
        // but a 4-byte long is refused, since Int64 is accessed as 8 bytes.
        static_assert(sizeof(U) == 8);
        return {FieldKind::Int64, p};
    } else if constexpr (std::is_same_v<U, float>)
        return {FieldKind::Float, p};
    else if constexpr (std::is_same_v<U, double>)
        return {FieldKind::Double, p};
    else if constexpr (std::is_same_v<U, std::string>)
        return {FieldKind::String, p};
    else if constexpr (std::is_same_v<U, glm::vec2>)
        return {FieldKind::Vec2, p};
    else if constexpr (std::is_same_v<U, glm::vec3>)
        return {FieldKind::Vec3, p};
    else if constexpr (std::is_same_v<U, glm::vec4>)
        return {FieldKind::Vec4, p};
    else if constexpr (std::is_same_v<U, glm::quat>)
        return {FieldKind::Quat, p};
    else if constexpr (std::is_same_v<U, Color>)
        return {FieldKind::Color, p};
    else if constexpr (std::is_enum_v<U>)
        return {FieldKind::Enum, p, detail::EnumOpsFor<U>()};
    else if constexpr (detail::IsRef<U>::value)
        return {FieldKind::Reference, p, detail::ReferenceOpsFor<typename detail::IsRef<U>::Target>()};
    else if constexpr (detail::IsAsset<U>::value)
        return {FieldKind::Asset, p, detail::AssetOpsFor<typename detail::IsAsset<U>::Target>()};
    else if constexpr (detail::IsVector<U>::value) {
        static_assert(!std::is_same_v<typename detail::IsVector<U>::Element, bool>,
                      "std::vector<bool> has no element references; use std::vector<char>");
        return {FieldKind::List, p, detail::ListOpsFor<U>()};
    } else if constexpr (HasFields<U>)
        return {FieldKind::Struct, p, detail::StructOpsFor<U>()};
    else
        static_assert(sizeof(U) == 0, "this type cannot be a reflected field");
}

} // namespace vt
