#pragma once

class Manu_Handler;

namespace scenes {

// Fills the menu's garage screens: the showroom stand with every car of the catalogue, the car list and
// panel, the car information, inspect and unlock screens, the customisation shop and the upgrades, and
// the garage camera. Call after the menu has built its garage screen roots and cameras.
void BuildGarageContents(Manu_Handler* menu);

}  // namespace scenes
