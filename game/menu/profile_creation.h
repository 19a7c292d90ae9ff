#pragma once

namespace vantorra {

class MenuManager;

// The first run's profile screen: an avatar and a name, "Guest" when none is typed.
class ProfileCreation {
public:
    static constexpr const char* kGuestName = "Guest";

    explicit ProfileCreation(MenuManager& menu) : menu_(menu) {}

    // On the first run: the profile screen instead of the main panel, the first avatar enlarged,
    // and level 1 unlocked in every mode (saved with the next save).
    void openOnFirstRun();
    void enterName();
    // The avatar whose button was pressed (named by its index).
    void avatarClicked();
    void nameConfirmed();
    void finish();

private:
    bool nameEmpty() const;

    MenuManager& menu_;
};

} // namespace vantorra
