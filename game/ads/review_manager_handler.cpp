/*
 * Runs one in-app review from request to launch and reports each stage to the log and an optional
 * label. StartReview asks the review service for a flow, onRequested stores a successful flow and
 * launches it, and onLaunched drops it again. The two service callbacks each hold a Ref to the
 * component and test it before calling back, so an answer that arrives after the component is gone
 * does nothing.
 */
#include "game/ads/review_manager_handler.h"

#include "engine/core/log.h"
#include "engine/services/services.h"
#include "engine/ui/text.h"

namespace vantorra {

vt::SingleInstance<ReviewManagerHandler> ReviewManagerHandler::instance;

void ReviewManagerHandler::Fields(vt::FieldVisitor& f) {
    f("text", text);
}

void ReviewManagerHandler::Awake() {
    instance.keepFirstForRun(*this);
}

void ReviewManagerHandler::OnDestroy() {
    instance.release(*this);
}

void ReviewManagerHandler::StartReview() {
    vt::Log::Trace("review");
    vt::Ref<ReviewManagerHandler> self(this);
    vt::Services::review().requestReviewFlow([self](const vt::ReviewFlow& flow) {
        if (self) self->onRequested(flow);
    });
}

void ReviewManagerHandler::show(const std::string& line) {
    if (text) text->setText(line);
}

void ReviewManagerHandler::onRequested(const vt::ReviewFlow& flow) {
    show(" request flow operation");
    vt::Log::Trace(" request flow operation");
    // Stored for success as well as failure, because onLaunched reads it later and must not see
    // the error of an earlier request.
    requestError_ = flow.error;
    if (flow.error.failed) {
        show(flow.error.name + " Error");
        vt::Log::Trace(std::to_string(flow.error.code));
        return;
    }
    reviewInfo_ = flow;
    vt::Ref<ReviewManagerHandler> self(this);
    vt::Services::review().launchReviewFlow(*reviewInfo_, [self](const vt::ReviewError& error) {
        if (self) self->onLaunched(error);
    });
}

void ReviewManagerHandler::onLaunched(const vt::ReviewError& error) {
    show(" launchFlowOperation");
    vt::Log::Trace(" launchFlowOperation");
    // A flow serves one launch; the next StartReview requests a new one.
    reviewInfo_.reset();
    if (error.failed) {
        // The request's error is the one reported, as the review service's own sample does.
        show(requestError_.name + " Error");
        vt::Log::Trace(std::to_string(requestError_.code));
    }
}

VT_REGISTER_COMPONENT(ReviewManagerHandler, [](vt::Operations<ReviewManagerHandler>& ops) {
    ops("StartReview", &ReviewManagerHandler::StartReview);
})

} // namespace vantorra
