#pragma once

#include "engine/core/component.h"
#include "engine/core/single_instance.h"
#include "engine/services/in_app_review.h"

#include <optional>

namespace vt {
class Text;
}

namespace vantorra {

// Asks the platform's review service for a rating prompt each time a level is completed; whether
// the prompt shows is the service's decision. One for the run, kept across scene loads.
class ReviewManagerHandler : public vt::Component {
    VT_COMPONENT(ReviewManagerHandler)
public:
    static vt::SingleInstance<ReviewManagerHandler> instance;

    void Fields(vt::FieldVisitor& f) override;
    void Awake() override;
    void OnDestroy() override;

    // Requests a review flow, then launches it.
    void StartReview();

    // Diagnostics, when the scene gives a label.
    vt::Ref<vt::Text> text;

private:
    void onRequested(const vt::ReviewFlow& flow);
    void onLaunched(const vt::ReviewError& error);
    void show(const std::string& line);

    std::optional<vt::ReviewFlow> reviewInfo_;
    vt::ReviewError requestError_;
};

} // namespace vantorra
