#include "scenery/ImageLookAt.h"

#include "city/Gameplay_Handler.h"
#include "missions/StuntsMissionManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

using namespace platform;

ImageLookAt* ImageLookAt::instance = nullptr;

void ImageLookAt::Start() {
    instance = this;
}

void ImageLookAt::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ImageLookAt::Update() {
    if (GameObject* car = player.get()) {
        if (Engine::Get().framesDrawn())
            transform().SetRotation(math::LookRotation(car->transform().forward()));
        return;
    }
    // The sessions place the car a few frames after the scene starts, and a scene without a session (the
    // menu) has no car to follow at all.
    GameObject* car = nullptr;
    if (StuntsMissionManager::instance)
        car = StuntsMissionManager::instance->currentPlayer.get();
    else if (Gameplay_Handler::instance)
        car = Gameplay_Handler::instance->currentPlayer.get();
    else
        return;
    if (!car) {
        if (!reported_) Log::Info("ImageLookAt: the session has no player car yet; the sign waits");
        reported_ = true;
        return;
    }
    player = car;
}
