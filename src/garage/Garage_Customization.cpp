#include "garage/Garage_Customization.h"

Garage_Customization* Garage_Customization::instance = nullptr;

void Garage_Customization::OnEnable() {
    instance = this;
}

void Garage_Customization::OnDestroy() {
    if (instance == this) instance = nullptr;
}
