/*
 * Measures the file once with fstat and bounds every read by that size minus the current ftell
 * position, so a read longer than what remains fails before fread.
 */
#include "engine/shapes/FileRecordSource.h"

#include <sys/stat.h>

FileRecordSource::FileRecordSource(std::FILE* file) : file(file) {
    struct stat info {};
    if (file != nullptr && fstat(fileno(file), &info) == 0) {
        // If the file is null or fstat fails, end stays 0 and every non-empty read fails.
        end = static_cast<long>(info.st_size);
    }
}

std::size_t FileRecordSource::remaining() const {
    if (file == nullptr) {
        return 0;
    }
    const long position = std::ftell(file);
    return position < 0 || position >= end ? 0 : static_cast<std::size_t>(end - position);
}

bool FileRecordSource::readBytes(void* destination, std::size_t count) {
    if (count > remaining()) {
        return false;
    }
    return count == 0 || std::fread(destination, 1, count, file) == count;
}
