/*
 * Gives every sink the same little-endian 32-bit word encoding, built on its writeBytes.
 */
#include "engine/shapes/RecordSink.h"

bool RecordSink::writeInt(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    // Bytes go low first, so 0x01020304 is written as 04 03 02 01.
    const unsigned char bytes[4] = {
        static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
        static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)};
    return writeBytes(bytes, sizeof bytes);
}
