/*
 * Rewrites the label on its own object every frame with the current quality level, so changes made
 * elsewhere show up; without a label it does nothing.
 */
#include "shell/QualityDetector.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Quality.h"

using namespace platform;

void QualityDetector::Start() {
    QualityLevel = gameObject()->GetComponent<Text>();
}

void QualityDetector::Update() {
    if (Text* t = QualityLevel.get())
        t->text = "Quality Level: " + std::to_string(QualitySettings::GetQualityLevel());
}
