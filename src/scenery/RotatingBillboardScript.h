#pragma once
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Graphics.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "scenery/OperationDirection.h"

// A billboard of upright triangular slats. Every WaitBeforeTurnTime seconds the slats turn one face
// (120 degrees), one after another in the chosen order, to show the next of three pictures.
class RotatingBillboardScript : public platform::Component {
public:
    ::OperationDirection OperationDirection = ::OperationDirection::AllAtOnce;
    float Turnspeed = 70;  // degrees per second
    float WaitBeforeTurnTime = 5;
    float WaitTimeBetweenParts = 0.1f;
    platform::TexturePtr Advertisement1, Advertisement2, Advertisement3;
    std::vector<platform::Ref<platform::GameObject>> AdvertisementParts;  // left to right

    std::vector<float> turned;
    std::vector<bool> turn;
    int32_t partIndex = 0;
    // The pictures last put on each face, so an unchanged one is not set again.
    platform::TexturePtr advertisement1, advertisement2, advertisement3;

    void StartTurn();
    platform::Routine TurnToNextAdvertisement();

    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    platform::Routine Sequence();
    platform::WaitSeconds AfterMarking(double seconds);
    platform::RoutineHandle waiting_;
    bool turning_ = false;  // some slat is marked to turn
    void MarkInsideOut(int n);
    void TurnSlats(float degrees);
    void ApplyPictures();
    void ApplyPicture(const platform::TexturePtr& picture, platform::TexturePtr& applied, size_t slot);
};
