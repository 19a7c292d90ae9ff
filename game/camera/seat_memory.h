#pragma once

namespace vantorra {

class Camera_Manager;

// The driver's seat as the player left it, per bus: the first rig ever started stores the default
// seat once; every rig computes the seat limits around its default position and puts the seat
// where the player last adjusted it (the seat keys of that bus, each only when not 0).
class SeatMemory {
public:
    explicit SeatMemory(Camera_Manager& rig) : rig_(rig) {}

    // The default seat height, depth and pitch, written once on the first run; nothing reads them.
    void storeDefaultsOnce() const;
    // Height and depth limits around the default position, pitch limits around the dummy's.
    void computeLimits() const;
    // The stored height, depth and pitch of bus `busIndex`; a stored 0 means nothing is stored.
    void restore(int busIndex) const;

private:
    Camera_Manager& rig_;
};

} // namespace vantorra
