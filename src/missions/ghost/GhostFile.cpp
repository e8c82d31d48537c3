/*
 * Turns a recorded run into one block of bytes and back. Encode lays down a fixed header, the gate
 * steps, the poses and the inputs, then closes with a checksum over all of it. Decode matches the
 * checksum before it parses, then pulls the sections through Reader in the same order, since no
 * section carries a tag or an offset. Each section reader tests its counts against the bytes left
 * or the step total and gives up with a reason. Both directions depend on the same byte sizes, so
 * a change of layout has to be made in both.
 */
#include "missions/ghost/GhostFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/Log.h"

using platform::Quat;
using platform::Vec3;
using platform::VehicleInput;

namespace {

constexpr char kMagic[4] = {'R', 'R', 'G', 'H'};
constexpr size_t kHeaderBytes = 4 + 2 + 1 + 1 + 2 + 2 + 4 + 4 + 2 + 2;
// 20 bytes a pose. Encode moves its pointer by this and ReadPoses divides by it, so it must match
// the fields both of them handle.
constexpr size_t kPoseBytes = 3 * 4 + 4 * 2;
constexpr size_t kRunBytes = 4 + 5 * 4;

std::uint32_t Crc32(const char* data, size_t size) {
    // The byte-wise table, and three more that take a byte through 1 to 3 further bytes of zeros: four
    // bytes go at once (a run's file holds tens of thousands).
    static const std::array<std::array<std::uint32_t, 256>, 4> table = [] {
        std::array<std::array<std::uint32_t, 256>, 4> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[0][i] = c;
        }
        // Row k is row k - 1 pushed through one more zero byte, so the rows have to be filled in
        // rising order.
        for (size_t k = 1; k < 4; ++k)
            for (size_t i = 0; i < 256; ++i) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
        return t;
    }();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
    std::uint32_t crc = 0xFFFFFFFFu;
    size_t i = 0;
    for (; i + 4 <= size; i += 4) {
        // Built from single bytes, so the sum is the same whatever the machine's byte order. The
        // first byte lands in the low eight bits and has three more to pass through, hence
        // table[3] for it and table[0] for the last.
        crc ^= std::uint32_t(bytes[i]) | std::uint32_t(bytes[i + 1]) << 8 |
               std::uint32_t(bytes[i + 2]) << 16 | std::uint32_t(bytes[i + 3]) << 24;
        crc = table[3][crc & 0xFF] ^ table[2][(crc >> 8) & 0xFF] ^ table[1][(crc >> 16) & 0xFF] ^
              table[0][crc >> 24];
    }
    // The last 0 to 3 bytes go singly: 30 bytes take seven rounds of four and two of these.
    for (; i < size; ++i) crc = table[0][(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Little-endian bytes of v at `at`.
template <typename T>
void PutLe(unsigned char* at, T v) {
    for (size_t i = 0; i < sizeof(T); ++i) at[i] = static_cast<unsigned char>(v >> (8 * i));
}

std::uint32_t Bits(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return bits;
}

class Writer {
public:
    std::string out;
    void Bytes(const unsigned char* b, size_t n) { out.append(reinterpret_cast<const char*>(b), n); }
    void U8(std::uint8_t v) { out.push_back(static_cast<char>(v)); }
    void U16(std::uint16_t v) {
        unsigned char b[2];
        PutLe(b, v);
        Bytes(b, 2);
    }
    void U32(std::uint32_t v) {
        unsigned char b[4];
        PutLe(b, v);
        Bytes(b, 4);
    }
    void F32(float v) { U32(Bits(v)); }
    void I16(std::int16_t v) { U16(static_cast<std::uint16_t>(v)); }
};

// Reads forward up to end, which may not exceed the string's length. Running out is sticky: ok_
// stays false and missing bytes read as 0, so callers can read several values and test once. pos_
// never passes end_, so left() cannot wrap. The string is held by reference and has to outlive the
// reader.
class Reader {
public:
    Reader(const std::string& bytes, size_t end) : bytes_(bytes), end_(end) {}
    bool ok() const { return ok_; }
    std::uint8_t U8() {
        if (pos_ + 1 > end_) {
            ok_ = false;
            return 0;
        }
        return static_cast<std::uint8_t>(bytes_[pos_++]);
    }
    std::uint16_t U16() {
        // The low half is read in a statement of its own, because the order of two calls inside
        // one expression is not fixed.
        std::uint16_t lo = U8();
        return static_cast<std::uint16_t>(lo | (U8() << 8));
    }
    std::uint32_t U32() {
        std::uint32_t lo = U16();
        return lo | (static_cast<std::uint32_t>(U16()) << 16);
    }
    float F32() {
        std::uint32_t bits = U32();
        float v;
        std::memcpy(&v, &bits, 4);
        return v;
    }
    std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
    size_t left() const { return end_ - pos_; }

private:
    const std::string& bytes_;
    size_t end_;
    size_t pos_ = 0;
    bool ok_ = true;
};

// Clamping first keeps the product inside a short: 1 gives 32767, -1 gives -32767 and 0.5 gives
// 16384.
std::int16_t Quantise(float v) {
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

// The unit quaternion with w >= 0 (q and -q are the same turn), in four shorts.
std::array<std::int16_t, 4> PackRotation(Quat q) {
    float len = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    // The negated test also catches a NaN length. A rotation without a usable length is stored as
    // no turn.
    if (!(len > 1e-6f) || !std::isfinite(len)) q = Quat(1, 0, 0, 0), len = 1;
    // One factor both normalises and picks the sign: w = -2 with x, y and z at 0 gives s = -0.5,
    // and w is stored as 32767.
    float s = (q.w < 0 ? -1.0f : 1.0f) / len;
    return {Quantise(q.w * s), Quantise(q.x * s), Quantise(q.y * s), Quantise(q.z * s)};
}

// Leaves q alone on failure. Rounding to shorts puts the length slightly off 1, so the result is
// normalised again.
bool UnpackRotation(const std::array<std::int16_t, 4>& p, Quat& q) {
    Quat r(p[0] / 32767.0f, p[1] / 32767.0f, p[2] / 32767.0f, p[3] / 32767.0f);
    float len = std::sqrt(r.w * r.w + r.x * r.x + r.y * r.y + r.z * r.z);
    if (len < 0.5f) return false;  // no rotation packs that short
    q = Quat(r.w / len, r.x / len, r.y / len, r.z / len);
    return true;
}

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Finite(const VehicleInput& in) {
    return std::isfinite(in.throttle) && std::isfinite(in.brake) && std::isfinite(in.steer) &&
           std::isfinite(in.handbrake) && std::isfinite(in.boost);
}

// Run-length coding: inputs A A A B become (3, A), (1, B), which takes 4 + 2 * 24 = 52 bytes where
// four plain records would take 80. The byte comparison tells 0.0 from -0.0, so those two start
// separate runs.
void WriteInputs(Writer& w, const std::vector<VehicleInput>& inputs) {
    std::vector<std::pair<std::uint32_t, VehicleInput>> runs;
    for (const VehicleInput& in : inputs) {
        // Bit-equal records only, so the inputs read back exactly as they were applied.
        if (!runs.empty() && std::memcmp(&runs.back().second, &in, sizeof in) == 0)
            ++runs.back().first;
        else
            runs.emplace_back(1, in);
    }
    w.U32(static_cast<std::uint32_t>(runs.size()));
    for (const auto& [length, in] : runs) {
        w.U32(length);
        for (float v : {in.throttle, in.brake, in.steer, in.handbrake, in.boost}) w.F32(v);
    }
}

bool ReadInputs(Reader& r, size_t steps, std::vector<VehicleInput>& inputs, std::string& error) {
    const std::uint32_t runs = r.U32();
    // A run covers at least one step, so more runs than steps cannot be right. Dividing the bytes
    // left, instead of multiplying the count, cannot overflow, and once this passes the reads in
    // the loop have their bytes.
    if (!r.ok() || runs == 0 || runs > steps || r.left() / kRunBytes < runs) {
        error = "the input runs do not fit the file";
        return false;
    }
    inputs.reserve(steps);
    for (std::uint32_t i = 0; i < runs; ++i) {
        const std::uint32_t length = r.U32();
        VehicleInput in;
        in.throttle = r.F32();
        in.brake = r.F32();
        in.steer = r.F32();
        in.handbrake = r.F32();
        in.boost = r.F32();
        // inputs never holds more than steps, so the subtraction cannot wrap. With 100 steps and
        // 40 filled, a length of 61 fails.
        if (length == 0 || length > steps - inputs.size() || !Finite(in)) {
            error = platform::Str("input run ", i, " is out of range");
            return false;
        }
        inputs.insert(inputs.end(), length, in);
    }
    if (inputs.size() != steps) {
        error = "the input runs cover fewer steps than the poses";
        return false;
    }
    return true;
}

// Gate steps may repeat but not fall: with 500 steps, 120, 120, 500 is accepted, while 120, 90
// fails at gate 1. The comparison is unsigned and comes before the cast, so a huge value cannot
// slip through as a negative int.
bool ReadGates(Reader& r, int gates, int steps, std::vector<int>& gateSteps, std::string& error) {
    int last = 0;
    for (int g = 0; g < gates; ++g) {
        const std::uint32_t at = r.U32();
        if (!r.ok() || at < static_cast<std::uint32_t>(last) || at > static_cast<std::uint32_t>(steps)) {
            error = platform::Str("gate ", g, " is passed out of order or after the finish");
            return false;
        }
        last = static_cast<int>(at);
        gateSteps.push_back(last);
    }
    return true;
}

bool ReadPoses(Reader& r, size_t steps, std::vector<GhostPose>& poses, std::string& error) {
    // Checked before the resize, so a step count the file cannot back costs no memory.
    if (r.left() / kPoseBytes < steps) {
        error = "the file ends inside the poses";
        return false;
    }
    poses.resize(steps);
    for (size_t i = 0; i < steps; ++i) {
        GhostPose& p = poses[i];
        p.position.x = r.F32();
        p.position.y = r.F32();
        p.position.z = r.F32();
        // A braced list is evaluated left to right, so the shorts arrive as w, x, y, z, the order
        // PackRotation gave them.
        std::array<std::int16_t, 4> packed{r.I16(), r.I16(), r.I16(), r.I16()};
        if (!Finite(p.position) || !UnpackRotation(packed, p.rotation)) {
            error = platform::Str("pose ", i, " is not a place and a turn");
            return false;
        }
    }
    return true;
}

}  // namespace

std::string GhostFile::Encode(const GhostRecord& record) {
    Writer w;
    // An estimate, not a limit: the inputs are allowed 4 bytes a step, and the string grows if
    // they change often.
    w.out.reserve(kHeaderBytes + record.gateSteps.size() * 4 + record.poses.size() * (kPoseBytes + 4) + 8);
    w.out.append(kMagic, 4);
    w.U16(kVersion);
    w.U8(static_cast<std::uint8_t>(record.mode));
    w.U8(0);
    w.U16(static_cast<std::uint16_t>(record.course));
    w.U16(static_cast<std::uint16_t>(record.car));
    // 0.02 s is stored as 20000. The float lies a hair below 0.02, so truncating instead of
    // rounding would give 19999.
    w.U32(static_cast<std::uint32_t>(std::lround(record.stepSeconds * 1e6)));
    w.U32(static_cast<std::uint32_t>(record.poses.size()));
    w.U16(static_cast<std::uint16_t>(record.gateSteps.size()));
    w.U16(0);
    for (int at : record.gateSteps) w.U32(static_cast<std::uint32_t>(at));
    // The poses are written straight into their place in the file.
    const size_t posesAt = w.out.size();
    w.out.resize(posesAt + record.poses.size() * kPoseBytes);
    // Taken after the resize, which may move the buffer, and finished with before WriteInputs
    // appends more.
    auto* b = reinterpret_cast<unsigned char*>(w.out.data() + posesAt);
    for (const GhostPose& p : record.poses) {
        PutLe(b, Bits(p.position.x));
        PutLe(b + 4, Bits(p.position.y));
        PutLe(b + 8, Bits(p.position.z));
        const std::array<std::int16_t, 4> q = PackRotation(p.rotation);
        for (size_t i = 0; i < 4; ++i) PutLe(b + 12 + 2 * i, static_cast<std::uint16_t>(q[i]));
        b += kPoseBytes;
    }
    WriteInputs(w, record.inputs);
    // The sum is worked out before U32 appends it, so it does not cover its own four bytes.
    w.U32(Crc32(w.out.data(), w.out.size()));
    return w.out;
}

bool GhostFile::Decode(const std::string& bytes, GhostRecord& record, std::string& error) {
    if (bytes.size() < 4 || std::memcmp(bytes.data(), kMagic, 4) != 0) {
        error = "not a ghost file";
        return false;
    }
    if (bytes.size() < kHeaderBytes + 4) {
        error = "cut short inside the header";
        return false;
    }
    // The size is at least 28 here, so this cannot wrap and the header reads below cannot run out.
    const size_t body = bytes.size() - 4;
    std::uint32_t stored = 0;
    // Goes from the last byte down to undo the little-endian order: 78 56 34 12 gives 0x12345678.
    for (int i = 3; i >= 0; --i) stored = (stored << 8) | static_cast<std::uint8_t>(bytes[body + i]);
    if (stored != Crc32(bytes.data(), body)) {
        error = "the checksum does not match: the file is damaged or cut short";
        return false;
    }
    Reader r(bytes, body);
    for (int i = 0; i < 4; ++i) r.U8();
    GhostRecord out;
    const std::uint16_t version = r.U16();
    const std::uint8_t mode = r.U8();
    r.U8();
    out.course = r.U16();
    out.car = r.U16();
    const std::uint32_t stepMicros = r.U32();
    const std::uint32_t steps = r.U32();
    const std::uint16_t gates = r.U16();
    r.U16();
    if (version != kVersion) {
        error = platform::Str("version ", version, " (this game reads ", kVersion, ")");
        return false;
    }
    // These limits make the casts below sound: mode is one of the two enumerators and steps fits
    // an int.
    if (mode > 1 || stepMicros == 0 || stepMicros > 1000000 || steps == 0 || steps > kMaxSteps ||
        gates > kMaxGates) {
        error = "the header is out of range";
        return false;
    }
    out.mode = static_cast<GhostRecord::Mode>(mode);
    // 20000 comes back as the same float as 0.02f, which SameRunAs needs because it compares step
    // lengths exactly.
    out.stepSeconds = static_cast<float>(stepMicros) / 1e6f;
    if (!ReadGates(r, gates, static_cast<int>(steps), out.gateSteps, error) ||
        !ReadPoses(r, steps, out.poses, error) || !ReadInputs(r, steps, out.inputs, error))
        return false;
    if (r.left() != 0) {
        error = "bytes after the inputs";
        return false;
    }
    record = std::move(out);
    return true;
}

// Sends the rotation through the same packing as Encode and leaves the position alone, as its
// floats are stored bit for bit. The result of UnpackRotation can be ignored, because PackRotation
// yields a length near 1 even for a zero rotation.
GhostPose GhostFile::Quantised(const GhostPose& pose) {
    GhostPose q = pose;
    UnpackRotation(PackRotation(pose.rotation), q.rotation);
    return q;
}
