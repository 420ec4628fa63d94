#pragma once

#include "engine/shapes/RecordSource.h"

class CompressedFile;

// Reads C records from the unpacked image of a compressed file. A read past the end is
// reported in the compressed file's own words and leaves the destination unchanged.
class CompressedRecordSource : public RecordSource {
public:
    explicit CompressedRecordSource(CompressedFile& file) : file(file) {}

    bool readBytes(void* destination, std::size_t count) override;
    std::size_t remaining() const override;

protected:
    void reportOverrun() override;

private:
    CompressedFile& file;
};
