#pragma once

#include "engine/core/component.h"
#include "engine/core/single_instance.h"

#include <cstdint>
#include <vector>

namespace vantorra {

// The four modes' level lists on the level-selection panel. Entry n of a button or picture list is
// level n (entry 0 is no level). A level button is named by its number; its child 2 is the
// selection highlight, child 4 the lock overlay, and a locked level's watch-video control (faces:
// 0 normal, 1 waiting, 2 not available) is a direct child too.
class LevelSelection1 : public vt::Component {
    VT_COMPONENT(LevelSelection1)
public:
    static vt::SingleInstance<LevelSelection1> instance;

    std::vector<vt::Ref<vt::GameObject>> cityLevels, LevelImagesClassic;
    std::vector<vt::Ref<vt::GameObject>> LevelsHighwayMode, LevelImagesHighway;
    std::vector<vt::Ref<vt::GameObject>> LevelsMultiMode, LevelImagesMultiplayer;
    std::vector<vt::Ref<vt::GameObject>> LevelSupDhupMode, LevelImagesSupDhup;
    vt::Ref<vt::GameObject> CautionPopUp, CantdownloadPop;
    // The watch-video control last pressed.
    vt::Ref<vt::GameObject> TempBtn;
    std::int32_t _tempCurrentModeSelected = 0;
    // No video unlock is under way.
    bool isClicked = true;

    void Fields(vt::FieldVisitor& f) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    // Refreshes the four lists from the progress record.
    void CheclLevelStatusOverAll();
    // A level button of mode 1, 2, 3 or 4 was pressed.
    void ChooseLevel(int mode, vt::GameObject* button);
    void OnClickNext();
    void WatchVideoToUnlockLevel(vt::GameObject* control);
    void WatchVideoToUnlockLevelConcent();
    void LoadingCityReward();
    void FailCityRewad();
    void GiveCityReward();
    void UnlockLevelVideo(int mode);

    // The mode's buttons and pictures; empty lists for a number that names no mode.
    const std::vector<vt::Ref<vt::GameObject>>& ButtonsOf(int mode) const;
    const std::vector<vt::Ref<vt::GameObject>>& PicturesOf(int mode) const;

private:
    void refreshList(int mode);
    void highlight(int mode, int level);
    void setWatchFaces(bool normal, bool waiting, bool unavailable);
};

} // namespace vantorra
