#pragma once

#include <cstdint>

namespace pkware {

// Updates a running CRC-32 (the reflected 0xEDB88320 polynomial) with `*size` bytes and
// returns it. The caller starts the state at 0xFFFFFFFF and complements it at the end; the
// complemented value equals zlib's crc32 of the same bytes.
std::uint32_t crc32(const char* buffer, const unsigned int* size, const std::uint32_t* oldCrc);

} // namespace pkware
