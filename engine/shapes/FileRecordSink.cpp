/*
 * Writes bytes with fwrite; a short write fails and an empty one succeeds.
 */
#include "engine/shapes/FileRecordSink.h"

bool FileRecordSink::writeBytes(const void* source, std::size_t length) {
    return length == 0 || std::fwrite(source, 1, length, file) == length;
}
