// The compressed form of the engine's string, defined beside the compressed file it is read
// from and written to, so that the base layer needs nothing of this one.

#include "engine/base/NYM_String.h"
#include "engine/pack/CompressedFile.h"

#include <cstdint>

// The length goes in the machine's own (little-endian) order.
bool NYM_String::cWrite(CompressedFile& stream) const {
    std::int32_t stored = len;
    if (!stream.cWrite(&stored, sizeof stored))
        return false;
    return len <= 0 || stream.cWrite(data, len);
}

bool NYM_String::cRead(CompressedFile& stream) {
    makeEmpty();
    std::int32_t stored = 0;
    if (!stream.cRead(&stored, sizeof stored))
        return false;
    return readStored(
        stored, [&stream](char* buffer, int count) { return stream.cRead(buffer, count) != 0; });
}
