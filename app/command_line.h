#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vt {

struct CommandLine {
    bool headless = false;
    bool help = false;
    bool version = false; // print the version and exit
    std::string dataDir;
    std::string contentDir;
    std::optional<double> seconds;
    int fps = 30;
    bool steadyClock = false; // window frames advance by 1/fps, whatever they take
    bool noInterface = false; // the window shows the world without the on-screen interface
    std::optional<unsigned long long> seed;
    std::optional<int> scene;
    int mode = 0;                  // a mode number of the mode table; 0: not asked
    int level = 0;                 // within the mode; 0: not asked
    bool acceptOffers = false;     // --offers yes: the autopilot takes the rewarded offers
    bool autoplay = false;         // the autopilot plays the level of --mode/--level to its end
    bool fromMenu = false;         // the autopilot first chooses the level through the menu
    int bus = -1;                  // with fromMenu: the bus the autopilot buys and drives; -1: the shown one
    std::string screenshot;        // write the last frame to this PNG file and end
    std::vector<std::string> taps; // UI controls tapped in turn once the game runs (--tap)
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    bool verbose = false;  // standard error shows every line, not only warnings and errors
    bool validate = false; // check the content's scenes and levels without driving, then exit
};

struct ParseResult {
    CommandLine options;
    std::string error; // empty when the arguments were understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();
std::string VersionLine(); // "vantorra <version>"

} // namespace vt
