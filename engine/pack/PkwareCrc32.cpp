/*
 * Builds the 256-entry CRC table at compile time, then updates a running CRC one byte at a time:
 * the byte is XORed into the state's low byte, which picks the table entry that is XORed with the
 * state shifted right by eight.
 */
#include "engine/pack/PkwareCrc32.h"

#include <array>

namespace pkware {

namespace {

constexpr std::uint32_t kPolynomial = 0xEDB88320u;

constexpr std::array<std::uint32_t, 256> makeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? kPolynomial ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kTable = makeTable();

} // namespace

std::uint32_t crc32(const char* buffer, const unsigned int* size, const std::uint32_t* oldCrc) {
    std::uint32_t crc = *oldCrc;
    const auto* bytes = reinterpret_cast<const unsigned char*>(buffer);
    for (unsigned int i = 0; i < *size; ++i)
        crc = kTable[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

} // namespace pkware
