/*
 * Copies bytes out of the memory block in order. A read longer than what is left fails and leaves
 * the position unmoved.
 */
#include "engine/shapes/MemoryRecordSource.h"

#include <cstring>

bool MemoryRecordSource::readBytes(void* destination, std::size_t count) {
    if (count > remaining()) {
        return false;
    }
    // The copy is skipped for zero bytes, so a null block of length 0 can be read.
    if (count > 0) {
        std::memcpy(destination, data + position, count);
    }
    position += count;
    return true;
}
