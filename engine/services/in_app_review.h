#pragma once

#include <functional>
#include <string>

namespace vt {

struct ReviewError {
    bool failed = false;
    std::string name; // the service's name of the error
    int code = 0;
};

// A requested review flow, handed back to launch it.
struct ReviewFlow {
    ReviewError error;
    std::string info;
};

// The platform's rating prompt. Whether it is really shown is the service's decision.
class InAppReview {
public:
    virtual ~InAppReview();
    // Both answers arrive on the main thread.
    virtual void requestReviewFlow(std::function<void(const ReviewFlow&)> done) = 0;
    virtual void launchReviewFlow(const ReviewFlow& flow, std::function<void(const ReviewError&)> done) = 0;
};

} // namespace vt
