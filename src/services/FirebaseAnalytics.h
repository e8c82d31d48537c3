#pragma once
#include <atomic>
#include <memory>
#include <mutex>

#include "platform/Component.h"
#include "sdk/analytics/AnalyticsSdk.h"

// Prepares the analytics SDK on the first frame. The dependency check completes on a worker thread,
// which only logs or stores the result.
class FirebaseAnalytics : public platform::Component {
public:
    void Start() override;

    // True once the check reported the SDK available and its application object was kept.
    bool appReady() const { return app_->ready.load(); }
    bool checkDone() const { return app_->done.load(); }

private:
    // Shared with the worker, so a late answer never touches a destroyed component.
    struct App {
        std::atomic<bool> ready{false};
        std::atomic<bool> done{false};
    };
    std::shared_ptr<App> app_ = std::make_shared<App>();
};
