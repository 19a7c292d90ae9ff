#pragma once

#include "tests/support/services/scripted_ad_mediation.h"
#include "tests/support/services/scripted_analytics.h"
#include "tests/support/services/scripted_attribution.h"
#include "tests/support/services/scripted_file_chooser.h"
#include "tests/support/services/scripted_in_app_review.h"
#include "tests/support/services/scripted_notifier.h"
#include "tests/support/services/scripted_remote_config.h"
#include "tests/support/services/scripted_share_sheet.h"
#include "tests/support/services/scripted_url_opener.h"

namespace vt::test {

// Installs a fresh scripted double of every platform service while it lives, then puts the local
// implementations back and drops every notification still queued. The doubles belong to
// vt::Services; a test that installs another service must not use the double it replaced.
class ScriptedServices {
public:
    ScriptedServices();
    ~ScriptedServices();
    ScriptedServices(const ScriptedServices&) = delete;
    ScriptedServices& operator=(const ScriptedServices&) = delete;

    ScriptedAdMediation& ads() { return *ads_; }
    ScriptedAnalytics& analytics() { return *analytics_; }
    ScriptedAttribution& attribution() { return *attribution_; }
    ScriptedRemoteConfig& remoteConfig() { return *remoteConfig_; }
    ScriptedInAppReview& review() { return *review_; }
    ScriptedShareSheet& share() { return *share_; }
    ScriptedUrlOpener& urls() { return *urls_; }
    ScriptedFileChooser& files() { return *files_; }
    ScriptedNotifier& notifier() { return *notifier_; }

private:
    ScriptedAdMediation* ads_;
    ScriptedAnalytics* analytics_;
    ScriptedAttribution* attribution_;
    ScriptedRemoteConfig* remoteConfig_;
    ScriptedInAppReview* review_;
    ScriptedShareSheet* share_;
    ScriptedUrlOpener* urls_;
    ScriptedFileChooser* files_;
    ScriptedNotifier* notifier_;
};

} // namespace vt::test
