#pragma once

#include "engine/shapes/RecordSink.h"

#include <vector>

// Collects a record body in memory up to a fixed limit (the staging buffer of packed
// records); writing past the limit fails and marks the sink overflowed.
class MemoryRecordSink : public RecordSink {
public:
    explicit MemoryRecordSink(std::size_t limit) : limit(limit) {}

    bool writeBytes(const void* source, std::size_t length) override;

    const std::vector<unsigned char>& bytes() const { return data; }
    std::vector<unsigned char>& bytes() { return data; }
    bool overflowed() const { return overflow; }

private:
    std::size_t limit;
    std::vector<unsigned char> data;
    bool overflow = false;
};
