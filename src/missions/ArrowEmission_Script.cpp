/*
 * Switches on the arrow material's emission and varies its brightness along a sine wave.
 */
#include "missions/ArrowEmission_Script.h"

#include <cmath>

#include "platform/Engine.h"

using namespace platform;

void ArrowEmission_Script::StartEmission() {
    if (!ArrowMat) return;
    ArrowMat->EnableKeyword("_EMISSION");
    ArrowMat->SetColor("_EmissionColor", glow);
}

void ArrowEmission_Script::Update() {
    if (!ArrowMat || !ArrowMat->IsKeywordEnabled("_EMISSION")) return;
    // Real time: the arrow keeps pulsing on the pause screen.
    const float k = 0.55f + 0.45f * std::sin(static_cast<float>(Time::realtimeSinceStartup()) * 5.0f);
    ArrowMat->SetColor("_EmissionColor", Color(glow.r * k, glow.g * k, glow.b * k, 1));
}
