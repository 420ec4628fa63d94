#pragma once

#include "engine/shapes/RecordSink.h"
#include "engine/shapes/RecordSource.h"

#include <cstddef>
#include <vector>

// The packed body of a current shape record: the magic word, the packed length and the
// LZO1X data. Bodies of more than 600000 bytes, or packing to more than 400000, are refused
// both ways with one trace line. The unpacking buffer is allocated once and shared.
class PackedRecord {
public:
    // Packs `body` and writes magic, length and data. False (nothing written) when the
    // body or its packed form exceeds the limits or the sink fails.
    static bool write(RecordSink& sink, const std::vector<unsigned char>& body);

    // Reads the packed length and data that follow the magic word and unpacks them.
    // Returns the unpacked body (valid until the next read) and its length, or null when
    // the length is out of bounds, the file is short or the data are damaged.
    static const unsigned char* read(RecordSource& source, std::size_t& length);
};
