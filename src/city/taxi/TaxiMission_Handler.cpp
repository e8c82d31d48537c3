/*
 * Keeps instance pointing at the job enabled last; a destroyed job clears it only if it still
 * holds it.
 */
#include "city/taxi/TaxiMission_Handler.h"

TaxiMission_Handler* TaxiMission_Handler::instance = nullptr;

void TaxiMission_Handler::OnEnable() {
    instance = this;
}

void TaxiMission_Handler::OnDestroy() {
    if (instance == this) instance = nullptr;
}
