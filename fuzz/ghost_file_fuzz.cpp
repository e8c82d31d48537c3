// Feeds arbitrary bytes to the ghost file reader. A refused file must say why and leave the record as it
// was; an accepted one must hold what the game can replay (one input per pose, gates in order within the
// run, unit rotations, finite places) and write back to a file that reads as the same run.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "missions/ghost/GhostFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    GhostRecord record;
    record.course = 77;
    std::string error;
    if (!GhostFile::Decode(bytes, record, error)) {
        if (error.empty() || record.course != 77 || !record.poses.empty()) __builtin_trap();
        return 0;
    }
    if (record.poses.empty() || record.inputs.size() != record.poses.size() ||
        record.steps() > GhostFile::kMaxSteps)
        __builtin_trap();
    int last = 0;
    for (int at : record.gateSteps) {
        if (at < last || at > record.steps()) __builtin_trap();
        last = at;
    }
    for (const GhostPose& p : record.poses) {
        const float len = std::sqrt(glm::dot(p.rotation, p.rotation));
        if (!std::isfinite(p.position.x + p.position.y + p.position.z) || std::fabs(len - 1) > 1e-3f)
            __builtin_trap();
    }
    GhostRecord again;
    if (!GhostFile::Decode(GhostFile::Encode(record), again, error)) __builtin_trap();
    if (again.inputs != record.inputs || again.gateSteps != record.gateSteps ||
        again.steps() != record.steps())
        __builtin_trap();
    return 0;
}
