/*
 * Runs the calls of the entries bound to a pointer event, in list order, and checks their names.
 */
#include "engine/ui/event_trigger.h"

#include "engine/content/name_check.h"
#include "engine/ui/ui.h"

namespace vt {

VT_REGISTER_COMPONENT(EventTrigger)

void EventTrigger::CheckNames(NameCheck& check) const {
    for (std::size_t i = 0; i < triggers.size(); ++i)
        check.calls("triggers[" + std::to_string(i) + "].calls", triggers[i].calls);
}

bool EventTrigger::handlesDrag() const {
    for (const Entry& e : triggers)
        if (e.event == TriggerEvent::BeginDrag || e.event == TriggerEvent::Drag ||
            e.event == TriggerEvent::EndDrag)
            return true;
    return false;
}

void EventTrigger::fire(TriggerEvent event, const PointerEventData&) {
    for (const Entry& e : triggers) {
        if (e.event != event) continue;
        // Invoke belongs to UIEvent while an entry holds a bare list, so the calls are copied into
        // a temporary event.
        UIEvent calls;
        calls.calls = e.calls;
        calls.Invoke({&gameObject(), {}, 0, {}});
    }
}

} // namespace vt
