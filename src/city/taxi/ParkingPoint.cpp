/*
 * Runs the gauge of the pick-up bay: entering empties it, each stay step adds to it, and leaving
 * empties and hides it. When it is full, PickUp closes the bay, holds the car still and calls the
 * passenger over with Taxi_Girl::GetInCar.
 */
#include "city/taxi/ParkingPoint.h"

#include "city/Gameplay_Handler.h"
#include "city/taxi/TaxiMission_Handler.h"
#include "city/taxi/Taxi_Girl.h"
#include "platform/GameObject.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

void ParkingPoint::OnTriggerEnter(Collider& other) {
    Gameplay_Handler* h = Gameplay_Handler::instance;
    if (!h || !other.CompareTag("Player")) return;
    if (h->ParkingImage) {
        h->ParkingImage->gameObject()->SetActive(true);
        h->ParkingImage->SetFillAmount(0);
    }
    if (h->ParkingAudio) h->ParkingAudio->Play();
}

void ParkingPoint::OnTriggerStay(Collider& other) {
    Gameplay_Handler* h = Gameplay_Handler::instance;
    if (!h || !h->ParkingImage || !other.CompareTag("Player")) return;
    h->ParkingImage->gameObject()->SetActive(true);
    // From empty, 142 steps of 0.007 give 0.994, so the gauge fills on about the 143rd step.
    h->ParkingImage->SetFillAmount(h->ParkingImage->fillAmount + kFillPerStep);
    if (h->ParkingImage->fillAmount >= 1.0f) PickUp();
}

void ParkingPoint::OnTriggerExit(Collider& other) {
    Gameplay_Handler* h = Gameplay_Handler::instance;
    if (!h || !other.CompareTag("Player")) return;
    if (h->ParkingImage) {
        h->ParkingImage->SetFillAmount(0);
        h->ParkingImage->gameObject()->SetActive(false);
    }
    if (h->ParkingAudio) h->ParkingAudio->Stop();
}

void ParkingPoint::PickUp() {
    Gameplay_Handler* h = Gameplay_Handler::instance;
    // OnTriggerStay has already checked the handler and the image, so neither is tested again.
    h->ParkingImage->gameObject()->SetActive(false);
    if (h->ParkingAudio) h->ParkingAudio->Stop();
    // With the gauge full, another stay step would call PickUp again; switching the box off
    // prevents that.
    if (auto* box = gameObject()->GetComponent<BoxCollider>()) box->SetEnabled(false);
    TaxiMission_Handler* job = TaxiMission_Handler::instance;
    if (job && job->PickupPoint)
        job->PickupPoint->SetActive(false);
    else
        gameObject()->SetActive(false);
    // This hold and the hidden controls are undone in Taxi_Girl::OnTriggerEnter, not in this
    // class.
    if (h->currentPlayer)
        if (auto* body = h->currentPlayer->GetComponent<Rigidbody>()) body->SetKinematic(true);
    if (h->MobileControls) h->MobileControls->SetActive(false);
    if (job && job->taxi_girl) job->taxi_girl->GetInCar();
}
