/*
 * Maps each pointer callback of an element to a TriggerEvent and passes it to fire(), which runs
 * the entries with that event. The entries come from data through Fields(), and several may share
 * one event.
 */
#pragma once

#include "engine/core/component.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_call.h"

#include <string>
#include <vector>

namespace vt {

// Data refers to these by number, as in the "event": 0 example below, so changing a value rebinds
// existing entries.
enum class TriggerEvent {
    PointerDown = 0,
    PointerUp = 1,
    PointerClick = 2,
    BeginDrag = 3,
    Drag = 4,
    EndDrag = 5
};

// Binds pointer events of its element to operations (a seat button: press starts, release stops).
//   { "type": "EventTrigger", "triggers": [ { "event": 0, "calls": [ { "target": ..., "operation": ...,
//     "argument": "true" } ] } ] }
class EventTrigger : public Component, public PointerHandler {
    VT_COMPONENT(EventTrigger)
public:
    struct Entry {
        TriggerEvent event = TriggerEvent::PointerClick;
        std::vector<UICall> calls;
        void Fields(FieldVisitor& f) {
            f("event", event);
            f("calls", calls);
        }
    };
    void Fields(FieldVisitor& f) override { f("triggers", triggers); }
    void CheckNames(NameCheck& check) const override;
    std::vector<Entry> triggers;

    // True only when an entry binds one of the three drag events, so an element with just press
    // entries does not claim drags.
    bool handlesDrag() const override;
    void OnPointerDown(const PointerEventData& e) override { fire(TriggerEvent::PointerDown, e); }
    void OnPointerUp(const PointerEventData& e) override { fire(TriggerEvent::PointerUp, e); }
    void OnPointerClick(const PointerEventData& e) override { fire(TriggerEvent::PointerClick, e); }
    void OnBeginDrag(const PointerEventData& e) override { fire(TriggerEvent::BeginDrag, e); }
    void OnDrag(const PointerEventData& e) override { fire(TriggerEvent::Drag, e); }
    void OnEndDrag(const PointerEventData& e) override { fire(TriggerEvent::EndDrag, e); }

private:
    void fire(TriggerEvent event, const PointerEventData& data);
};

} // namespace vt
