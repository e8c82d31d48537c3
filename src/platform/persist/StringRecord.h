#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::persist {

// One string stored as a binary serialization stream: the fixed 17-byte stream header, a string object
// record (id 1) with a 7-bit length prefix, the UTF-8 bytes, and the message-end record.
constexpr size_t kStringRecordHeaderSize = 22;

// Appends value as a 7-bit variable-length integer (low bits first, high bit set on every byte but the last).
void AppendLengthPrefix(std::string& out, uint32_t value);
// Reads a length prefix at offset; at most 5 bytes and the value must fit an int32. Advances offset.
bool ReadLengthPrefix(std::string_view bytes, size_t& offset, uint32_t& value);

std::string EncodeStringRecord(std::string_view text);
// Decodes a whole stream. On failure returns false and says why in error; text is left unchanged.
bool DecodeStringRecord(std::string_view bytes, std::string& text, std::string& error);

}  // namespace platform::persist
