#pragma once

#include "engine/core/component.h"
#include "engine/core/signal.h"
#include "engine/core/single_instance.h"

#include <functional>
#include <string>
#include <vector>

namespace vt {
class Text;
}

namespace vantorra {

// The one pop-up of the run: the ad-consent question before a rewarded video, and the messages
// after rewards. It lives on a root object of its own with its own canvas and survives scene loads;
// a second copy (a scene that holds it loaded again) removes itself.
class Popup_Panel : public vt::Component {
    VT_COMPONENT(Popup_Panel)
public:
    static vt::SingleInstance<Popup_Panel> instance;
    // What a consent runs; none when no question is open.
    static std::function<void()> RewardFunction;

    // The pictures by index.
    enum Picture { Coins = 0, Fuel = 1, LevelPicture = 2, Bus = 3, ConsentPicture = 4 };

    vt::Ref<vt::GameObject> _popup;
    vt::Ref<vt::GameObject> _panelPosition;
    vt::Ref<vt::Text> _tital;
    vt::Ref<vt::Text> _description;
    // The holder of the pictures: a pop-up shows one of its children.
    vt::Ref<vt::GameObject> _image;
    vt::Ref<vt::GameObject> _okConcentBtn;
    vt::Ref<vt::GameObject> _cancleConcentBtn;
    vt::Ref<vt::GameObject> cancleBtn;
    std::vector<vt::Ref<vt::GameObject>> allRewardImages;

    void Fields(vt::FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Asks the ad-consent question and freezes game time until the answer; Fun runs on yes.
    void Concent(std::function<void()> Fun, float position);
    // A message; the picture is one of allRewardImages (null shows none).
    void PopUp(const std::string& tital, const std::string& description, vt::GameObject* image);
    // 0 centres the pop-up; another value anchors it to the right edge, that far from it.
    void SetPosition(float position);
    void ConcentOK();
    void ConcentCancel();

    // The picture at index, or null.
    vt::GameObject* Picture(int index) const;
    bool Showing() const;

private:
    std::vector<vt::Connection> buttonConnections_;
};

} // namespace vantorra
