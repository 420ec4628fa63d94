#pragma once

#include "engine/shapes/RecordSource.h"

#include <cstdio>

// Reads from an open table file at its current position. The end is the file's size when
// the source is made, so a record can never claim more bytes than the file holds.
class FileRecordSource : public RecordSource {
public:
    explicit FileRecordSource(std::FILE* file);

    bool readBytes(void* destination, std::size_t count) override;
    std::size_t remaining() const override;

private:
    std::FILE* file;
    long end = 0;
};
