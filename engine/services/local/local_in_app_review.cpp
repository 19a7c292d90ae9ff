#include "engine/services/local/local_in_app_review.h"

#include "engine/core/log.h"
#include "engine/services/main_thread_queue.h"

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
    Log::Info("review: the player would be asked to rate the game here");
    MainThreadQueue::Instance().post(this, [done = std::move(done)] {
        if (done) done(ReviewError{});
    });
}

} // namespace vt
