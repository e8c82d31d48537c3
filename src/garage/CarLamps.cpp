#include "garage/CarLamps.h"

using namespace platform;

void CarLamps::SetLit(bool lit) {
    lit_ = lit;
    // Unlit lamps keep a faint glow so the lenses read as glass, not paint.
    if (headLamps)
        headLamps->SetColor("_EmissionColor",
                            lit ? Color(1.6f, 1.5f, 1.2f, 1) : Color(0.15f, 0.15f, 0.14f, 1));
    if (tailLamps)
        tailLamps->SetColor("_EmissionColor",
                            lit ? Color(1.4f, 0.1f, 0.05f, 1) : Color(0.18f, 0.01f, 0.01f, 1));
}
