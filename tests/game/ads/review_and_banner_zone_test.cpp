/*
 * These tests cover the review prompt and the trigger zone that asks for the banner. A review
 * takes two steps, a request and then a launch, and each is answered by its own deliver() call, so
 * a test can fail either step or remove the handler in between. The zone test calls the trigger
 * handler directly, with no physics involved, and needs an initialised ad front first.
 */
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager.h"
#include "game/ads/banner_show.h"
#include "game/ads/review_manager_handler.h"
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>

namespace vantorra::test {
namespace {

// The review prompt and the race zone that shows the banner.
class ReviewAndBannerZoneTest : public GameTest {
protected:
    ReviewManagerHandler* makeReviewer() {
        vt::GameObject* object = makeObject("Review");
        auto* reviewer = object->AddComponent<ReviewManagerHandler>();
        reviewer->text = makeObject("Label")->AddComponent<vt::Text>();
        return reviewer;
    }
    vt::test::ScriptedInAppReview& review() { return services().review(); }
};

TEST_F(ReviewAndBannerZoneTest, EachReviewRequestsAndLaunchesAFlowAndShowsWhatFailed) {
    ReviewManagerHandler* reviewer = makeReviewer();
    ASSERT_EQ(ReviewManagerHandler::instance.get(), reviewer);
    // Going round twice shows that a finished review leaves the handler able to start another. In
    // each pass the first delivery answers the request, which starts the launch, and the second
    // answers the launch.
    for (int i = 0; i < 2; ++i) {
        reviewer->StartReview();
        review().deliver();
        review().deliver();
    }
    EXPECT_EQ(review().requests(), 2);
    EXPECT_EQ(review().launches(), 2);
    EXPECT_EQ(reviewer->text->text(), " launchFlowOperation");
    EXPECT_TRUE(log().contains("review"));

    review().scriptRequest({true, "ServiceUnavailable", 3});
    reviewer->StartReview();
    review().deliver();
    EXPECT_EQ(reviewer->text->text(), "ServiceUnavailable Error");
    EXPECT_EQ(review().launches(), 2) << "no launch after a failed request";

    // Scripted answers stay in force until replaced, so the failed request from the step before
    // has to be reset for the flow to reach the failing launch.
    review().scriptRequest({});
    review().scriptLaunch({true, "Launch", 5});
    reviewer->StartReview();
    review().deliver();
    review().deliver();
    EXPECT_EQ(reviewer->text->text(), " Error") << "the request's error is shown, and the request had none";
}

TEST_F(ReviewAndBannerZoneTest, ARequestAnsweredAfterTheHandlerIsGoneIsDropped) {
    ReviewManagerHandler* reviewer = makeReviewer();
    reviewer->StartReview();
    // The request is still unanswered when the handler is destroyed. Destruction waits for the end
    // of the frame, so without the step the handler would still exist when the answer arrives and
    // the test would prove nothing.
    vt::GameObject::Destroy(&reviewer->gameObject());
    step(); // destroyed at the end of the frame
    review().deliver();
    EXPECT_EQ(review().launches(), 0);
}

TEST_F(ReviewAndBannerZoneTest, ThePlayersFirstEntryShowsTheBannerAndEveryBusGetsItsMarker) {
    makeObject("Ads")->AddComponent<AdsManager>();
    step();
    // Before this delivery a banner request shows nothing. The loads that follow it are left
    // unanswered, so no banner is shown by a load and the counts below come from the zone alone.
    services().ads().deliver(); // initialised
    services().ads().clearCalls();
    auto* zone = makeObject("Zone")->AddComponent<BannerShow>();
    // The marker is a child of the bus and starts disabled, so finding it enabled later means the
    // zone switched it on. The collider is what the trigger handler receives.
    auto makeBus = [this](const char* tag) {
        vt::GameObject* bus = makeObject(tag);
        bus->setTag(tag);
        auto* marker = makeObject("RacePositionMarker", bus)->AddComponent<vt::MeshRenderer>();
        marker->setEnabled(false);
        return std::make_pair(bus->AddComponent<vt::BoxCollider>(), marker);
    };
    auto [player, playerMarker] = makeBus("Player");
    auto [opponent, opponentMarker] = makeBus("AI");
    // The opponent enters first to show that its marker does not depend on the player and that it
    // neither shows the banner nor uses up the zone's one request.
    zone->OnTriggerEnter(*opponent);
    EXPECT_TRUE(opponentMarker->enabled());
    EXPECT_EQ(services().ads().count("show banner"), 0);
    zone->OnTriggerEnter(*player);
    zone->OnTriggerEnter(*player);
    EXPECT_TRUE(playerMarker->enabled());
    EXPECT_EQ(services().ads().count("show banner"), 1) << "once per zone";
    EXPECT_TRUE(zone->showBanner);
}

} // namespace
} // namespace vantorra::test
