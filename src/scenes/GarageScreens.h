#pragma once

class Manu_Handler;
struct GaragePanels;

namespace scenes {

// Fills the menu's garage screens: the showroom stand with every car of the catalogue, the car list and
// panel, the car information, inspect and unlock screens, the customisation shop and the upgrades, and
// the garage camera. Call after the menu has built the garage's screen roots and cameras (panels); the
// garage keeps them and opens and closes with the menu's garage events.
void BuildGarageContents(Manu_Handler* menu, const GaragePanels& panels);

}  // namespace scenes
