/*
 * Keeps one slot per platform service in a single table created on first use. A getter fills an
 * empty slot with the local implementation before it returns a reference, and the Install
 * overloads exchange what a slot holds. The slot owns its service, so a reference taken earlier
 * dangles once that service is replaced; ask the getter again instead of keeping one.
 */
#include "engine/services/services.h"

#include "engine/services/local/local_ad_mediation.h"
#include "engine/services/local/local_analytics.h"
#include "engine/services/local/local_attribution.h"
#include "engine/services/local/local_file_chooser.h"
#include "engine/services/local/local_in_app_review.h"
#include "engine/services/local/local_notifier.h"
#include "engine/services/local/local_remote_config.h"
#include "engine/services/local/local_share_sheet.h"
#include "engine/services/local/local_url_opener.h"
#include "engine/services/main_thread_queue.h"

namespace vt {
namespace {

// Members are destroyed in reverse order of declaration: the notifier goes first and the ads last.
struct Table {
    // The queue is made first so that it outlives the services, which cancel their calls in it.
    Table() { MainThreadQueue::Instance(); }

    std::unique_ptr<AdMediation> ads;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<Attribution> attribution;
    std::unique_ptr<RemoteConfig> remoteConfig;
    std::unique_ptr<InAppReview> review;
    std::unique_ptr<ShareSheet> share;
    std::unique_ptr<UrlOpener> urls;
    std::unique_ptr<FileChooser> files;
    std::unique_ptr<Notifier> notifier;
};

// Local statics are destroyed in the reverse order in which their construction finished. The queue
// is finished inside the table's constructor, so it goes after the table.
Table& Current() {
    static Table table;
    return table;
}

// Builds the local service at the first request, or at the first one after a null was installed.
// The slot is filled only once the constructor returns, so a local service must not ask for itself
// through its getter while being constructed. Service is deduced from the slot; callers name just
// the local class.
template <class Local, class Service> Service& OrLocal(std::unique_ptr<Service>& slot) {
    if (!slot) slot = std::make_unique<Local>();
    return *slot;
}

} // namespace

AdMediation& Services::ads() {
    return OrLocal<LocalAdMediation>(Current().ads);
}
Analytics& Services::analytics() {
    return OrLocal<LocalAnalytics>(Current().analytics);
}
Attribution& Services::attribution() {
    return OrLocal<LocalAttribution>(Current().attribution);
}
RemoteConfig& Services::remoteConfig() {
    return OrLocal<LocalRemoteConfig>(Current().remoteConfig);
}
InAppReview& Services::review() {
    return OrLocal<LocalInAppReview>(Current().review);
}
ShareSheet& Services::share() {
    return OrLocal<LocalShareSheet>(Current().share);
}
UrlOpener& Services::urls() {
    return OrLocal<LocalUrlOpener>(Current().urls);
}
FileChooser& Services::files() {
    return OrLocal<LocalFileChooser>(Current().files);
}
Notifier& Services::notifier() {
    return OrLocal<LocalNotifier>(Current().notifier);
}

// The move stores the new service before it deletes the old one, so a getter called from the old
// service's destructor already finds the replacement.
void Services::Install(std::unique_ptr<AdMediation> service) {
    Current().ads = std::move(service);
}
void Services::Install(std::unique_ptr<Analytics> service) {
    Current().analytics = std::move(service);
}
void Services::Install(std::unique_ptr<Attribution> service) {
    Current().attribution = std::move(service);
}
void Services::Install(std::unique_ptr<RemoteConfig> service) {
    Current().remoteConfig = std::move(service);
}
void Services::Install(std::unique_ptr<InAppReview> service) {
    Current().review = std::move(service);
}
void Services::Install(std::unique_ptr<ShareSheet> service) {
    Current().share = std::move(service);
}
void Services::Install(std::unique_ptr<UrlOpener> service) {
    Current().urls = std::move(service);
}
void Services::Install(std::unique_ptr<FileChooser> service) {
    Current().files = std::move(service);
}
void Services::Install(std::unique_ptr<Notifier> service) {
    Current().notifier = std::move(service);
}

// Each new service is constructed before its predecessor is destroyed, so for a moment both exist.
// Unlike installing null, this builds the services at once.
void Services::InstallLocal() {
    Install(std::make_unique<LocalAdMediation>());
    Install(std::make_unique<LocalAnalytics>());
    Install(std::make_unique<LocalAttribution>());
    Install(std::make_unique<LocalRemoteConfig>());
    Install(std::make_unique<LocalInAppReview>());
    Install(std::make_unique<LocalShareSheet>());
    Install(std::make_unique<LocalUrlOpener>());
    Install(std::make_unique<LocalFileChooser>());
    Install(std::make_unique<LocalNotifier>());
}

} // namespace vt
