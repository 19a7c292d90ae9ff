/*
 * Each call is counted at once and holds the error scripted at that moment, so rescripting before
 * delivery affects later calls alone. A failed request carries an empty string.
 */
#include "tests/support/services/scripted_in_app_review.h"

namespace vt::test {

void ScriptedInAppReview::requestReviewFlow(std::function<void(const ReviewFlow&)> done) {
    ++requests_;
    held_.hold([done = std::move(done), error = requestError_] {
        if (done) done(ReviewFlow{error, error.failed ? std::string() : "scripted"});
    });
}

void ScriptedInAppReview::launchReviewFlow(const ReviewFlow&, std::function<void(const ReviewError&)> done) {
    ++launches_;
    held_.hold([done = std::move(done), error = launchError_] {
        if (done) done(error);
    });
}

} // namespace vt::test
