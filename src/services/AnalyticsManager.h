#pragma once
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

class FirebaseAnalytics;

// The game's single entry point for analytics: turns a short word into an event name and logs it.
class AnalyticsManager : public platform::Component {
public:
    static AnalyticsManager* instance;
    platform::Ref<FirebaseAnalytics> firebaseAnalytics;

    void GamePlay(const std::string& val);                                // "Andoid_GamePlay_" + val
    void MainMenu(const std::string& val);                                // "Android_MainMenu_" + val
    void Garage(const std::string& val);                                  // "Android_Garage_" + val
    void Levels(const std::string& name, int32_t Level);                  // "Andoid_" + name + "_" + Level
    void ADS(const std::string& val);                                     // "ADS_" + val
    void SendCustomMessage(const std::string& name);                      // name unchanged
    void test(const std::string& name);                                   // name + "1"
    void FCAnalyticsEvent(const std::string& name, int32_t levelNumber);  // engine's own service

    void Start() override;
    void OnDestroy() override;
};
