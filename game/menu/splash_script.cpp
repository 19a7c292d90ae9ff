/*
 * Prepares the game's stored and shared state when its scene starts: it sets the first-start mark
 * if that is not yet 1, loads the progress, and clears the pending video reward on the global
 * manager, if there is one.
 */
#include "game/menu/splash_script.h"

#include "engine/io/preferences.h"
#include "game/core/global_manager.h"
#include "game/core/preference_keys.h"
#include "game/core/progress_start_up.h"

namespace vantorra {

void SplashScript::Start() {
    if (vt::Preferences::GetInt(PreferenceKeys::IS_FIRST_TIME_NOT) != 1)
        vt::Preferences::SetInt(PreferenceKeys::IS_FIRST_TIME_NOT, 1);
    StartUpProgress();
    if (GlobalManager* holder = GlobalManager::Instance()) holder->videoReward = VideoReward::none;
}

VT_REGISTER_COMPONENT(SplashScript)

} // namespace vantorra
