#pragma once
#include "platform/Graphics.h"
#include "platform/Math.h"

// Small pieces for the scenery's meshes, built in code.
namespace mesh_kit {
// A flat quad with corners bottom-left, bottom-right, top-right, top-left as seen from the side its
// normal points to, mapped u0..u1 left to right and v0..v1 bottom to top. Wound to face its normal.
void Quad(platform::Mesh& m, const platform::Vec3& bl, const platform::Vec3& br, const platform::Vec3& tr,
          const platform::Vec3& tl, const platform::Vec3& normal, platform::Vec2 uv0 = {0, 0},
          platform::Vec2 uv1 = {1, 1});
// An upright quad facing `normal` (horizontal), centred at `centre`, its picture the right way round
// for a viewer in front of it.
void Face(platform::Mesh& m, const platform::Vec3& centre, const platform::Vec3& normal, float halfWidth,
          float halfHeight, platform::Vec2 uv0 = {0, 0}, platform::Vec2 uv1 = {1, 1});
// A box of the given size centred at `at`, appended to m.
void Box(platform::Mesh& m, const platform::Vec3& size, const platform::Vec3& at,
         const platform::Quat& rotation = platform::Quat(1, 0, 0, 0));
// Finishes a mesh made of pieces: bounds and version.
platform::MeshPtr Done(platform::MeshPtr m);
}  // namespace mesh_kit
