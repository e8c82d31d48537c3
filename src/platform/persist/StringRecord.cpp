/*
 * Wraps one string in a fixed binary frame and unwraps it again. The encoder writes the header, a
 * length prefix, the text and an end byte. The decoder walks the same order and accepts only that
 * exact layout, with nothing left over.
 */
#include "platform/persist/StringRecord.h"

#include <array>
#include <cstring>

namespace platform::persist {
namespace {

constexpr std::array<uint8_t, kStringRecordHeaderSize> kHeader{
    0x00,                    // serialization header record
    0x01, 0x00, 0x00, 0x00,  // root id 1
    0xFF, 0xFF, 0xFF, 0xFF,  // header id -1
    0x01, 0x00, 0x00, 0x00,  // major version 1
    0x00, 0x00, 0x00, 0x00,  // minor version 0
    0x06,                    // string object record
    0x01, 0x00, 0x00, 0x00,  // object id 1
};
constexpr uint8_t kMessageEnd = 0x0B;

}  // namespace

// 300 is written as 0xAC 0x02: the low seven bits, 44, with the high bit set, then 300 >> 7 = 2.
// Zero still takes one byte.
void AppendLengthPrefix(std::string& out, uint32_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<char>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<char>(value));
}

// 0xAC 0x02 reads back as 44 + (2 << 7) = 300. The largest value accepted is FF FF FF FF 07, or
// 2147483647. On failure offset and value are unchanged.
bool ReadLengthPrefix(std::string_view bytes, size_t& offset, uint32_t& value) {
    uint32_t result = 0;
    for (int i = 0; i < 5; ++i) {
        if (offset + i >= bytes.size()) return false;
        uint8_t b = static_cast<uint8_t>(bytes[offset + i]);
        // The fifth byte may only carry the top bits of a non-negative int32.
        if (i == 4 && b > 0x07) return false;
        result |= uint32_t(b & 0x7F) << (7 * i);
        if ((b & 0x80) == 0) {
            offset += i + 1;
            value = result;
            return true;
        }
    }
    return false;
}

std::string EncodeStringRecord(std::string_view text) {
    std::string out;
    // Room for the longest prefix, five bytes, and the end byte. "hi" needs 22 + 1 + 2 + 1 = 26
    // bytes.
    out.reserve(kStringRecordHeaderSize + 5 + text.size() + 1);
    out.append(reinterpret_cast<const char*>(kHeader.data()), kHeader.size());
    AppendLengthPrefix(out, static_cast<uint32_t>(text.size()));
    out.append(text);
    out.push_back(static_cast<char>(kMessageEnd));
    return out;
}

bool DecodeStringRecord(std::string_view bytes, std::string& text, std::string& error) {
    if (bytes.size() < kStringRecordHeaderSize) {
        error = "file is shorter than the stream header";
        return false;
    }
    if (std::memcmp(bytes.data(), kHeader.data(), kHeader.size()) != 0) {
        error = "wrong stream header";
        return false;
    }
    size_t offset = kStringRecordHeaderSize;
    uint32_t length = 0;
    if (!ReadLengthPrefix(bytes, offset, length)) {
        error = "bad string length prefix";
        return false;
    }
    // The subtraction cannot wrap, because a successful prefix read leaves offset no greater than
    // bytes.size().
    if (length > bytes.size() - offset) {
        error = "string length runs past the end of the file";
        return false;
    }
    size_t end = offset + length;
    // The length may reach exactly to the end of the input, so end is checked before it is used as
    // an index. For "hi" it is 23 + 2 = 25, the last of 26 bytes.
    if (end >= bytes.size() || static_cast<uint8_t>(bytes[end]) != kMessageEnd) {
        error = "missing message end";
        return false;
    }
    if (end + 1 != bytes.size()) {
        error = "data after the message end";
        return false;
    }
    text.assign(bytes.substr(offset, length));
    return true;
}

}  // namespace platform::persist
