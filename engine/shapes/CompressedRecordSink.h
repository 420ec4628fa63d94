#pragma once

#include "engine/shapes/RecordSink.h"

class CompressedFile;

// Writes C records into a compressed file being assembled.
class CompressedRecordSink : public RecordSink {
public:
    explicit CompressedRecordSink(CompressedFile& file) : file(file) {}

    bool writeBytes(const void* source, std::size_t length) override;

private:
    CompressedFile& file;
};
