#pragma once

#include "engine/shapes/RecordSource.h"

class CompressedFile;

// Reads C records from the unpacked image of a compressed file.
class CompressedRecordSource : public RecordSource {
public:
    explicit CompressedRecordSource(CompressedFile& file) : file(file) {}

    bool readBytes(void* destination, std::size_t count) override;
    std::size_t remaining() const override;

private:
    CompressedFile& file;
};
