/*
 * Lowers the graphics quality in steps when enabled; the loop must end on 0, since the last level
 * set is the one that stays.
 */
#include "shell/Lowest_Quality_At_Start.h"

#include "platform/Quality.h"

using namespace platform;

void Lowest_Quality_At_Start::SetUpLevelsOfDetail() {
    for (int level : {2, 1, 0}) {
        QualitySettings::SetQualityLevel(level, true);
        QualitySettings::SetMaximumLODLevel(2 - level);
    }
}

void Lowest_Quality_At_Start::OnEnable() {
    SetUpLevelsOfDetail();
}
