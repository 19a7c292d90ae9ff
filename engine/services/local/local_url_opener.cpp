/*
 * Opens an address by starting xdg-open as a child process and waiting for it, or only logs it in
 * a headless run.
 */
#include "engine/services/local/local_url_opener.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <vector>

extern char** environ;

namespace vt {
namespace {

bool OpenWithDesktop(const std::string& address) {
    std::string program = "xdg-open";
    // The list must end with a null pointer; the address is a single element, so spaces in it
    // split nothing.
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
    // A nonzero exit code or an end by signal counts as failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

bool LocalUrlOpener::openAllowed(const std::string& address) {
    if (Application::isHeadless()) {
        Log::Info("open address (headless, not opened): " + address);
        return true;
    }
    return OpenWithDesktop(address);
}

} // namespace vt
