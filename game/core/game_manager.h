#pragma once

#include <memory>
#include <string>

namespace vantorra {

// The record of the current run: the chosen mode and level, the flags that the components of a
// level share, and the way back to the right menu panel. Never written to disk.
class GameManager {
public:
    // The one record of the process, created with the defaults on first use.
    static GameManager& Instance();
    // Starts the process-wide record afresh, as a new run would (tests).
    static void Reset();

    // Actual x 100 x (Respactive / 100): scales a volume by a fixed share.
    static float GetRespactiveValue(float Actual, float Respactive);

    bool BlockAppOpen = false;
    bool Initialized = false;
    int CurrentLevel = 1;
    int CurrentPlayer = 1;
    std::string GameStatus;
    int Objectives = 0;
    bool SessionAd = false;
    int SessionStatus = 0;
    int LevelCoins = 0;
    int CoinValue = 1;
    int isLevelSelection = 0;
    int isLevelSelection1 = 0;
    int OkStartLevel = 0;
    bool isLoadingText = false;
    int CurrentCamera = 0;
    bool EngineStart = false;
    bool isCompletedTask = false;
    bool isLevelFinished = false;
    int ObjectCounter = 0;
    int CheckpostCounter = 0;
    bool TimeBomb = false;
    bool AutoMode = false;
    bool AutoSelected = false;
    bool StartTimer = false;
    bool ExtraTime = false;
    int CurrentModeSelected = 0;
    int FromStore = 0;
    int _tempPlayerNum = 0;
    bool isPickupPoint = false;
    float StatementTime = 30.0f;
    bool StartGamePlay = false;
    bool ExtraInstructions = true;
    bool MapFullView = false;
    bool isCruise = false;
    int currentCamera = 1;
    float rainPosition = 0.0f;
    bool isBraked = false;

private:
    static std::unique_ptr<GameManager> instance;
};

} // namespace vantorra
