/*
 * Measures the straight line from the player's car to the drop-off each frame and writes it to
 * both texts in whole metres, fraction dropped, so 12.9 reads 12.
 */
#include "city/taxi/DropoutCheckPoint.h"

#include "city/Gameplay_Handler.h"

using namespace platform;

void DropoutCheckPoint::Update() {
    Gameplay_Handler* h = Gameplay_Handler::instance;
    if (!h) return;
    // Picked up once the controller has a car, and then kept.
    if (!player) player = h->currentPlayer;
    if (!player || !DestinationTrigger) return;
    distanceValue =
        math::Distance(DestinationTrigger->transform().position(), player->transform().position());
    const std::string metres = std::to_string(static_cast<int>(distanceValue));
    if (distance) distance->text = "Distance = " + metres + "M";
    if (h->TaxiCheckPointDestination) h->TaxiCheckPointDestination->text = "Distance: " + metres + "M";
}
