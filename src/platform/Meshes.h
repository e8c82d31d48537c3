#pragma once
#include "platform/Graphics.h"
#include "platform/Math.h"

// Mesh builders in code: every shape the game draws is made here, so headless tests and the window
// see the same geometry. All meshes are centred on their local origin unless said otherwise, have
// outward normals, triangles wound so that (b - a) x (c - a) points along the normal, and bounds
// already computed.
namespace platform::meshes {

// Axis-aligned box with per-face normals; each face maps the whole texture.
MeshPtr Box(const Vec3& size = {1, 1, 1});

// A ramp: base on y = 0 spanning size.x by size.z, rising along +Z from 0 at the back (z = -size.z/2)
// to size.y at the front (z = +size.z/2).
MeshPtr Wedge(const Vec3& size);

// Upright cylinder along Y, centred, with caps.
MeshPtr Cylinder(float radius, float height, int segments = 24);

// Flat plane on y = 0 facing +Y, width along X, depth along Z; uvRepeat tiles the texture.
MeshPtr Plane(float width, float depth, int subdivisions = 1, Vec2 uvRepeat = {1, 1});

// Ring in the XY plane (a gate the car drives through along Z).
MeshPtr Torus(float majorRadius, float minorRadius, int majorSegments = 32, int minorSegments = 12);

MeshPtr Sphere(float radius, int segments = 16, int rings = 12);

// A box whose top face is smaller than its base and may be shifted along Z (cabins, tapered hulls).
// Base on y = 0.
MeshPtr TaperedBox(const Vec2& baseXZ, const Vec2& topXZ, float height, float topOffsetZ = 0);

// Proportions of a car body; lengths in metres, +Z is the front.
struct CarBodyShape {
    float length = 4.2f;
    float width = 1.8f;
    float bodyHeight = 0.6f;  // bonnet line above the floor
    float groundClearance = 0.25f;
    float cabinLength = 2.0f;
    float cabinHeight = 0.55f;
    float cabinOffsetZ = -0.25f;  // cabin centre behind the body centre
    float noseTaper = 0.15f;      // how much the top of the hull narrows towards the ends
};
// A car body built from parts: tapered hull, cabin, bumpers. Floor at groundClearance, origin at
// ground level under the body centre. Wheels are separate objects.
MeshPtr CarBody(const CarBodyShape& shape = {});

// Tyre: a cylinder along X (the axle), with a rounded tread band. Centred on the axle.
MeshPtr Wheel(float radius, float width, int segments = 24);
// Rim: a disc with spokes, along X, slightly narrower than the tyre it sits in.
MeshPtr Rim(float radius, float width, int spokes = 5, int segments = 24);
// Rear wing on two struts, base on y = 0.
MeshPtr Spoiler(float width, float height, float chord);
// Bonnet air scoop: a low wedge open at the front, base on y = 0.
MeshPtr Scoop(float width, float height, float length);

// Appends part, moved by transform, to into (normals follow the transform). Updates bounds and version.
void Append(Mesh& into, const Mesh& part, const Mat4& transform = Mat4(1.0f));

}  // namespace platform::meshes
