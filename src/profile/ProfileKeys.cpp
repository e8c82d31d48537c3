/*
 * Describes the profile's entries as data: All lists the fixed keys and Families the prefixes that
 * are completed with a suffix, such as a level number. Each record pairs a key with the kind of
 * value stored under it, set by the small helpers below. Both tables are built once, on first
 * call, and returned by const reference, so callers share one copy. A kind here has to match the
 * PlayerPrefs call used for that key elsewhere.
 */
#include "profile/ProfileKeys.h"

namespace {

ProfileKeyInfo Int(const char* key) {
    return {key, ProfileKind::Int};
}
ProfileKeyInfo Float(const char* key) {
    return {key, ProfileKind::Float};
}
ProfileKeyInfo Text(const char* key) {
    return {key, ProfileKind::Text};
}
// For entries whose presence is the information. ParkingStars is one: LevelKeys writes 1 and later
// asks only whether the key exists.
ProfileKeyInfo Exists(const char* key) {
    ProfileKeyInfo info{key, ProfileKind::Int};
    info.existenceOnly = true;
    return info;
}

}  // namespace

const std::vector<ProfileKeyInfo>& ProfileKeys::All() {
    // The lambda runs once, so that ownedCars can be given its extra fields before it is copied
    // into the list.
    static const std::vector<ProfileKeyInfo> keys = [] {
        ProfileKeyInfo ownedCars = Int(TotalUnlockedCars);
        ownedCars.createdOnFirstUse = true;
        ownedCars.createdWith = 1;  // the first car is owned from the start
        return std::vector<ProfileKeyInfo>{
            Int(TotalCash),
            Int(TotalDiamond),
            Int(PlayerVehicleID),
            Int(CurrentVehicleID),
            ownedCars,
            Int(RimColorIndex),
            Int(stunts),
            Int(megastunts),
            Int(CurrentSelectedStuntEvent),
            Int(CurrentSelectedMegaStuntEvent),
            Int(CurrentSelectedParkingEvent),
            Int(PoliceChaseGameplay),
            Int(TotalUnlockedEvents_Stunts),
            Int(TotalUnlockedMegaEvents_Stunts),
            Int(TotalUnlockedEvents_Parking),
            Int(TaxiMissionCompleted),
            Int(policy),
            Int(StartPanel),
            Int(Charc),
            Text(name),
            Text(age),
            Int(DemoInfo),
            Exists(GameRated),
            Int(RatingCounter),
            Exists(VolumeSet),
            Float(GeneralVol),
            Float(MusicVol),
            Float(DrivingVol),
            Float(SfxVol),
            Int(CurrentQuality),
            Int(CurrentAliacing),
            Int(CurrentShadows),
            Int(Arrows),
            Int(Steering),
            Int(Tilt),
            Int(HideGhost),
            Text(NextReward_Datetime),
            Text(Reward_Claim_Datetime),
            Int(Next_Reward_Index),
        };
    }();
    return keys;
}

const std::vector<ProfileKeyInfo>& ProfileKeys::Families() {
    // Stars are integers while the StuntsLevel and MegaStuntsLevel entries are text, because
    // LevelKeys stores finish times as strings.
    static const std::vector<ProfileKeyInfo> families = {
        Int(StarsLevel),      Text(StuntsLevel), Int(MegaStarsLevel), Text(MegaStuntsLevel),
        Exists(ParkingStars), Text(KeyBinding_), Int(TaxiMission_)};
    return families;
}
