#pragma once

#include "engine/core/coroutine.h"

#include <string>

namespace vt {
class Text;
}

namespace vantorra {

// What the level's pick-ups share: paying coins into the player's total and showing it, flashing
// the amount just collected and rewriting a collection counter.
namespace pick_up {

// Adds coins to the player's total (saturating) and shows the new total; nothing is saved.
void PayCoins(int amount);
// Plays the pick sound through the gameplay controller.
void PlayPickSound();
// Shows `amount` in the controller's bonus text for `realSeconds` of real time, then hides it.
vt::Task FlashBonus(int amount, float realSeconds);
// Writes the count of collected items into a counter: "COINS 7 / 50" when the level's task counts
// them, "COINS 7" otherwise.
void WriteCounter(vt::Text* counter, const std::string& label, int count);
// The shared count of coins and cash items collected in the level, after one more.
int CountOneMore();
// Asks the gameplay controller whether the level's collection task is now done.
void CheckTask();

} // namespace pick_up

} // namespace vantorra
