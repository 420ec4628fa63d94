/*
 * Builds word reading, bounds checks and skipping on top of each source's readBytes and remaining.
 */
#include "engine/shapes/RecordSource.h"

#include <vector>

bool RecordSource::readInt(std::int32_t& value) {
    unsigned char bytes[4];
    if (!readBytes(bytes, sizeof bytes)) {
        return false;
    }
    // Reassembles the bytes low first. The cast back to int32 restores negatives, so FF FF FF FF
    // reads as -1.
    value = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
        static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24);
    return true;
}

bool RecordSource::holds(std::size_t length) {
    if (length <= remaining()) {
        return true;
    }
    reportOverrun();
    return false;
}

bool RecordSource::skip(std::size_t length) {
    // Checking first means a skip that is too long consumes nothing and reports the overrun the
    // same way a read would.
    if (!holds(length)) {
        return false;
    }
    // Skipped bytes pass through a 256-byte scratch buffer in chunks, so a skip of any length
    // needs no allocation.
    unsigned char scratch[256];
    while (length > 0) {
        const std::size_t part = length < sizeof scratch ? length : sizeof scratch;
        if (!readBytes(scratch, part)) {
            return false;
        }
        length -= part;
    }
    return true;
}
