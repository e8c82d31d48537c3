#pragma once
#include <string>

#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Math.h"

// Small shared pieces of the city's look: materials by name, boxes whose texture tiles by the metre,
// and objects that draw one merged mesh (the city draws its static parts in few, large meshes).
namespace city_geometry {

// One shared material per name ("asphalt", "road", "sidewalk", "grass", "concrete", "window", ...), or
// a building colour given as "#rrggbb".
platform::MaterialPtr Paint(const std::string& name);
// A box whose faces repeat the texture every `tile` metres.
platform::MeshPtr TiledBox(const platform::Vec3& size, float tile);
// An object drawing `mesh` with `material` (no collider).
platform::GameObject* Drawn(platform::GameObject* parent, const std::string& name, platform::MeshPtr mesh,
                            platform::MaterialPtr material, bool castShadows = true);
// A solid box at a world pose (centre), invisible: the collider the merged meshes lack.
platform::GameObject* Solid(platform::GameObject* parent, const std::string& name,
                            const platform::Vec3& centre, const platform::Vec3& size,
                            const platform::Quat& rotation = platform::Quat(1, 0, 0, 0));
// A ramp drawn as a wedge, solid as one tilted box; base centre at `position`, rising along its heading.
platform::GameObject* Ramp(platform::GameObject* parent, const std::string& name,
                           const platform::Vec3& position, float heading, const platform::Vec3& size,
                           const std::string& material);
// A trigger box volume.
platform::GameObject* Volume(platform::GameObject* parent, const std::string& name,
                             const platform::Vec3& centre, const platform::Vec3& size,
                             const std::string& tag = "Untagged");
platform::Mat4 Pose(const platform::Vec3& position, float headingDegrees = 0);

}  // namespace city_geometry
