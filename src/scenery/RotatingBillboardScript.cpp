#include "scenery/RotatingBillboardScript.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "scenery/AnimationEndedReceiver.h"

using namespace platform;

void RotatingBillboardScript::Start() {
    if (AdvertisementParts.empty()) return;  // nothing to turn, for good
    turned.assign(AdvertisementParts.size(), 0.0f);
    turn.assign(AdvertisementParts.size(), false);
    waiting_ = StartRoutine(TurnToNextAdvertisement());
}

void RotatingBillboardScript::OnEnable() {
    // Hiding the object stops its wait; showing it again picks the cycle up where no slat is turning.
    if (turn.empty() || std::find(turn.begin(), turn.end(), true) != turn.end()) return;
    StopRoutine(waiting_);
    waiting_ = StartRoutine(TurnToNextAdvertisement());
}

Routine RotatingBillboardScript::TurnToNextAdvertisement() {
    co_await WaitSeconds{WaitBeforeTurnTime};
    turned.assign(AdvertisementParts.size(), 0.0f);
    StartTurn();
}

void RotatingBillboardScript::StartTurn() {
    if (turn.empty()) return;
    if (OperationDirection == ::OperationDirection::AllAtOnce) {
        std::fill(turn.begin(), turn.end(), true);
        turning_ = true;
        return;
    }
    StartRoutine(Sequence());
}

void RotatingBillboardScript::MarkInsideOut(int n) {
    const double h = n / 2.0, e = n % 2 == 0 ? 0.5 : 0.0;
    const int right = static_cast<int>(std::trunc(h + e + partIndex));
    const int left = static_cast<int>(std::trunc(h - e - partIndex));  // towards zero: -0.5 gives 0
    if (right < n) turn[size_t(right)] = true;
    if (left >= 0) turn[size_t(left)] = true;
}

WaitSeconds RotatingBillboardScript::AfterMarking(double seconds) {
    turning_ = true;  // the slats just marked turn in the next frames' Updates
    return WaitSeconds{seconds};
}

Routine RotatingBillboardScript::Sequence() {
    const int n = static_cast<int>(turn.size());
    const double wait = WaitTimeBetweenParts;
    switch (OperationDirection) {
        case ::OperationDirection::LeftToRight:
            for (partIndex = 0; partIndex < n; ++partIndex) {
                turn[size_t(partIndex)] = true;
                co_await AfterMarking(wait);
            }
            break;
        case ::OperationDirection::RightToLeft:
            for (partIndex = n - 1; partIndex >= 0; --partIndex) {
                turn[size_t(partIndex)] = true;
                co_await AfterMarking(wait);
            }
            break;
        case ::OperationDirection::InsideOut:
            for (partIndex = 0; n / 2 >= partIndex; ++partIndex) {
                MarkInsideOut(n);
                co_await AfterMarking(wait);
            }
            break;
        case ::OperationDirection::OutsideIn:
            for (partIndex = 0; n / 2 >= partIndex; ++partIndex) {
                turn[size_t(n - 1 - partIndex)] = true;
                turn[size_t(partIndex)] = true;
                co_await AfterMarking(wait);
            }
            break;
        default:
            break;
    }
}

void RotatingBillboardScript::Update() {
    if (turn.empty()) return;
    // Between turns no slat moves; a new picture still shows on the next frame.
    if (turning_) TurnSlats(Turnspeed * static_cast<float>(Time::deltaTime()));
    ApplyPictures();
}

void RotatingBillboardScript::TurnSlats(float d) {
    // Unseen (no frame is drawn), a slat waits on its face and goes straight to the next one when its
    // turn is over: the turn's timing, the snap and the pictures stay as they are.
    const bool drawn = Engine::Get().framesDrawn();
    bool finished = false;
    for (size_t i = 0; i < turn.size(); ++i) {
        if (!turn[i]) continue;
        GameObject* slat = AdvertisementParts[i].get();
        if (slat && drawn) slat->transform().Rotate(Vec3(0, d, 0));
        turned[i] += d;
        if (turned[i] <= 120) continue;
        if (slat) {
            // Snap to the face: the last step overshoots a little. The small margin keeps a face that
            // reads back a hair under its angle from falling to the one before.
            Vec3 e = slat->transform().localEulerAngles();
            if (!drawn) e.y += turned[i];
            e.y = std::trunc((e.y + 1e-3f) / 120.0f) * 120.0f;
            slat->transform().SetLocalEulerAngles(e);
        }
        turn[i] = false;
        finished = true;
    }
    if (!finished || std::find(turn.begin(), turn.end(), true) != turn.end()) return;
    turning_ = false;
    for (auto* receiver : gameObject()->GetComponents<AnimationEndedReceiver>()) receiver->AnimationEnded();
    waiting_ = StartRoutine(TurnToNextAdvertisement());
}

void RotatingBillboardScript::ApplyPictures() {
    if (Advertisement1 == advertisement1 && Advertisement2 == advertisement2 &&
        Advertisement3 == advertisement3)
        return;  // as last put on, the usual case
    ApplyPicture(Advertisement2, advertisement2, 0);
    ApplyPicture(Advertisement1, advertisement1, 1);
    ApplyPicture(Advertisement3, advertisement3, 2);
}

void RotatingBillboardScript::ApplyPicture(const TexturePtr& picture, TexturePtr& applied, size_t slot) {
    if (AdvertisementParts.empty() || !picture || picture == applied) return;
    for (const Ref<GameObject>& part : AdvertisementParts) {
        GameObject* slat = part.get();
        auto* r = slat ? slat->GetComponent<MeshRenderer>() : nullptr;
        if (!r || r->materials.size() <= slot || !r->materials[slot]) continue;
        r->materials[slot]->SetMainTexture(picture);
    }
    applied = picture;
}
