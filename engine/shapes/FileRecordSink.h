#pragma once

#include "engine/shapes/RecordSink.h"

#include <cstdio>

// Writes to an open table file at its current position.
class FileRecordSink : public RecordSink {
public:
    explicit FileRecordSink(std::FILE* file) : file(file) {}

    bool writeBytes(const void* source, std::size_t length) override;

private:
    std::FILE* file;
};
