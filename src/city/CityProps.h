#pragma once
#include "city/CityData.h"
#include "platform/GameObject.h"

// The street furniture of the content file: bins, bus stops and benches that break and come back,
// mirrors that shatter, and hydrants, fences and signs that the car knocks over.
class CityProps {
public:
    static void Build(platform::GameObject* root, const CityData& city);
    // The volumes where the car has left the city.
    static void BuildRestartZones(platform::GameObject* root, const CityData& city);
    // A heap of pieces that tumble and clear themselves away: what a broken prop leaves.
    static platform::Template Debris(const std::string& material, const platform::Vec3& pieceSize,
                                     int pieces);

private:
    static platform::GameObject* Bin(platform::GameObject* parent, const CityProp& p);
    static platform::GameObject* BusStop(platform::GameObject* parent, const CityProp& p);
    static platform::GameObject* Bench(platform::GameObject* parent, const CityProp& p);
    static platform::GameObject* Mirror(platform::GameObject* parent, const CityProp& p);
    static platform::GameObject* Gate(platform::GameObject* parent, const CityProp& p);
    static platform::GameObject* Knockable(platform::GameObject* parent, const CityProp& p);
};
