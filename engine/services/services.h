#pragma once

#include "engine/services/ad_mediation.h"
#include "engine/services/analytics.h"
#include "engine/services/attribution.h"
#include "engine/services/file_chooser.h"
#include "engine/services/in_app_review.h"
#include "engine/services/notifier.h"
#include "engine/services/remote_config.h"
#include "engine/services/share_sheet.h"
#include "engine/services/url_opener.h"

#include <memory>

namespace vt {

// The current implementation of each platform service. Game code reaches the services only
// through here; the app installs the desktop's local implementations, tests install doubles.
// A service nobody installed is the local one. Main thread only.
class Services {
public:
    static AdMediation& ads();
    static Analytics& analytics();
    static Attribution& attribution();
    static RemoteConfig& remoteConfig();
    static InAppReview& review();
    static ShareSheet& share();
    static UrlOpener& urls();
    static FileChooser& files();
    static Notifier& notifier();

    // Replaces one service; the previous one goes, with its undelivered notifications. Null puts
    // the local implementation back.
    static void Install(std::unique_ptr<AdMediation> service);
    static void Install(std::unique_ptr<Analytics> service);
    static void Install(std::unique_ptr<Attribution> service);
    static void Install(std::unique_ptr<RemoteConfig> service);
    static void Install(std::unique_ptr<InAppReview> service);
    static void Install(std::unique_ptr<ShareSheet> service);
    static void Install(std::unique_ptr<UrlOpener> service);
    static void Install(std::unique_ptr<FileChooser> service);
    static void Install(std::unique_ptr<Notifier> service);

    // Fresh local implementations of every service.
    static void InstallLocal();
};

} // namespace vt
