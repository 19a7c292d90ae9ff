#include "game/menu/coming_soon.h"

#include "game/menu/menu_manager.h"

namespace vantorra {

void ComingSoon::Close() {
    gameObject().SetActive(false);
    MenuManager* menu = MenuManager::instance.get();
    if (!menu) return;
    // With no overlay up, the pop-up came from the store, whose browsing buttons it locked.
    if (!menu->screens().hideFirstLoadingOverlay()) menu->screens().unlockStoreBrowsing();
}

VT_REGISTER_COMPONENT(ComingSoon, [](vt::Operations<ComingSoon>& ops) { ops("Close", &ComingSoon::Close); })

} // namespace vantorra
