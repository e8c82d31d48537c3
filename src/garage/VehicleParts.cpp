/*
 * Points each garage marker at its part whenever the car is switched on, and hides the markers
 * whose part is absent.
 */
#include "garage/VehicleParts.h"

#include "garage/CanvasGarage_3D.h"
#include "garage/GarageMenu_Handler.h"

using namespace platform;

void VehicleParts::OnEnable() {
    const struct {
        Ref<CanvasGarage_3D>& marker;
        Ref<GameObject>& part;
    } pairs[] = {
        {leftDoorButton, leftDoor}, {rightDoorButton, rightDoor}, {hoodButton, hood}, {trunkButton, trunk}};
    // Without a garage menu the targets stay as they were.
    if (GarageMenu_Handler::instance)
        for (auto& p : pairs)
            if (p.marker) p.marker->target = p.part;
    for (auto& p : pairs)
        if (p.marker && !p.part) p.marker->gameObject()->SetActive(false);
}
