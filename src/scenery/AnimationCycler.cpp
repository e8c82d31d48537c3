/*
 * Moves the billboard on its own object to the next turning order after a completed turn and keeps
 * the label in step. Start has to run first, as it looks up the billboard; without one, nothing
 * advances, and without a label only the text is skipped.
 */
#include "scenery/AnimationCycler.h"

#include "platform/GameObject.h"
#include "scenery/RotatingBillboardScript.h"

using namespace platform;

std::string AnimationCycler::GetDescription(int direction) {
    switch (direction) {
        case 0:
            return "All at once";
        case 1:
            return "Left to right";
        case 2:
            return "Right to left";
        case 3:
            return "Inside out";
        case 4:
            return "Outside in";
        default:
            return "Unknown";
    }
}

void AnimationCycler::Start() {
    rotatingBillboardScript = gameObject()->GetComponent<RotatingBillboardScript>();
    RefreshLabel();
}

void AnimationCycler::AnimationEnded() {
    RotatingBillboardScript* board = rotatingBillboardScript.get();
    if (!board) return;
    int next = static_cast<int>(board->OperationDirection) + 1;
    // OutsideIn must stay the highest order: one step past it goes back to 0.
    if (next < 0 || next > static_cast<int>(OperationDirection::OutsideIn)) next = 0;
    board->OperationDirection = static_cast<OperationDirection>(next);
    RefreshLabel();
}

void AnimationCycler::RefreshLabel() {
    Text* label = OperationDirectionLabel.get();
    RotatingBillboardScript* board = rotatingBillboardScript.get();
    if (label && board) label->text = GetDescription(static_cast<int>(board->OperationDirection));
}
