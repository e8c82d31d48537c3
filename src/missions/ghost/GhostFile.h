#pragma once
#include <cstddef>
#include <string>

#include "missions/ghost/GhostRecord.h"

// The ghost file: a small versioned binary record of one run, little-endian throughout.
//   "RRGH", version u16, mode u8, 0 u8, course u16, car u16, step in microseconds u32,
//   steps u32, gates u16, 0 u16, gate steps u32 x gates,
//   poses x steps (position f32 x3, rotation i16 x4: the unit quaternion times 32767),
//   input runs u32, then per run: length u32, throttle brake steer handbrake boost f32 x5,
//   CRC-32 of everything before it.
// Inputs are kept exact (runs of equal records), poses quantised in rotation only.
class GhostFile {
public:
    static constexpr std::uint16_t kVersion = 1;
    // Three minutes of driving: the longest run kept, so one file stays within a few hundred KB.
    static constexpr int kMaxSteps = 9000;
    static constexpr int kMaxGates = 256;

    static std::string Encode(const GhostRecord& record);
    // False, with the reason in error, for anything that is not a whole ghost file of this version; the
    // record is only written on success.
    static bool Decode(const std::string& bytes, GhostRecord& record, std::string& error);
    // The pose as it reads back from the file (for comparing a live ghost with what was stored).
    static GhostPose Quantised(const GhostPose& pose);
};
