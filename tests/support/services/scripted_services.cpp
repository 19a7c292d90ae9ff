/*
 * Hands each new double to Services, which owns it, and keeps a plain pointer through which the
 * test scripts it. The pointers are good only while that double stays installed.
 */
#include "tests/support/services/scripted_services.h"

#include "engine/services/main_thread_queue.h"
#include "engine/services/services.h"

#include <memory>

namespace vt::test {
namespace {

template <class Double> Double* InstallDouble() {
    auto service = std::make_unique<Double>();
    // Taken before the move, which leaves service null.
    Double* raw = service.get();
    Services::Install(std::move(service));
    return raw;
}

} // namespace

ScriptedServices::ScriptedServices()
    : ads_(InstallDouble<ScriptedAdMediation>()), analytics_(InstallDouble<ScriptedAnalytics>()),
      attribution_(InstallDouble<ScriptedAttribution>()),
      remoteConfig_(InstallDouble<ScriptedRemoteConfig>()), review_(InstallDouble<ScriptedInAppReview>()),
      share_(InstallDouble<ScriptedShareSheet>()), urls_(InstallDouble<ScriptedUrlOpener>()),
      files_(InstallDouble<ScriptedFileChooser>()), notifier_(InstallDouble<ScriptedNotifier>()) {}

ScriptedServices::~ScriptedServices() {
    Services::InstallLocal();
    // Comes after the swap, so whatever was queued until then is dropped too.
    MainThreadQueue::Instance().clear();
}

} // namespace vt::test
