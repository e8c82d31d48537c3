/*
 * Switches the CityBlock object on when a collider tagged Player enters the trigger and off when
 * one leaves; a null CityBlock is skipped.
 */
#include "scenery/City_Optimisation.h"

#include "platform/GameObject.h"
#include "platform/physics/Collider.h"

using namespace platform;

void City_Optimisation::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (GameObject* block = CityBlock.get()) block->SetActive(true);
}

void City_Optimisation::OnTriggerExit(Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (GameObject* block = CityBlock.get()) block->SetActive(false);
}
