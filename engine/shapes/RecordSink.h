#pragma once

#include <cstddef>
#include <cstdint>

// Where a shape record is written: a table file, the staging buffer of a packed record or
// a compressed file.
class RecordSink {
public:
    virtual ~RecordSink() = default;

    // False when the bytes could not be stored (disk full, buffer limit reached).
    virtual bool writeBytes(const void* source, std::size_t length) = 0;

    // One 32-bit little-endian word.
    bool writeInt(std::int32_t value);
};
