/*
 * Runs the bus shop from numbers kept in the preferences: the shown index, plus a lock value and a
 * test-drive mark for each bus. Coins live in the progress record instead. Browsing stores the new
 * index, then ShowStoreElement reads it back, fills the labels and calls CheckBuyStatus, which
 * chooses between the next and buy buttons. Buying and the video rewards change the stored values,
 * and LoadLevel ends a test drive. Wheels and lights follow the same static Index, so old parts
 * are switched off before it changes and new ones switched on after.
 */
#include "game/store/store_manager.h"

#include "engine/anim/animator.h"
#include "engine/core/operation_name.h"
#include "engine/core/time.h"
#include "engine/io/preferences.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/eg_save_load.h"
#include "game/core/game_manager.h"
#include "game/core/mode.h"
#include "game/core/preference_keys.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/menu/menu_manager.h"
#include "game/menu/popup_panel.h"
#include "game/store/bus_showroom.h"
#include "game/store/lerp_buses.h"
#include "game/store/reward_offer.h"
#include "game/vehicle/wheel_spin_down.h"

#include <cmath>

namespace vantorra {

vt::SingleInstance<StoreManager> StoreManager::instance;
int StoreManager::Index = 0;

namespace {

void SetPref(const std::string& key, int value) {
    vt::Preferences::SetInt(key, value);
}

// The arrival spin-downs of a wheel group: each child's WheelRotation1 rolls forward, its
// WheelRotation2 backward.
std::vector<WheelSpinDown*> Spinners(vt::GameObject* group, bool forward) {
    std::vector<WheelSpinDown*> found;
    if (!group) return found;
    // Only direct children are looked at, and a child without the wanted component is skipped, so
    // the result may be shorter than the group.
    for (vt::Transform* wheel : group->transform().children()) {
        vt::GameObject& w = wheel->gameObject();
        // The two component types differ, so both branches are cast to their shared base to give
        // the conditional a single type.
        WheelSpinDown* spin = forward ? static_cast<WheelSpinDown*>(w.GetComponent<WheelRotation1>())
                                      : static_cast<WheelSpinDown*>(w.GetComponent<WheelRotation2>());
        if (spin) found.push_back(spin);
    }
    return found;
}

} // namespace

void _StoreElementProperties::Fields(vt::FieldVisitor& f) {
    f("_Name", _Name);
    f("_Price", _Price);
}

void BusSpec::Fields(vt::FieldVisitor& f) {
    f("amount", amount);
    f("Textamount", Textamount);
}

void StoreManager::Fields(vt::FieldVisitor& f) {
    f("StoreElements", StoreElements);
    f("specification", specification);
    f("fillBar", fillBar);
    f("specificationText", specificationText);
    f("TotalCash", TotalCash);
    f("_NameText", _NameText);
    f("_PriceText", _PriceText);
    f("PriceTextUI", PriceTextUI);
    f("NextButton", NextButton);
    f("BuyButton", BuyButton);
    f("PurchasedDialogue", PurchasedDialogue);
    f("_DialoguePanel", _DialoguePanel);
    f("freeCashBtn", freeCashBtn);
    f("unlockBusBtn", unlockBusBtn);
    f("DestinationPosition", DestinationPosition);
    f("CashParentObj", CashParentObj);
    f("StoreObjects", StoreObjects);
    f("RightNav", RightNav);
    f("LeftNav", LeftNav);
    f("GiftPanel", GiftPanel);
    f("BundlePanel", BundlePanel);
}

void StoreManager::Awake() {
    instance.claim(*this);
}

void StoreManager::OnDestroy() {
    instance.release(*this);
}

void StoreManager::InitialiseOwnership(int count) {
    // The key of bus 0 marks the whole set as written, so later starts keep what the player has
    // bought. A lock value of 1 means drivable and 0 means locked.
    if (!vt::Preferences::HasKey(PreferenceKeys::PlayerLock(0))) {
        for (int n = 0; n < count; ++n)
            SetPref(PreferenceKeys::PlayerLock(n), 0);
        // This must follow the loop, which has just written 0 for bus 0 as well.
        SetPref(PreferenceKeys::PlayerLock(0), 1);
    }
    // Checked apart from the locks, so a missing selection is filled in even when ownership
    // already exists.
    if (!vt::Preferences::HasKey(PreferenceKeys::SelectedPlayer)) SetPref(PreferenceKeys::SelectedPlayer, 0);
}

bool StoreManager::Drivable(int n) {
    return vt::Preferences::GetInt(PreferenceKeys::PlayerLock(n)) == 1;
}

bool StoreManager::OnTestDrive(int n) {
    return vt::Preferences::GetInt(PreferenceKeys::TempPlayer(n)) == 1;
}

void StoreManager::Start() {
    // The lock keys must exist before ShowStoreElement, because its last step reads them to choose
    // the buttons.
    InitialiseOwnership(busCount());
    showCash();
    ShowStoreElement();
}

void StoreManager::showCash() {
    if (TotalCash) TotalCash->setText(std::to_string(Progress().TotalCash));
}

void StoreManager::ShowStoreElement() {
    Index = vt::Preferences::GetInt(PreferenceKeys::Ind);
    // A stored index that no longer fits the list falls back to bus 0. The same happens with an
    // empty list, where the function returns before any element is read.
    if (Index < 0 || Index >= busCount()) Index = 0;
    if (_PriceText) _PriceText->setText("");
    // The specification list may be shorter than the bus list. The pointer is then null, the loop
    // below does not run and the bars keep what they showed before.
    const BusSpec* spec = Index < static_cast<int>(specification.size())
                              ? &specification[static_cast<std::size_t>(Index)]
                              : nullptr;
    // Position k links a bar, its number text and the values of the bus. Each list is checked by
    // itself, since they may differ in length.
    for (std::size_t k = 0; spec && k < fillBar.size(); ++k) {
        if (fillBar[k] && k < spec->amount.size()) fillBar[k]->setFillAmount(spec->amount[k]);
        if (k < specificationText.size() && specificationText[k] && k < spec->Textamount.size())
            specificationText[k]->setText(std::to_string(spec->Textamount[k]));
    }
    if (StoreElements.empty()) return;
    const _StoreElementProperties& shown = StoreElements[static_cast<std::size_t>(Index)];
    if (_NameText) _NameText->setText(shown._Name);
    // Bus 0 is unlocked from the start, so it has no price to show.
    if (Index == 0) {
        SetShown(PriceTextUI, false);
    } else {
        SetShown(PriceTextUI, true);
        // A price of 2499.6 reads "$ 2500". Buy rounds the same way, so the label and the charge
        // agree.
        if (_PriceText)
            _PriceText->setText("$ " + std::to_string(static_cast<long long>(std::lround(shown._Price))));
    }
    // Lets the next button slide once for this display; further CheckBuyStatus calls do not replay
    // the slide after it has run.
    firstCome = true;
    CheckBuyStatus();
}

void StoreManager::setPriceShown(bool shown) {
    // The price frame stays hidden for bus 0 whatever is asked, while the label below follows the
    // argument alone.
    SetShown(PriceTextUI, shown && Index != 0);
    if (_PriceText) SetShown(vt::Ref<vt::GameObject>(&_PriceText->gameObject()), shown);
}

// Sets the buttons and isBuy together from the stored lock. Buy relies on isBuy to ignore a press
// on a bus that is already drivable.
void StoreManager::CheckBuyStatus() {
    if (Drivable(Index)) {
        SetShown(NextButton, true);
        if (firstCome && NextButton && DestinationPosition) {
            if (auto* rect = NextButton->GetComponent<vt::RectTransform>())
                if (auto* goal = DestinationPosition->GetComponent<vt::RectTransform>())
                    vt::Tween::AnchorPos(*rect, goal->anchoredPosition(), kNextButtonSeconds)
                        .SetLink(*NextButton);
            firstCome = false;
        }
        SetShown(BuyButton, false);
        // A bus on a test drive counts as drivable but is not owned, so its price stays in view.
        setPriceShown(OnTestDrive(Index));
        isBuy = false;
    } else {
        setPriceShown(true);
        SetShown(NextButton, false);
        SetShown(BuyButton, true);
        isBuy = true;
    }
}

void StoreManager::Next() {
    step(1, true);
    Click();
}

void StoreManager::Previous() {
    step(-1, false);
    Click();
}

void StoreManager::step(int by, bool forward) {
    // Without buses the remainder below would divide by zero.
    if (busCount() == 0) return;
    vt::Time::setTimeScale(1);
    // The wheels and lights of the bus being left are switched off while Index still points to it.
    stopWheels(Index);
    setLights(Index, false);
    if (LerpBuses* row = LerpBuses::instance.get()) forward ? row->Next() : row->Previous();
    // Adding the count keeps the left side from going negative, as C++ remainders keep the sign.
    // With 6 buses, stepping back from 0 gives (0 - 1 + 6) % 6 = 5, and stepping on from 5 gives
    // 12 % 6 = 0.
    Index = (Index + by + busCount()) % busCount();
    // Must be stored before the next call, which reloads Index from this key and would otherwise
    // show the old bus again.
    SetPref(PreferenceKeys::Ind, Index);
    ShowStoreElement();
    setLights(Index, true);
    StartCoroutine(SpinWheels(Index, forward), "SpinWheels");
}

void StoreManager::First() {
    // Shows the stored bus without moving the row. ShowStoreElement may change Index, so the
    // wheels are stopped before it and the lights and spin started after it.
    stopWheels(Index);
    ShowStoreElement();
    setLights(Index, true);
    StartCoroutine(SpinWheels(Index, true), "SpinWheels");
}

void StoreManager::stopWheels(int index) {
    vt::GameObject* group = At(Tyres, index);
    // Both directions are stopped, because the bus may have arrived from either side.
    for (bool forward : {true, false})
        for (WheelSpinDown* spin : Spinners(group, forward))
            spin->setEnabled(false);
}

void StoreManager::setLights(int index, bool on) {
    // Does nothing until the showroom has handed over its bus.
    if (bus) SetShown(vt::Ref<vt::GameObject>(At(bus->busLights, index)), on);
}

// The wheels turn while the row slides the bus in; their spin-down brakes them as it comes to rest
// and nods the body.
vt::Task StoreManager::SpinWheels(int index, bool forward) {
    co_await vt::WaitReal(0.1f);
    for (WheelSpinDown* spin : Spinners(At(Tyres, index), forward))
        spin->setEnabled(true);
}

void StoreManager::Buy() {
    if (isBuy && !StoreElements.empty()) {
        const int price =
            static_cast<int>(std::lround(StoreElements[static_cast<std::size_t>(Index)]._Price));
        // Ends a hide still pending from an earlier purchase, so the dialogue opened below gets
        // its full 2 seconds. A wheel start still waiting is dropped too.
        StopAllCoroutines();
        // An exact match is enough: 2500 coins buy a bus priced 2500 and leave 0.
        if (price <= Progress().TotalCash) {
            Progress().AddCash(-price);
            showCash();
            EG_SaveLoad::SaveProgress();
            // The lock has to be written before ShowStoreElement, which then finds the bus
            // drivable, swaps the buttons and clears isBuy.
            SetPref(PreferenceKeys::PlayerLock(Index), 1);
            SetPref(PreferenceKeys::Ind, Index);
            ShowStoreElement();
            StartCoroutine(ShowPurchased(), "ShowPurchased");
        } else {
            SetShown(_DialoguePanel, true);
        }
    }
    Click();
}

vt::Task StoreManager::ShowPurchased() {
    SetShown(PurchasedDialogue, true);
    co_await vt::WaitReal(kPurchasedSeconds);
    SetShown(PurchasedDialogue, false);
}

void StoreManager::HidePurchased() {
    SetShown(PurchasedDialogue, false);
}

void StoreManager::LoadLevel() {
    // Stored before the load is requested, so the choice is already in the preferences when
    // loading begins.
    SetPref(PreferenceKeys::SelectedPlayer, Index);
    if (MenuManager* menu = MenuManager::instance.get()) {
        if (Session().CurrentModeSelected == ModeNumber(Mode::Race))
            menu->loader().matchOpponentsThenLoad();
        else
            menu->LoadGamePlay();
    }
    // A test drive is used up here: both marks return to 0, so the bus is for sale again on the
    // next display, while SelectedPlayer keeps naming it.
    if (OnTestDrive(Index)) {
        SetPref(PreferenceKeys::TempPlayer(Index), 0);
        SetPref(PreferenceKeys::PlayerLock(Index), 0);
    }
    const std::string selected = "Bus_NO_" + std::to_string(Index) + "_Selected";
    LogBoth("SelectedBus", selected);
    Click();
}

void StoreManager::BackToMenu() {
    if (MenuManager* menu = MenuManager::instance.get()) menu->ShowMenu();
    Click();
}

void StoreManager::AddCashWatchVideo() {
    // Only opens the dialogue; no coins are added here.
    SetShown(_DialoguePanel, true);
}

void StoreManager::CloseDialogue() {
    SetShown(_DialoguePanel, false);
    Click();
}

void StoreManager::RewardForWatchVideo() {
    Progress().AddCash(100);
    showCash();
    // Saves at once, whereas GiveReward leaves its coins to a later save.
    EG_SaveLoad::SaveProgress();
}

void StoreManager::unlockAllBusesFree() {
    for (int n = 0; n < 6; ++n)
        SetPref(PreferenceKeys::PlayerLock(n), 1);
    SetShown(NextButton, true);
    SetShown(BuyButton, false);
}

void StoreManager::OpenGift() {
    SetShown(GiftPanel, true);
    Click();
}

void StoreManager::OpenBundles() {
    SetShown(BundlePanel, true);
    Click();
}

void StoreManager::CloseBundles() {
    SetShown(BundlePanel, false);
    Click();
}

// --- Free coins for a video ---

void StoreManager::WatchRewardedForCashInStore() {
    // The offer runs in steps: consent, then the video, which gets separate callbacks for the
    // reward, loading and failure. No coins are added until GiveReward is called.
    reward_offer::AskConsent(reward_offer::Call(*this, &StoreManager::WatchRewardedForCashInStoreConsent));
    Click();
}

void StoreManager::WatchRewardedForCashInStoreConsent() {
    // The button stays off until GiveReward or FaildLoading turns it on again, so a second press
    // cannot start another video meanwhile.
    reward_offer::SetPressable(freeCashBtn, false);
    reward_offer::ShowVideo(reward_offer::Call(*this, &StoreManager::GiveReward),
                            reward_offer::Call(*this, &StoreManager::LoadingReward),
                            reward_offer::Call(*this, &StoreManager::FaildLoading));
}

void StoreManager::LoadingReward() {
    reward_offer::SetFaces(freeCashBtn, false, true, false);
}

void StoreManager::FaildLoading() {
    reward_offer::SetFaces(freeCashBtn, true, false, true);
    reward_offer::SetPressable(freeCashBtn, true);
}

// The coins reach the save file with the next save.
void StoreManager::GiveReward() {
    Progress().AddCash(kFreeCoins);
    showCash();
    if (MenuManager* menu = MenuManager::instance.get()) menu->UpdateCashText();
    if (CashParentObj)
        if (auto* animator = CashParentObj->GetComponent<vt::Animator>()) {
            animator->setEnabled(true);
            animator->SetTrigger("Scale");
        }
    reward_offer::SetFaces(freeCashBtn, true, false, false);
    // The granted face is set on its own after SetFaces has put the other faces in order.
    reward_offer::SetFace(freeCashBtn, reward_offer::kGranted, true);
    reward_offer::SetPressable(freeCashBtn, true);
    // The amount in this message is written out by hand, so it must be changed together with
    // kFreeCoins.
    reward_offer::Congratulate("You have earned a bundle of 5000 coin", Popup_Panel::Coins);
}

// --- Test drive for a video ---

void StoreManager::WatchRewardedToUnlockBus() {
    reward_offer::AskConsent(reward_offer::Call(*this, &StoreManager::WatchRewardedToUnlockBusConcent));
    Click();
}

void StoreManager::WatchRewardedToUnlockBusConcent() {
    reward_offer::ShowVideo(reward_offer::Call(*this, &StoreManager::GiveUnlockBusReward),
                            reward_offer::Call(*this, &StoreManager::LoadingUnlockBusReward),
                            reward_offer::Call(*this, &StoreManager::FaildUnlockBusReward));
}

void StoreManager::LoadingUnlockBusReward() {
    reward_offer::SetFaces(unlockBusBtn, false, true, false);
}

void StoreManager::FaildUnlockBusReward() {
    reward_offer::SetFaces(unlockBusBtn, true, false, true);
    reward_offer::SetPressable(unlockBusBtn, true);
}

void StoreManager::GiveUnlockBusReward() {
    RewardToUnlockBus();
    reward_offer::SetFaces(unlockBusBtn, true, false, false);
    reward_offer::SetPressable(unlockBusBtn, true);
    reward_offer::Congratulate("Your brand new bus is ready for the test drive", Popup_Panel::Bus);
}

void StoreManager::RewardToUnlockBus() {
    SetShown(NextButton, true);
    SetShown(BuyButton, false);
    SetShown(_DialoguePanel, false);
    // The lock value makes the bus drivable, and the temporary mark tells LoadLevel to lock it
    // again.
    SetPref(PreferenceKeys::TempPlayer(Index), 1);
    SetPref(PreferenceKeys::PlayerLock(Index), 1);
    // CheckBuyStatus is not called on this path, so the flag is cleared by hand; otherwise Buy
    // would still charge for the bus.
    isBuy = false;
}

// Lists the operations that can be reached by name. The consent and video steps are absent because
// they are passed as method pointers above.
VT_REGISTER_COMPONENT(StoreManager, [](vt::Operations<StoreManager>& ops) {
    using S = StoreManager;
    ops("Next", &S::Next);
    ops("Previous", &S::Previous);
    ops("Buy", &S::Buy);
    ops("LoadLevel", &S::LoadLevel);
    ops("BackToMenu", &S::BackToMenu);
    ops("AddCashWatchVideo", &S::AddCashWatchVideo);
    ops("CloseDialogue", &S::CloseDialogue);
    ops("WatchRewardedForCashInStore", &S::WatchRewardedForCashInStore);
    ops("WatchRewardedToUnlockBus", &S::WatchRewardedToUnlockBus);
    ops("RewardForWatchVideo", &S::RewardForWatchVideo);
    ops("unlockAllBusesFree", &S::unlockAllBusesFree);
    ops("HidePurchased", &S::HidePurchased);
    ops("OpenGift", &S::OpenGift);
    ops("OpenBundles", &S::OpenBundles);
    ops("CloseBundles", &S::CloseBundles);
})

} // namespace vantorra
