#pragma once

#include "engine/core/coroutine.h"

#include <memory>
#include <string>

namespace vt {
class AsyncOperation;
}

namespace vantorra {

struct LevelRules;

class GameManagerU;

// The course of a level: its start (description or race intro) and the player's confirmation, the
// update gate that stop scenes close, the level's task, completion with its unlock step, failure,
// and leaving the level for the next one, a restart or the menu.
class LevelFlow {
public:
    explicit LevelFlow(GameManagerU& gm) : gm_(gm) {}

    // Start: the session's per-level flags reset, then the description (or, in the race, the
    // gameplay panel without its controls until the intro flight ends).
    void start();
    // The description confirmed: the clock may run, the tutorial or the engine button follows.
    void confirmStart();

    // The update gate: while closed (a stop scene runs) the level update does not run.
    bool levelUpdateRuns() const { return b; }
    void haltLevelUpdate() { b = false; }
    void resumeLevelUpdate() { b = true; }

    // The level's task; the last stop completes the level only once it is done.
    bool taskDone() const { return isCompletedTask; }
    void markTaskDone() { isCompletedTask = true; }
    // After a coin, cash item or checkpoint is counted: 50 coins or 5 checkpoints with time left.
    void checkCoinTask();

    // True when the level skipped the description panel (race) until its intro flight ends.
    bool is3rdMode() const { return is3rdMode_; }
    void endRaceIntro() { is3rdMode_ = false; }
    // The race intro has ended: the shown opponent sets off, the controls appear.
    void startRace();

    bool levelComplete() const { return isLevelComplete; }
    // The player's balance now against its value when the level started.
    int coinsEarned() const;
    // The last stop's scene is over: the reward panel, then the completion.
    void completeLevel();
    void showRewardPanel();
    // Completion: the panel 3 s of real time later, unlock and advance, the event, the record.
    void showCompletion();
    // Completion at once, with the arrival time of city level 16.
    void completeAtOnce();
    void showCompletionPanel();
    // Unlocks the next level of the mode, advances its last-selected level and writes the record.
    void unlockNextLevel();
    void showFinishCamera();
    // Seconds used and seconds left on city level 16 when it was completed at once.
    float arrivalTime() const { return ArrivalTime; }
    float arrivalTimeLeft() const { return ArrivalTime1; }

    // Failure: the bus stopped and hidden, the failure panel, the game frozen.
    void failLevel();
    void hideReviveOffer();
    void hidePanelsForVideo();
    void showLoading();

    void nextLevel();
    void restart();
    void home();
    // Loads a scene in the background; the running load is kept.
    void loadSceneAsync(const std::string& name);

private:
    void resetSessionForLevel();
    void finishCompletion(const std::string& cityEventPrefix, bool arrivalDisplay);
    void showArrivalTime(float budget);
    const LevelRules& currentRules() const;
    vt::Task HideRewardPanel();
    vt::Task CompletionSequence();
    vt::Task DelayedAdStep();

    GameManagerU& gm_;
    bool b = true; // the update gate
    bool isCompletedTask = false;
    bool isLevelComplete = false;
    int coinsAtStart_ = 0;
    bool is3rdMode_ = true;
    bool loadMenu = false;      // home has fired
    bool ClickNextBool = false; // next has fired
    float ArrivalTime = 0;
    float ArrivalTime1 = 0;
    std::shared_ptr<vt::AsyncOperation> ALLOperation;
};

} // namespace vantorra
