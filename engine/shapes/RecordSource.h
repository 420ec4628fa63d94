#pragma once

#include <cstddef>
#include <cstdint>

// Where a shape record is read from: a table file, an unpacked record body in memory or a
// compressed file. Every read is bounded by what the source really holds, so a damaged
// count or length can be checked against `remaining()` before anything is allocated.
class RecordSource {
public:
    virtual ~RecordSource() = default;

    // Copies `length` bytes into `destination`; false (and nothing consumed) when fewer
    // than `length` bytes remain or the underlying read fails.
    virtual bool readBytes(void* destination, std::size_t length) = 0;
    // Bytes left between the read position and the end of the source.
    virtual std::size_t remaining() const = 0;

    // One 32-bit little-endian word; false on a short read (value unchanged).
    bool readInt(std::int32_t& value);
    // Skips `length` bytes; false when fewer remain.
    bool skip(std::size_t length);
    // Whether `length` more bytes remain. When they do not, the overrun is reported as a
    // read of them would report it, so checking first never hides the source's message.
    bool holds(std::size_t length);

protected:
    // Tells of a read that would pass the end; sources without a message of their own
    // say nothing.
    virtual void reportOverrun() {}
};
