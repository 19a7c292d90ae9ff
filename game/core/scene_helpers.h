#pragma once

#include "engine/core/object.h"

#include <string>
#include <vector>

namespace vt {
class Button;
class GameObject;
class Selectable;
} // namespace vt

namespace vantorra {

class GameManager;
class SaveData;

// The small scene and record helpers that the game's components share. Each tolerates a missing
// object, control or manager and then does nothing.

// The progress record, created with its defaults when there is none yet.
SaveData& Progress();
// The session record of the run.
GameManager& Session();

void SetShown(const vt::Ref<vt::GameObject>& object, bool shown);
// Active itself; a hidden parent may still keep it out of view.
bool IsShowing(const vt::Ref<vt::GameObject>& object);
// Active itself and all its parents: in view.
bool IsShownInScene(const vt::GameObject* object);

// The entry at index, or null for an index outside the list or an entry that is gone.
template <class T> T* At(const std::vector<vt::Ref<T>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

// The first button on the object or below it, inactive ones included.
vt::Button* ButtonIn(const vt::Ref<vt::GameObject>& object);
void SetInteractable(vt::Selectable* control, bool on);

// Logs an event with the ad front's analytics and its attribution, when the front exists.
void LogBoth(const std::string& title, const std::string& name);
// The run's button click, when its player exists.
void Click();

// A number as the game writes it in its texts: no trailing zeros ("120", "12.5", "0.25").
std::string NumberText(float value);

} // namespace vantorra
