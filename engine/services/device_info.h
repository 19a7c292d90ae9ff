#pragma once

#include <string>

namespace vt {

// What the game may ask about the machine it runs on.
struct DeviceInfo {
    // Physical memory in megabytes, from /proc/meminfo (0 when unknown).
    static int SystemMemoryMB();
    // The machine's product name (DMI), else "Linux PC".
    static std::string DeviceModel();
    // The distribution's pretty name and the kernel release, e.g. "Debian GNU/Linux 12 (6.1.0)".
    static std::string OperatingSystem();

    // Parses the MemTotal line of a /proc/meminfo text.
    static int ParseMemTotalMB(const std::string& meminfo);
};

} // namespace vt
