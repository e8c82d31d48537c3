#pragma once
#include "platform/Component.h"
#include "platform/Graphics.h"
#include "platform/Object.h"
#include "platform/UI.h"

// Keeps a screen marker over a point of the 3D car.
class CanvasGarage_3D : public platform::Component {
public:
    platform::Ref<platform::Camera> camera;
    platform::Ref<platform::GameObject> target;

    void Start() override;
    void Update() override;

private:
    platform::Ref<platform::RectTransform> rect_;
    platform::Ref<platform::Image> image_;
};
