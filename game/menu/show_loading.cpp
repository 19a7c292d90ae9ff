/*
 * Offers ShowLoading as a named operation that turns the loading picture on; it does not hide it
 * again.
 */
#include "game/menu/show_loading.h"

#include "game/core/scene_helpers.h"

namespace vantorra {

void showLoading::ShowLoading() {
    SetShown(loadingImage, true);
}

VT_REGISTER_COMPONENT(showLoading,
                      [](vt::Operations<showLoading>& ops) { ops("ShowLoading", &showLoading::ShowLoading); })

} // namespace vantorra
