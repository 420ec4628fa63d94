/*
 * Forwards record bytes to cWrite, refusing lengths above INT_MAX and treating zero length as
 * success.
 */
#include "engine/shapes/CompressedRecordSink.h"

#include "engine/pack/CompressedFile.h"

#include <climits>

bool CompressedRecordSink::writeBytes(const void* source, std::size_t length) {
    if (length > static_cast<std::size_t>(INT_MAX)) {
        return false;
    }
    return length == 0 || file.cWrite(source, static_cast<int>(length));
}
