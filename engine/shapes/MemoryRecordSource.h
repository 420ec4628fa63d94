#pragma once

#include "engine/shapes/RecordSource.h"

// Reads from a block of memory the caller keeps alive (an unpacked record body).
class MemoryRecordSource : public RecordSource {
public:
    MemoryRecordSource(const unsigned char* data, std::size_t length)
        : data(data), length(length) {}

    bool readBytes(void* destination, std::size_t count) override;
    std::size_t remaining() const override { return length - position; }
    // The unread bytes, for callers that take a block in place.
    const unsigned char* current() const { return data + position; }

private:
    const unsigned char* data;
    std::size_t length;
    std::size_t position = 0;
};
