/*
 * Runs the bus's fuel from burning to refilling. The level is read back from the gauge image's
 * fill: burn lowers it through setLevel, watch checks it to warn or to fail the level, and paying,
 * the video and the can all refill through fillFull, which also arms the warning again. start has
 * to run first, since it finds the bus's own gauges. A station stop blocks further stops, and
 * closing the pop-up or the success panel emits refilAction, which the stations answer by arming
 * themselves after a wait.
 */
#include "game/rules/fuel_tank.h"

#include "engine/core/game_object.h"
#include "engine/core/operation_name.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/audio/sound_manager.h"
#include "game/core/eg_save_load.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/bus_controls.h"
#include "game/gameplay/game_manager_u.h"
#include "game/passengers/passenger_trigger.h"
#include "game/rules/dash_fuel_gauge.h"
#include "game/rules/patrol_pump.h"

namespace vantorra {

namespace {

constexpr vt::Color kFullColour{0.18f, 0.68f, 0.29f, 1};
constexpr vt::Color kLowColour{0.85f, 0.20f, 0.17f, 1};

} // namespace

void FuelTank::start() {
    if (vt::GameObject* bus = gm_.setup().bus())
        if (auto* sender = bus->GetComponentInChildren<PassengerTrigger>(true))
            dashGauge_ = sender->Dash_FuelBar;
    if (vt::GameObject* bus = gm_.setup().bus()) {
        dashDial_ = bus->GetComponentInChildren<DashFuelGauge>(true);
        if (dashDial_) dashDial_->setLevel(level());
    }
    videoReward_ = gm_.refuelOffer().refuelled.connect([this] { fillFromVideo(); });
}

// The heads-up image decides, then the dashboard image. With neither the tank reads full, so watch
// neither warns nor fails the level.
float FuelTank::level() const {
    if (gm_.fuelImage) return gm_.fuelImage->fillAmount();
    return dashGauge_ ? dashGauge_->fillAmount() : 1.0f;
}

void FuelTank::setLevel(float level) {
    if (gm_.fuelImage) gm_.fuelImage->setFillAmount(level);
    if (dashGauge_) dashGauge_->setFillAmount(level);
    // The dial takes the level read back from the gauge, not the argument, so it follows whatever
    // fill the image kept.
    if (dashDial_) dashDial_->setLevel(this->level());
}

void FuelTank::burn(float seconds) {
    const vt::GameObject* bus = gm_.setup().bus();
    if (!bus || !bus->activeInHierarchy()) return;
    if (BusControls::Of(bus).speed() <= kCrawlKmh) return;
    // For example, 29 seconds of driving take 29 / 290 = 0.1 of the tank.
    setLevel(level() - seconds / kTankSeconds);
}

void FuelTank::watch() {
    const float now = level();
    // A full tank gets here after 0.7 * 290 = 203 seconds of driving. Each flag is cleared as it
    // is used, so the colour and the message are not repeated every frame.
    if (now <= kLowLevel) {
        if (refuel_) {
            setGaugeColour(true);
            refuel_ = false;
        }
        if (refuelMsg_) {
            gm_.hud().flash(gm_.RefuelText, kWarningSeconds, false);
            SetShown(gm_.watchVideoBtn, true);
            refuelMsg_ = false;
        }
    }
    // A dry tank does not fail a level that is already complete, and levelFail_ keeps later frames
    // from reporting the failure again.
    if (now == 0 && !gm_.flow().levelComplete() && !levelFail_) {
        levelFail_ = true;
        gm_.showLevelFailed();
    }
}

void FuelTank::stopAtStation(PatrolPump& station) {
    // Cleared by the first touch, so further touches during the same visit do not open the pop-up
    // again.
    if (!refillBool_) return;
    gm_.hud().setControlsShown(false);
    refillBool_ = false;
    setBusStanding(true);
    SetShown(gm_.RefillCashPanel, true);
    SetShown(station.refillPartical, false);
    gm_.hud().setMinimapShown(false);
}

bool FuelTank::popupOpen() const {
    return IsShownInScene(gm_.RefillCashPanel.get());
}

void FuelTank::payForRefill() {
    SaveData& progress = Progress();
    // Exactly 200 coins are enough and leave 0. The tank is not a component, so the manager runs
    // the notice's coroutine.
    if (progress.TotalCash < kRefillPrice) {
        gm_.StartCoroutine(ShowNotEnoughCash(), VT_OP(GameManagerU, RefillOnCash));
        return;
    }
    fillFull();
    SetShown(gm_.RefillCashPanel, false);
    showSuccessPanel(kSuccessSeconds);
    SetShown(gm_.watchVideoBtn, false);
    // The price comes off before the total is redrawn and the progress saved, so both hold the new
    // balance.
    progress.TotalCash -= kRefillPrice;
    gm_.hud().refreshCoinTotal();
    EG_SaveLoad::SaveProgress();
}

vt::Task FuelTank::ShowNotEnoughCash() {
    if (gm_.NotEnoughCashText) gm_.NotEnoughCashText->setText("Not enough cash");
    co_await vt::WaitReal(kNoCashSeconds);
    if (gm_.NotEnoughCashText) gm_.NotEnoughCashText->setText("");
}

// The same refill as a paid one, but it takes no cash.
void FuelTank::fillFromVideo() {
    fillFull();
    SetShown(gm_.RefillCashPanel, false);
    showSuccessPanel(kSuccessSeconds);
}

// Leaves the pop-up without adding fuel: it undoes what stopAtStation did to the bus, the controls
// and the minimap, then tells the stations to start their wait.
void FuelTank::closePopup() {
    setBusStanding(false);
    SetShown(gm_.RefillCashPanel, false);
    gm_.hud().setControlsShown(true);
    gm_.hud().setMinimapShown(true);
    GameManagerU::refilAction.emit();
}

void FuelTank::showSuccessPanel(float seconds) {
    SetShown(gm_.RefillSuccessfulPnl, true);
    gm_.Invoke(VT_OP(GameManagerU, DisAbleRefillSuccessPnl), seconds);
}

// After a refill the bus stays held while the success panel shows. Movement, controls and minimap
// come back here, not in payForRefill or fillFromVideo.
void FuelTank::closeSuccessPanel() {
    SetShown(gm_.RefillSuccessfulPnl, false);
    gm_.hud().flash(gm_.RefuelCompleted, kDoneNoticeSeconds, false);
    gm_.hud().setControlsShown(true);
    gm_.hud().setMinimapShown(true);
    setBusStanding(false);
    GameManagerU::refilAction.emit();
}

void FuelTank::rearmWarning() {
    refuel_ = true;
    refuelMsg_ = true;
}

void FuelTank::fillFromCan() {
    fillFull();
    gm_.hud().flash(gm_.RefuelCompleted, kDoneNoticeSeconds, false);
    SetShown(gm_.watchVideoBtn, false);
}

void FuelTank::fillFull() {
    setLevel(1);
    if (gm_.SoundsManager) gm_.SoundsManager->RefuelSound();
    setGaugeColour(false);
    rearmWarning();
}

void FuelTank::setGaugeColour(bool low) {
    const vt::Color colour = low ? kLowColour : kFullColour;
    if (gm_.fuelImage) gm_.fuelImage->color = colour;
    if (dashGauge_) dashGauge_->color = colour;
    if (dashDial_) dashDial_->setLow(low);
}

// Forces do not move a kinematic body, which holds the bus in place while a panel is open.
void FuelTank::setBusStanding(bool standing) {
    BusControls::Of(gm_.setup().bus()).setKinematic(standing);
}

} // namespace vantorra
