/*
 * Turns short words from the game into event names by adding a fixed prefix or a number, then
 * passes them to an analytics service. FCAnalyticsEvent goes to EngineAnalytics, the other events
 * to AnalyticsSdk. Callers use the instance pointer, which is null until Start has run.
 */
#include "services/AnalyticsManager.h"

#include "sdk/analytics/AnalyticsSdk.h"

using sdk::analytics::AnalyticsSdk;
using sdk::analytics::EngineAnalytics;

AnalyticsManager* AnalyticsManager::instance = nullptr;

void AnalyticsManager::Start() {
    instance = this;
}

void AnalyticsManager::OnDestroy() {
    // If a newer component has already taken the pointer, it is left alone.
    if (instance == this) instance = nullptr;
}

void AnalyticsManager::GamePlay(const std::string& val) {
    AnalyticsSdk::LogEvent("Andoid_GamePlay_" + val);
}
void AnalyticsManager::MainMenu(const std::string& val) {
    AnalyticsSdk::LogEvent("Android_MainMenu_" + val);
}
void AnalyticsManager::Garage(const std::string& val) {
    AnalyticsSdk::LogEvent("Android_Garage_" + val);
}
void AnalyticsManager::Levels(const std::string& name, int32_t Level) {
    // Name "Win" with Level 7 gives "Andoid_Win_7".
    AnalyticsSdk::LogEvent("Andoid_" + name + "_" + std::to_string(Level));
}
void AnalyticsManager::ADS(const std::string& val) {
    AnalyticsSdk::LogEvent("ADS_" + val);
}
void AnalyticsManager::SendCustomMessage(const std::string& name) {
    AnalyticsSdk::LogEvent(name);
}
void AnalyticsManager::test(const std::string& name) {
    AnalyticsSdk::LogEvent(name + "1");
}
void AnalyticsManager::FCAnalyticsEvent(const std::string& name, int32_t levelNumber) {
    EngineAnalytics::CustomData(name + std::to_string(levelNumber));
}
