#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

class Component;
class GameObject;
struct UICall;

// Checks the names one loaded component uses to call operations, after the loader resolved the
// references and before anything wakes. A name that would find nothing when it is called is
// reported through `report` (as "component 'Button', field 'onClick[0]': ..."); nothing changes.
class NameCheck {
public:
    // `writtenWith`: a reference field written beside the faulty name (a call's target), whose file
    // is the file of the name; null when there is none.
    using Report =
        std::function<void(const Component& component, const void* writtenWith, const std::string& message)>;

    // `unresolved` holds the reference fields whose path the loader could not resolve: a call
    // through one of them was reported already.
    NameCheck(const Component& component, const Report& report, const std::set<const void*>& unresolved);

    // A UI call: the target exists; the named component type is registered, on the target and
    // registers the operation; or, without a component name, a component of the target does.
    void call(std::string_view field, const UICall& call);
    // Each call of a list, as field[0], field[1], ...
    void calls(std::string_view field, const std::vector<UICall>& calls);
    // An operation sent to every component of `receiver` that has it (animation events): at least
    // one of them must. `where` says where the name is written.
    void sentTo(const GameObject& receiver, std::string_view operation, std::string_view where);
    // Any other fault of a name the content gives.
    void fault(std::string_view where, const std::string& message, const void* writtenWith = nullptr);

    // "field 'name'", the usual way to say where a name is written.
    static std::string Field(std::string_view name);
    // Whether some live component of the object registers the operation.
    static bool AnyComponentHas(const GameObject& object, std::string_view operation);

private:
    const Component& component_;
    const Report& report_;
    const std::set<const void*>& unresolved_;
};

} // namespace vt
