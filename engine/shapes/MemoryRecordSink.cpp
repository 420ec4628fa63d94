/*
 * Appends record bytes to a vector bounded by `limit`. After the first write that would pass the
 * limit, every later write fails.
 */
#include "engine/shapes/MemoryRecordSink.h"

bool MemoryRecordSink::writeBytes(const void* source, std::size_t length) {
    // Written this way, the check cannot overflow, because `data` never grows past `limit`.
    if (overflow || length > limit - data.size()) {
        overflow = true;
        return false;
    }
    const auto* bytes = static_cast<const unsigned char*>(source);
    data.insert(data.end(), bytes, bytes + length);
    return true;
}
