#pragma once

#include "engine/core/component.h"
#include "engine/core/single_instance.h"

#include <string>
#include <vector>

namespace vt {
class Image;
class Text;
} // namespace vt

namespace vantorra {

class Bus;

// One bus of the store: its name and price in coins (whole numbers).
struct _StoreElementProperties {
    std::string _Name;
    float _Price = 0;
    void Fields(vt::FieldVisitor& f);
};

// The fill (0 to 1) and the number of each specification bar of one bus.
struct BusSpec {
    std::vector<float> amount;
    std::vector<int> Textamount;
    void Fields(vt::FieldVisitor& f);
};

// The garage of the main menu: shows one bus at a time with its name, price and specification
// bars, browses the row, buys with coins, grants free coins and one-ride test drives for videos,
// and starts the chosen level with the shown bus. Ownership lives in the preference store.
class StoreManager : public vt::Component {
    VT_COMPONENT(StoreManager)
public:
    static vt::SingleInstance<StoreManager> instance;
    // Index of the shown bus; re-read from "Ind" whenever a bus is displayed.
    static int Index;
    static constexpr int kFreeCoins = 5000;
    static constexpr float kPurchasedSeconds = 2;
    static constexpr float kNextButtonSeconds = 2.5f;

    void Fields(vt::FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // --- Controls ---
    void Next();
    void Previous();
    void Buy();
    void LoadLevel();
    void BackToMenu();
    void AddCashWatchVideo();
    void CloseDialogue();
    void WatchRewardedForCashInStore();
    void WatchRewardedToUnlockBus();
    void RewardForWatchVideo();
    void unlockAllBusesFree();
    // The garage's gift box and coin bundles, each a panel of its own.
    void OpenGift();
    void OpenBundles();
    void CloseBundles();

    // --- Called by the showroom and the video offers ---
    void First();
    void ShowStoreElement();
    void CheckBuyStatus();
    void RewardToUnlockBus();
    void WatchRewardedForCashInStoreConsent();
    void GiveReward();
    void LoadingReward();
    void FaildLoading();
    void WatchRewardedToUnlockBusConcent();
    void GiveUnlockBusReward();
    void LoadingUnlockBusReward();
    void FaildUnlockBusReward();
    void HidePurchased();

    // Sets the ownership keys up on the first store start: only bus 0 can be driven.
    static void InitialiseOwnership(int busCount);
    static bool Drivable(int bus);
    static bool OnTestDrive(int bus);

    std::vector<_StoreElementProperties> StoreElements;
    std::vector<BusSpec> specification;
    std::vector<vt::Ref<vt::Image>> fillBar;
    std::vector<vt::Ref<vt::Text>> specificationText;
    vt::Ref<vt::Text> TotalCash;
    vt::Ref<vt::Text> _NameText;
    vt::Ref<vt::Text> _PriceText;
    vt::Ref<vt::GameObject> PriceTextUI;
    vt::Ref<vt::GameObject> NextButton;
    vt::Ref<vt::GameObject> BuyButton;
    vt::Ref<vt::GameObject> PurchasedDialogue;
    vt::Ref<vt::GameObject> _DialoguePanel;
    vt::Ref<vt::GameObject> freeCashBtn;
    vt::Ref<vt::GameObject> unlockBusBtn;
    vt::Ref<vt::GameObject> DestinationPosition;
    vt::Ref<vt::GameObject> CashParentObj;
    vt::Ref<vt::GameObject> StoreObjects;
    vt::Ref<vt::GameObject> RightNav;
    vt::Ref<vt::GameObject> LeftNav;
    vt::Ref<vt::GameObject> GiftPanel;
    vt::Ref<vt::GameObject> BundlePanel;

    // The showroom's parts, handed over once it is placed.
    vt::Ref<Bus> bus;
    std::vector<vt::Ref<vt::GameObject>> Tyres;

    bool isBuy = false;
    bool firstCome = false;

private:
    int busCount() const { return static_cast<int>(StoreElements.size()); }
    void step(int by, bool forward);
    void stopWheels(int index);
    void setLights(int index, bool on);
    vt::Task SpinWheels(int index, bool forward);
    vt::Task ShowPurchased();
    void showCash();
    void setPriceShown(bool shown);
};

} // namespace vantorra
