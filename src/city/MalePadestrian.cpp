/*
 * When the player's car enters fast enough, moves the shared street sound to this pedestrian and
 * asks the city for a male shout.
 */
#include "city/MalePadestrian.h"

#include "city/DashboardReading.h"
#include "city/Gameplay_Handler.h"

using namespace platform;

void MalePadestrian::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    speed = DashboardReading::PlayerSpeed();
    Gameplay_Handler* city = Gameplay_Handler::instance;
    if (speed < kShoutKmh || !city) return;
    if (city->StreetFx) city->StreetFx->transform().SetPosition(transform().position());
    city->PlayMaleSound();
}
