/*
 * Publishes the enabled component through instance and withdraws it on destruction.
 */
#include "garage/GarageResources.h"

GarageResources* GarageResources::instance = nullptr;

void GarageResources::OnEnable() {
    instance = this;
}

void GarageResources::OnDestroy() {
    if (instance == this) instance = nullptr;
}
