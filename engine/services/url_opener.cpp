#include "engine/services/url_opener.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>

extern char** environ;

namespace vt {
namespace {

UrlOpener::Handler& CurrentHandler() {
    static UrlOpener::Handler handler;
    return handler;
}

bool OpenWithDesktop(const std::string& address) {
    std::string program = "xdg-open";
    std::vector<char*> argv{program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid;
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        Log::Warning("cannot open '" + address + "': xdg-open could not be started");
        return false;
    }
    // xdg-open hands the address over and exits; reap it so no zombie remains.
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

bool UrlOpener::IsAllowed(std::string_view address) {
    for (std::string_view scheme : {"https://", "http://", "mailto:"})
        if (address.size() > scheme.size() && address.substr(0, scheme.size()) == scheme) {
            for (char c : address)
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
            return true;
        }
    return false;
}

bool UrlOpener::Open(std::string_view address) {
    std::string text(address);
    if (!IsAllowed(text)) {
        Log::Warning("refusing to open '" + text + "': only http, https and mailto addresses are opened");
        return false;
    }
    if (CurrentHandler()) return CurrentHandler()(text);
    if (Application::isHeadless()) {
        Log::Info("open address (headless, not opened): " + text);
        return true;
    }
    return OpenWithDesktop(text);
}

void UrlOpener::SetHandler(Handler handler) {
    CurrentHandler() = std::move(handler);
}

std::string UrlOpener::EscapeComponent(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

UrlOpenerRecorder::UrlOpenerRecorder() {
    UrlOpener::SetHandler([this](const std::string& address) {
        opened_.push_back(address);
        return true;
    });
}

UrlOpenerRecorder::~UrlOpenerRecorder() {
    UrlOpener::SetHandler(nullptr);
}

} // namespace vt
