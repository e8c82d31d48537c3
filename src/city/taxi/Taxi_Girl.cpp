/*
 * Brings the passenger to the held car and starts the drive once she touches it. GetInCar, called
 * from ParkingPoint::PickUp, sends her walking; OnTriggerEnter then frees the car, restores the
 * controls and swaps the pick-up point for the drop-off.
 */
#include "city/taxi/Taxi_Girl.h"

#include "city/Gameplay_Handler.h"
#include "city/taxi/TaxiMission_Handler.h"
#include "city/traffic/NavigationAgent.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

void Taxi_Girl::GetInCar() {
    Gameplay_Handler* h = Gameplay_Handler::instance;
    if (!h || !h->currentPlayer) return;
    Destination = h->currentPlayer;
    if (animator) animator->SetBool("CanWalk", true);
    // Where the car stands now; the car is held still while she walks.
    if (agent) agent->SetDestination(Destination->transform().position());
    // Set only once a player car is known, so a call that returned early leaves her unable to
    // board.
    walking_ = true;
}

void Taxi_Girl::OnTriggerEnter(Collider& other) {
    Gameplay_Handler* h = Gameplay_Handler::instance;
    if (!h || !walking_ || boarded_ || !other.CompareTag("Player")) return;
    // Set before the rest, so a second collider of the same car is turned away by the check above.
    boarded_ = true;
    if (h->MobileControls) h->MobileControls->SetActive(true);
    if (h->currentPlayer)
        if (auto* body = h->currentPlayer->GetComponent<Rigidbody>()) body->SetKinematic(false);
    TaxiMission_Handler* job = TaxiMission_Handler::instance;
    if (job && job->DropoutPoint) job->DropoutPoint->SetActive(true);
    if (job && job->PickupPoint) job->PickupPoint->SetActive(false);
    if (animator) animator->SetBool("CanWalk", false);
    // She rides in the car from here.
    gameObject()->SetActive(false);
}
