#pragma once
#include <cstdint>
#include <string>

#include "platform/Component.h"

class VehicleData;

// The shop's pending choices and prices, and the commits that charge for them and save the current car.
class Data_Handler : public platform::Component {
public:
    static Data_Handler* instance;

    std::int32_t RimIndex = 0;
    std::int32_t RimPaintIndex = 0;
    std::int32_t TireWidthIndex = 0;  // also read by TireWidth
    std::int32_t VinylsIndex = 0;
    std::int32_t TiresIndex = 0;
    std::int32_t SpoilersIndex = 0;
    std::int32_t SkoopersIndex = 0;
    std::string Color_Value;  // colour name; empty: none chosen

    std::int32_t WheelsPrice = 0;
    std::int32_t WheelsWidthPrice = 0;
    std::int32_t SpoilerPrice = 0;
    std::int32_t SkooperPrice = 0;
    std::int32_t PaintPrice = 0;
    std::int32_t TiresPrice = 0;
    std::int32_t VinylsPrice = 0;

    // Pending choices start from what the shown car owns, so a partial purchase never writes another
    // car's clicks or item 0 over something bought earlier.
    void SeedFrom(const VehicleData& record);

    void SaveColorData();
    void SaveVinylsData();
    void SaveWheelsData();
    void SaveTiresData();
    void SaveSpoilersData();
    void SaveSkoopersData();
    void RemoveSpoilers();
    void RemoveSkoopers();
    void RewardedPaint();
    void RewardedVinyl();
    void RewardedRims();
    void RewardedTyres();

    void WatchVideoForBodyPaint();
    void WatchVideoForVinyl();
    void WatchVideoForRim();
    void WatchVideoForTyre();
    void VideoAdNotAvailable();

    void OnEnable() override;
    void OnDestroy() override;

private:
    enum class Item { Paint, Vinyl, Wheels, Tires, Spoiler, Skooper };
    // What one item of the shop charges, writes on the record and shows afterwards.
    struct Row;
    static const Row& RowFor(Item item);
    // Charges price (nothing for a video grant), writes the row's fields and saves; all or nothing.
    bool Commit(Item item, bool paid);
    void WatchVideo(void (Data_Handler::*grant)());
};
