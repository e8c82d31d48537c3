#pragma once
#include "platform/AudioClip.h"
#include "platform/Graphics.h"

// Pictures and sounds of the scenery, made in code: the billboards' adverts for the game's own cars
// and modes, water and lava that tile, and the zone sounds.
class SceneryArt {
public:
    // The adverts, one a picture: the cars of the garage, then the stunt, mega-ramp, parking and city
    // modes. The index wraps.
    static constexpr int kAdvertCount = 12;
    static platform::TexturePtr Advert(int index);
    // The sign that turns with the car.
    static platform::TexturePtr SignBoard();
    static platform::TexturePtr Water();
    static platform::TexturePtr Lava();
    static platform::AudioClipPtr CrowdSound();
    static platform::AudioClipPtr WorksSound();
};
