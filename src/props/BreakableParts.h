#pragma once
#include <initializer_list>

#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/physics/Collider.h"

// Shared steps of the street furniture that swaps itself for a broken copy when the car hits it.
namespace breakable_parts {

enum class Shape { Mesh, Box, Sphere, Capsule };

// The first collider on the object of the kinds given, in that order; nullptr with none of them.
platform::Collider* FirstCollider(platform::GameObject* go, std::initializer_list<Shape> order);
// Whether a solid collision came from the player's car.
bool HitByPlayer(const platform::Collision& collision);
// A fresh broken copy at the spawn point (the object itself when no point is set).
void SpawnBroken(const platform::Template& broken, platform::GameObject* pos, platform::Transform& fallback);

}  // namespace breakable_parts
