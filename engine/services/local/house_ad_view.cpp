/*
 * Draws ads with the engine's own UI: a banner, a medium rectangle and two full-screen cards under
 * one canvas that survives scene loads. The show methods build the whole tree on first use through
 * ensure(), and later calls only change texts, placement and active flags. Presses go out through
 * handlers_; a close press hides nothing here, that takes a call to hideFullScreen(). No clock
 * runs here either: countdown and progress are fed in through setInterstitialCloseIn() and
 * setRewardedProgress().
 */
#include "engine/services/local/house_ad_view.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <cmath>
#include <string>

namespace vt {

namespace {

constexpr int kSortingOrder = 1000; // above every canvas of the game
const glm::vec2 kReference{1920, 1080};
const glm::vec2 kBannerSize{400, 62};
const glm::vec2 kRectangleSize{300, 250};
const glm::vec2 kCardSize{1180, 660};
const Color kBackdrop{0.02f, 0.03f, 0.05f, 0.94f};
const Color kCard{0.09f, 0.13f, 0.2f, 1};
const Color kAccent{1.0f, 0.76f, 0.18f, 1};
const Color kBlue{0.17f, 0.45f, 0.8f, 1};
const Color kWhite = Color::White();
const Color kGrey{0.62f, 0.66f, 0.72f, 1};

// The anchor point of each of the nine screen anchors.
glm::vec2 AnchorPoint(AdAnchor anchor) {
    // Relies on the order of AdAnchor: rows of three from the top left, with y growing upwards.
    // BottomCenter is 7, so x is (7 % 3) * 0.5 = 0.5 and y is 1 - (7 / 3) * 0.5 = 0. Reordering
    // the enum would move the ads.
    const int i = static_cast<int>(anchor);
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

// One point serves as both anchors and as pivot, so the position is the gap between matching
// points of object and parent: anchor {1, 1} with {-20, -20} leaves 20 units to the top and right
// edges.
RectTransform* Place(GameObject* object, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    auto* rect = object->AddComponent<RectTransform>();
    rect->setAnchors(anchor, anchor);
    rect->setPivot(anchor);
    rect->setAnchoredPosition(position);
    rect->setSizeDelta(size);
    return rect;
}

// Anchors in opposite corners with no size delta make the object exactly as large as its parent,
// and it follows the parent's size.
GameObject* Stretch(GameObject* object) {
    auto* rect = object->AddComponent<RectTransform>();
    rect->setAnchors({0, 0}, {1, 1});
    rect->setSizeDelta({0, 0});
    return object;
}

// A null sprite leaves the new image's own default in place.
Image* Paint(GameObject* object, const Color& color, const char* sprite = "RoundedRect") {
    auto* image = object->AddComponent<Image>();
    image->color = color;
    if (sprite) image->sprite = sprite;
    return image;
}

Text* Label(GameObject* parent, const char* name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
            int fontSize, const Color& color, bool bold = false) {
    GameObject* object = GameObject::Create(name, parent);
    Place(object, anchor, position, size);
    auto* text = object->AddComponent<Text>();
    text->setFontSize(fontSize);
    text->color = color;
    text->bold = bold;
    text->alignment = TextAnchor::MiddleCenter;
    // Keeps the label out of pointer hit tests, so a press lands on the button's image beneath it.
    text->raycastTarget = false;
    return text;
}

GameObject* CloseButton(GameObject* parent, const char* label, std::function<void()> onClick) {
    GameObject* object = GameObject::Create("Close", parent);
    Place(object, {1, 1}, {-20, -20}, {340, 64});
    Paint(object, kGrey);
    object->AddComponent<Button>()->onClick.AddPersistentListener(std::move(onClick));
    Label(object, "Label", {0.5f, 0.5f}, {0, 0}, {330, 60}, 24, Color{0.05f, 0.07f, 0.1f, 1}, true)
        ->setText(label);
    return object;
}

// A full-screen ad takes the keys and the controller while it shows: Escape and B close it.
void KeysClose(GameObject* screen, GameObject* close) {
    auto* focus = screen->AddComponent<FocusGroup>();
    focus->firstSelected = close;
    focus->cancelButton = close;
}

std::string Seconds(float seconds) {
    // Rounds up, so a countdown reads 1 until it has really run out: 4.2 gives 5, and negative
    // values give 0.
    return std::to_string(static_cast<int>(std::ceil(std::max(0.0f, seconds))));
}

} // namespace

HouseAdView::~HouseAdView() {
    // Destroying the root takes every view below it along, and with them the button callbacks that
    // hold this object's pointer.
    if (GameObject* root = root_.get()) GameObject::Destroy(root);
}

bool HouseAdView::ensure() {
    // The tree is built only while root_ is empty and an engine exists; false tells the show
    // methods to do nothing.
    if (root_) return true;
    if (!Engine::Current()) return false;
    build();
    return true;
}

void HouseAdView::build() {
    GameObject* root = GameObject::Create("HouseAds");
    GameObject::DontDestroyOnLoad(root);
    Stretch(root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->referenceResolution = kReference;
    canvas->sortingOrder = kSortingOrder;
    root_ = root;

    // Each button gets a callback with its own format. handlers_ is read at the moment of the
    // click, so handlers may be set or replaced after the tree is built.
    auto clickOn = [this](AdFormat format) {
        return [this, format] {
            if (handlers_.clicked) handlers_.clicked(format);
        };
    };

    GameObject* banner = GameObject::Create("Banner", root);
    // showView() later replaces the anchor, pivot and size but not the position, so the zero
    // offset set here is what keeps the view flush with its screen anchor.
    Place(banner, {0.5f, 0}, {0, 0}, kBannerSize);
    Paint(banner, kBlue, nullptr);
    banner->AddComponent<Button>()->onClick.AddPersistentListener(clickOn(AdFormat::Banner));
    Label(banner, "Badge", {0, 0.5f}, {6, 0}, {44, 26}, 14, kAccent, true)->setText("AD");
    // The offset of 16 clears the badge: at the usual width of 400 the badge spans 6 to 50, and
    // the text starts at 200 + 16 - 165 = 51.
    bannerText_ = Label(banner, "Text", {0.5f, 0.5f}, {16, 0}, {330, 56}, 17, kWhite, true);
    banner->SetActive(false);
    banner_ = banner;

    GameObject* rectangle = GameObject::Create("MediumRectangle", root);
    Place(rectangle, {0, 0.5f}, {0, 0}, kRectangleSize);
    Paint(rectangle, kCard);
    rectangle->AddComponent<Button>()->onClick.AddPersistentListener(clickOn(AdFormat::MediumRectangle));
    Label(rectangle, "Badge", {0, 1}, {8, -8}, {44, 26}, 14, kAccent, true)->setText("AD");
    rectangleText_ = Label(rectangle, "Text", {0.5f, 0.5f}, {0, -10}, {280, 200}, 20, kWhite, true);
    rectangle->SetActive(false);
    rectangle_ = rectangle;

    GameObject* interstitial = Stretch(GameObject::Create("Interstitial", root));
    Paint(interstitial, kBackdrop, nullptr);
    GameObject* card = GameObject::Create("Card", interstitial);
    Place(card, {0.5f, 0.5f}, {0, 0}, kCardSize);
    Paint(card, kCard);
    card->AddComponent<Button>()->onClick.AddPersistentListener(clickOn(AdFormat::Interstitial));
    Label(card, "Badge", {0, 1}, {24, -20}, {90, 40}, 22, kAccent, true)->setText("AD");
    interstitialTitle_ = Label(card, "Title", {0.5f, 1}, {0, -150}, {1000, 120}, 64, kAccent, true);
    interstitialText_ = Label(card, "Text", {0.5f, 0.5f}, {0, -40}, {980, 240}, 32, kWhite);
    // Shares the card's top right corner with the close button; setInterstitialCloseIn() shows one
    // or the other.
    interstitialTimer_ = Label(card, "Timer", {1, 1}, {-24, -30}, {320, 40}, 22, kGrey);
    interstitialClose_ = CloseButton(card, "CLOSE  X", [this] {
        if (handlers_.closed) handlers_.closed();
    });
    KeysClose(interstitial, interstitialClose_.get());
    interstitial->SetActive(false);
    interstitial_ = interstitial;

    GameObject* rewarded = Stretch(GameObject::Create("Rewarded", root));
    Paint(rewarded, kBackdrop, nullptr);
    // Unlike the interstitial's card this one gets no Button, so a rewarded ad never reports a
    // click.
    GameObject* clip = GameObject::Create("Card", rewarded);
    Place(clip, {0.5f, 0.5f}, {0, 0}, kCardSize);
    Paint(clip, kCard);
    Label(clip, "Badge", {0, 1}, {24, -20}, {190, 40}, 22, kAccent, true)->setText("REWARDED AD");
    rewardedTitle_ = Label(clip, "Title", {0.5f, 1}, {0, -110}, {1000, 90}, 52, kAccent, true);
    rewardedText_ = Label(clip, "Text", {0.5f, 1}, {0, -210}, {980, 120}, 28, kWhite);
    GameObject* road = GameObject::Create("Road", clip);
    Place(road, {0.5f, 0}, {0, 190}, {1000, 90});
    Paint(road, Color{0.2f, 0.22f, 0.26f, 1}, nullptr);
    GameObject* bus = GameObject::Create("Bus", road);
    Place(bus, {0, 0.5f}, {0, 4}, {150, 62});
    Paint(bus, kAccent);
    Label(bus, "Label", {0.5f, 0.5f}, {0, 0}, {140, 56}, 20, Color{0.05f, 0.07f, 0.1f, 1}, true)
        ->setText("BUS");
    rewardedBus_ = bus;
    GameObject* track = GameObject::Create("Progress", clip);
    Place(track, {0.5f, 0}, {0, 120}, {1000, 24});
    Paint(track, Color{0.25f, 0.28f, 0.34f, 1}, nullptr);
    GameObject* fill = Stretch(GameObject::Create("Fill", track));
    Image* bar = Paint(fill, kAccent, nullptr);
    // A filled image draws only its fill amount, so progress needs no resizing of the bar.
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->setFillAmount(0);
    rewardedBar_ = bar;
    rewardedTimer_ = Label(clip, "Timer", {0.5f, 0}, {0, 60}, {900, 44}, 24, kGrey);
    // This button is not hidden during the countdown, so the ad can be closed before the reward is
    // due.
    GameObject* skip = CloseButton(clip, "CLOSE (NO REWARD)", [this] {
        if (handlers_.closed) handlers_.closed();
    });
    KeysClose(rewarded, skip);
    rewarded->SetActive(false);
    rewarded_ = rewarded;
}

// Only banners and medium rectangles have a view here. The full-screen formats give null, as does
// a tree not yet built, and showView() and hideView() then do nothing.
GameObject* HouseAdView::viewOf(AdFormat format) const {
    return format == AdFormat::Banner            ? banner_.get()
           : format == AdFormat::MediumRectangle ? rectangle_.get()
                                                 : nullptr;
}

void HouseAdView::showView(AdFormat format, const AdUnit& unit, const HouseAdText& ad) {
    if (!ensure()) return;
    GameObject* view = viewOf(format);
    if (!view) return;
    const glm::vec2 anchor = AnchorPoint(unit.anchor);
    auto* rect = view->GetComponent<RectTransform>();
    rect->setAnchors(anchor, anchor);
    rect->setPivot(anchor);
    const glm::vec2 size = format == AdFormat::Banner ? kBannerSize : kRectangleSize;
    // A unit width above 0 replaces only the width: a banner with 600 becomes 600 by 62, with 0 it
    // stays 400 by 62.
    rect->setSizeDelta({unit.width > 0 ? unit.width : size.x, size.y});
    Text* text = format == AdFormat::Banner ? bannerText_.get() : rectangleText_.get();
    // A banner joins title and text on one line, a rectangle puts a blank line between them, and
    // an empty title drops the separator too.
    if (text)
        text->setText(ad.title.empty() ? ad.text
                                       : ad.title + (format == AdFormat::Banner ? "  " : "\n\n") + ad.text);
    view->SetActive(true);
}

// Does not call ensure(), so hiding before the first show builds nothing.
void HouseAdView::hideView(AdFormat format) {
    if (GameObject* view = viewOf(format)) view->SetActive(false);
}

// The timer and close button keep their state from the previous ad until setInterstitialCloseIn()
// is called, so call it with each showing.
void HouseAdView::showInterstitial(const HouseAdText& ad) {
    if (!ensure()) return;
    if (interstitialTitle_) interstitialTitle_->setText(ad.title);
    if (interstitialText_) interstitialText_->setText(ad.text);
    // The two full-screen ads exclude each other; showRewarded() does the same the other way
    // round.
    if (rewarded_) rewarded_->SetActive(false);
    interstitial_->SetActive(true);
}

void HouseAdView::setInterstitialCloseIn(float seconds) {
    if (interstitialClose_) {
        // Must be read before SetActive changes the flag. Only the step from hidden to shown
        // counts: 0.3 hides the button, the next call with 0 shows and focuses it, and further
        // calls with 0 leave the focus alone.
        const bool appears = seconds <= 0 && !interstitialClose_->activeSelf();
        interstitialClose_->SetActive(seconds <= 0);
        // The card took the focus while the button was away: Enter now closes the ad.
        if (appears) FocusGroup::SetFocus(interstitialClose_.get());
    }
    if (interstitialTimer_)
        interstitialTimer_->setText(seconds > 0 ? "close in " + Seconds(seconds) + " s" : "");
}

void HouseAdView::showRewarded(const HouseAdText& ad) {
    if (!ensure()) return;
    if (rewardedTitle_) rewardedTitle_->setText(ad.title);
    if (rewardedText_) rewardedText_->setText(ad.text);
    if (interstitial_) interstitial_->SetActive(false);
    rewarded_->SetActive(true);
    // Clears what the previous ad left behind: an empty bar, the bus at the left end and "reward
    // in 0 s" until real progress comes in.
    setRewardedProgress(0, 0);
}

void HouseAdView::setRewardedProgress(float progress, float secondsLeft) {
    if (rewardedBar_) rewardedBar_->setFillAmount(progress);
    // The road is 1000 wide and the bus 150, which leaves 850 to travel: progress 0.5 puts its
    // left edge at 425, and 1 brings its right edge to the end of the road. The 4 repeats the
    // height given in build(); change them together.
    if (rewardedBus_)
        rewardedBus_->GetComponent<RectTransform>()->setAnchoredPosition({progress * 850.0f, 4});
    if (rewardedTimer_) rewardedTimer_->setText("reward in " + Seconds(secondsLeft) + " s");
}

// Hides both without asking which one shows, and may be called before anything is built.
void HouseAdView::hideFullScreen() {
    if (interstitial_) interstitial_->SetActive(false);
    if (rewarded_) rewarded_->SetActive(false);
}

} // namespace vt
