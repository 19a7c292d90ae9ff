#pragma once

namespace vt {
class GameObject;
}

namespace vantorra {

class GameManagerU;

// Makes the first camera on a stop's camera rig (or below it) the controller's active camera.
void UseStopCamera(GameManagerU& controller, const vt::GameObject& rig);

} // namespace vantorra
