/*
 * Starts the analytics dependency check and records its outcome in two atomic flags.
 */
#include "services/FirebaseAnalytics.h"

#include "platform/Log.h"

using namespace platform;
using sdk::analytics::AnalyticsSdk;
using sdk::analytics::DependencyStatus;

void FirebaseAnalytics::Start() {
    std::shared_ptr<App> app = app_;
    AnalyticsSdk::CheckAndFixDependenciesAsync([app](DependencyStatus status) {
        // Worker thread: only log or store.
        if (status != DependencyStatus::Available)
            Log::Error(
                Str("Could not resolve all analytics dependencies: ", sdk::analytics::StatusName(status)));
        else
            app->ready.store(true);
        // Stored last, so a reader that sees done as true also sees the final value of ready.
        app->done.store(true);
    });
}
