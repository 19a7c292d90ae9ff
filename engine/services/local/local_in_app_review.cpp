/*
 * Stands in for a rating prompt by opening a configured store page, with a preference as the
 * memory between runs. Both steps answer through the main thread queue, and the destructor cancels
 * answers still waiting.
 */
#include "engine/services/local/local_in_app_review.h"

#include "engine/core/log.h"
#include "engine/io/preferences.h"
#include "engine/services/local/local_service_settings.h"
#include "engine/services/main_thread_queue.h"
#include "engine/services/url_opener.h"

namespace vt {

LocalInAppReview::~LocalInAppReview() {
    MainThreadQueue::Instance().cancel(this);
}

void LocalInAppReview::requestReviewFlow(std::function<void(const ReviewFlow&)> done) {
    MainThreadQueue::Instance().post(this, [done = std::move(done)] {
        if (done) done(ReviewFlow{{}, "local"});
    });
}

void LocalInAppReview::launchReviewFlow(const ReviewFlow&, std::function<void(const ReviewError&)> done) {
    const std::string& page = LocalServiceSettings::Get().review.storePage;
    // An empty page leaves the preference untouched, so a page configured later can still open
    // once.
    if (!page.empty() && Preferences::GetInt(kOpenedKey, 0) == 0) {
        Preferences::SetInt(kOpenedKey, 1);
        Log::Info("review: the store page is opened for a rating");
        UrlOpener::Open(page);
    }
    MainThreadQueue::Instance().post(this, [done = std::move(done)] {
        if (done) done(ReviewError{});
    });
}

} // namespace vt
