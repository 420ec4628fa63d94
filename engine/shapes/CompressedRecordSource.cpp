#include "engine/shapes/CompressedRecordSource.h"

#include "engine/pack/CompressedFile.h"

bool CompressedRecordSource::readBytes(void* destination, std::size_t count) {
    // The unpacked image is never longer than an int, so whatever it holds fits cRead.
    if (!holds(count)) {
        return false;
    }
    return count == 0 || file.cRead(destination, static_cast<int>(count));
}

std::size_t CompressedRecordSource::remaining() const {
    const int left = file.getSize() - file.getPosition();
    return left > 0 ? static_cast<std::size_t>(left) : 0;
}

void CompressedRecordSource::reportOverrun() {
    CompressedFile::reportReadOverrun();
}
