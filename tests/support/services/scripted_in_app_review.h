#pragma once

#include "engine/services/in_app_review.h"
#include "tests/support/services/held_notifications.h"

namespace vt::test {

// A review service for tests: the request and the launch end as scripted (successfully unless
// told otherwise) when the test delivers.
class ScriptedInAppReview final : public InAppReview {
public:
    void scriptRequest(ReviewError error) { requestError_ = std::move(error); }
    void scriptLaunch(ReviewError error) { launchError_ = std::move(error); }
    int requests() const { return requests_; }
    int launches() const { return launches_; }
    int deliver() { return held_.deliver(); }

    void requestReviewFlow(std::function<void(const ReviewFlow&)> done) override;
    void launchReviewFlow(const ReviewFlow& flow, std::function<void(const ReviewError&)> done) override;

private:
    ReviewError requestError_, launchError_;
    HeldNotifications held_;
    int requests_ = 0;
    int launches_ = 0;
};

} // namespace vt::test
