/*
 * Lets tests observe the order in which the engine calls components. Recorders append to one
 * shared journal, while per-frame calls are journalled on request and updates are also counted.
 */
#pragma once

#include "engine/core/component.h"

#include <string>
#include <vector>

namespace vt::test {

// Records every lifecycle call as "<object>.<call>" into a shared journal, in order.
class Recorder : public Component {
    VT_COMPONENT(Recorder)
public:
    // The journal lives as long as the process, so entries carry over between tests until it is
    // cleared through this reference.
    static std::vector<std::string>& Journal();
    void Fields(FieldVisitor& f) override {
        f("label", label);
        f("target", target);
        f("targetRecorder", targetRecorder);
        f("numbers", numbers);
    }

    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void FixedUpdate() override {
        // Counted even when journalFrames is off, so frames can be checked without filling the
        // journal.
        ++fixedUpdates;
        if (journalFrames) note("FixedUpdate");
    }
    void Update() override {
        ++updates;
        if (journalFrames) note("Update");
    }
    void LateUpdate() override {
        if (journalFrames) note("LateUpdate");
    }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }
    void Ping() { note("Ping"); }

    std::string label;
    Ref<GameObject> target;
    Ref<Recorder> targetRecorder;
    std::vector<int> numbers;
    int fixedUpdates = 0;
    int updates = 0;
    bool journalFrames = false;

private:
    // An object named "Door" that wakes adds "Door.Awake".
    void note(const char* what) { Journal().push_back(gameObject().name() + "." + what); }
};

} // namespace vt::test
