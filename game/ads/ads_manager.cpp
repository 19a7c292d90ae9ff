#include "game/ads/ads_manager.h"

namespace vantorra {

vt::Ref<AdsManager> AdsManager::instance_;

AdsManager* AdsManager::Instance() {
    return instance_.get();
}

void AdsManager::Awake() {
    if (instance_ && instance_.get() != this) {
        vt::GameObject::Destroy(&gameObject());
        return;
    }
    instance_ = this;
    vt::GameObject::DontDestroyOnLoad(&gameObject());
}

void AdsManager::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void AdsManager::ShowRewardedAd(std::function<void()>) {}

void AdsManager::ShowRewardedAd(std::function<void()>, std::function<void()>, std::function<void()> failed) {
    if (failed) failed();
}

void AdsManager::LogEvent(const std::string&) {}

void AdsManager::LogAttributionEvent(const std::string&, const std::string&) {}

VT_REGISTER_COMPONENT(AdsManager)

} // namespace vantorra
