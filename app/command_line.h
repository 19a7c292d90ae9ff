#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vt {

struct CommandLine {
    bool headless = false;
    bool help = false;
    std::string dataDir;
    std::string contentDir;
    std::optional<double> seconds;
    int fps = 30;
    std::optional<unsigned long long> seed;
    int scene = 0;
};

struct ParseResult {
    CommandLine options;
    std::string error; // empty when the arguments were understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();

} // namespace vt
