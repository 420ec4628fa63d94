#include "engine/shapes/CompressedRecordSource.h"

#include "engine/pack/CompressedFile.h"

#include <climits>

bool CompressedRecordSource::readBytes(void* destination, std::size_t count) {
    if (count > remaining() || count > static_cast<std::size_t>(INT_MAX)) {
        return false;
    }
    return count == 0 || file.cRead(destination, static_cast<int>(count));
}

std::size_t CompressedRecordSource::remaining() const {
    const int left = file.getSize() - file.getPosition();
    return left > 0 ? static_cast<std::size_t>(left) : 0;
}
