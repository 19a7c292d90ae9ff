#pragma once

#include "engine/services/in_app_review.h"

namespace vt {

// The desktop has no rating prompt: the first launched review flow opens the game's store page
// (the review settings) through the address opener, once per installation; later flows succeed
// without showing anything. Both answers come on the next frame.
class LocalInAppReview final : public InAppReview {
public:
    // The preference that remembers the page was opened.
    static constexpr const char* kOpenedKey = "review_page_opened";

    ~LocalInAppReview() override;
    void requestReviewFlow(std::function<void(const ReviewFlow&)> done) override;
    void launchReviewFlow(const ReviewFlow& flow, std::function<void(const ReviewError&)> done) override;
};

} // namespace vt
