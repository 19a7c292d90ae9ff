/*
 * Reads facts about the machine from Linux text files and uname, falling back to 0 megabytes,
 * "Linux PC" or "Linux" when a source gives nothing.
 */
#include "engine/services/device_info.h"

#include "engine/content/resources.h"

#include <sys/utsname.h>

#include <cctype>
#include <sstream>

namespace vt {
namespace {
// An unreadable file and a blank first line both give an empty string, so callers need one test.
std::string FirstLine(const std::string& file) {
    std::string text;
    if (!Resources::ReadText(file, text)) return {};
    std::string line = text.substr(0, text.find('\n'));
    // The cast matters: isspace is undefined for the negative values a plain char can hold.
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
        line.pop_back();
    return line;
}
} // namespace

int DeviceInfo::ParseMemTotalMB(const std::string& meminfo) {
    std::istringstream in(meminfo);
    std::string key;
    long long kb = 0;
    std::string unit;
    while (in >> key) {
        if (key == "MemTotal:") {
            in >> kb >> unit;
            // The figure is in kB, so 16384000 becomes 16000.
            return static_cast<int>(kb / 1024);
        }
        // Skips the rest of the line, so the next word read is a key again.
        in.ignore(1 << 20, '\n');
    }
    return 0;
}

int DeviceInfo::SystemMemoryMB() {
    std::string text;
    return Resources::ReadText("/proc/meminfo", text) ? ParseMemTotalMB(text) : 0;
}

std::string DeviceInfo::DeviceModel() {
    std::string model = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    return model.empty() ? "Linux PC" : model;
}

std::string DeviceInfo::OperatingSystem() {
    std::string text, name = "Linux";
    if (Resources::ReadText("/etc/os-release", text)) {
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("PRETTY_NAME=", 0) == 0) {
                // The prefix is 12 characters long; what follows may be quoted, and the quotes go
                // only as a pair.
                name = line.substr(12);
                if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
                    name = name.substr(1, name.size() - 2);
            }
    }
    utsname u{};
    if (uname(&u) == 0) name += std::string(" (") + u.release + ")";
    return name;
}

} // namespace vt
