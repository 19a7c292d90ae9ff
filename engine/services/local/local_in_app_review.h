#pragma once

#include "engine/services/in_app_review.h"

namespace vt {

// The desktop has no rating prompt: both steps succeed on the next frame and the launch is logged.
class LocalInAppReview final : public InAppReview {
public:
    ~LocalInAppReview() override;
    void requestReviewFlow(std::function<void(const ReviewFlow&)> done) override;
    void launchReviewFlow(const ReviewFlow& flow, std::function<void(const ReviewError&)> done) override;
};

} // namespace vt
