#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace vt {

class Component;

// What the engine knows of a component type: its name, how to make one, and the operations that
// can be called by name (buttons, Invoke, animation events).
struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::map<std::string, std::function<void(Component&)>, std::less<>> operations;
    // The operations called every frame or physics step that the type overrides, so that the
    // engine calls only those. They hold for components of exactly `cppType`; any other component
    // that reports this TypeInfo gets every one called (see Component::overridden).
    struct Overridden {
        bool fixedUpdate = true;
        bool update = true;
        bool lateUpdate = true;
        bool onTriggerStay = true;
        bool becameVisibleOrInvisible = true;
    };
    Overridden overridden;
    const std::type_info* cppType = nullptr;

    const std::function<void(Component&)>* findOperation(std::string_view op) const;
};

class TypeRegistry {
public:
    static TypeRegistry& Instance();
    TypeInfo& add(std::string name, std::function<std::unique_ptr<Component>()> create);
    const TypeInfo* find(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types_;
};

// Collects a type's named operations at registration.
template <class T> class Operations {
public:
    explicit Operations(TypeInfo& info) : info_(info) {}
    Operations& operator()(std::string name, void (T::*method)()) {
        info_.operations[std::move(name)] = [method](Component& c) { (static_cast<T&>(c).*method)(); };
        return *this;
    }
    Operations& operator()(std::string name, std::function<void(T&)> fn) {
        info_.operations[std::move(name)] = [fn = std::move(fn)](Component& c) { fn(static_cast<T&>(c)); };
        return *this;
    }

private:
    TypeInfo& info_;
};

template <class T> TypeInfo& RegisterComponentType(const char* name) {
    return TypeRegistry::Instance().add(name, [] { return std::make_unique<T>(); });
}

template <class> struct MemberClass;
template <class R, class C, class... Args> struct MemberClass<R (C::*)(Args...)> { using type = C; };

// Whether `&Type::Operation` names an override rather than Component's own empty operation.
template <class MemberPointer> constexpr bool IsOverride() {
    return !std::is_same_v<typename MemberClass<MemberPointer>::type, Component>;
}

} // namespace vt

// In a component's class body: gives it its TypeInfo.
#define VT_COMPONENT(Type)                                                                                   \
public:                                                                                                      \
    static const ::vt::TypeInfo& StaticType();                                                               \
    const ::vt::TypeInfo& typeInfo() const override {                                                        \
        return StaticType();                                                                                 \
    }                                                                                                        \
                                                                                                             \
private:

// In the component's source file, inside its namespace. The optional second argument is a
// function `void(vt::Operations<Type>&)` that lists the operations callable by name.
#define VT_REGISTER_COMPONENT(Type, ...)                                                                     \
    const ::vt::TypeInfo& Type::StaticType() {                                                               \
        static const ::vt::TypeInfo& info = []() -> const ::vt::TypeInfo& {                                  \
            ::vt::TypeInfo& registered = ::vt::RegisterComponentType<Type>(#Type);                           \
            registered.cppType = &typeid(Type);                                                              \
            registered.overridden = {::vt::IsOverride<decltype(&Type::FixedUpdate)>(),                       \
                                     ::vt::IsOverride<decltype(&Type::Update)>(),                            \
                                     ::vt::IsOverride<decltype(&Type::LateUpdate)>(),                        \
                                     ::vt::IsOverride<decltype(&Type::OnTriggerStay)>(),                     \
                                     ::vt::IsOverride<decltype(&Type::OnBecameVisible)>() ||                 \
                                         ::vt::IsOverride<decltype(&Type::OnBecameInvisible)>()};            \
            __VA_OPT__(::vt::Operations<Type> ops(registered); (__VA_ARGS__)(ops);)                          \
            return registered;                                                                               \
        }();                                                                                                 \
        return info;                                                                                         \
    }                                                                                                        \
    [[maybe_unused]] static const ::vt::TypeInfo& vtRegistered##Type = Type::StaticType();
