// The implode/explode stream: the bare decoder, and the network payload unpacker over it.

#include "fuzz/FuzzSupport.h"

#include "engine/pack/PKCompress.h"
#include "engine/pack/PkwareExplode.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

namespace {

// position marks how much readInput has handed out. produced only counts output bytes; the output
// itself is not kept.
struct Stream {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position = 0;
    std::size_t produced = 0;
};

unsigned int readInput(char* buffer, unsigned int* size, void* param) {
    auto* stream = static_cast<Stream*>(param);
    // This never gives more than was asked for or than is left, so at the end of the input it
    // returns 0.
    const std::size_t given = std::min<std::size_t>(*size, stream->size - stream->position);
    std::memcpy(buffer, stream->data + stream->position, given);
    stream->position += given;
    return static_cast<unsigned int>(given);
}

void takeOutput(char*, unsigned int* size, void* param) {
    static_cast<Stream*>(param)->produced += *size;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::quietTrace();
    Stream stream{data, size};
    pkware::explode(readInput, takeOutput, &stream);

    // unCompressString takes an int length, so larger inputs only go through the bare decoder.
    if (size <= INT_MAX) {
        PKCompress payload;
        payload.unCompressString(reinterpret_cast<const char*>(data), static_cast<int>(size),
                                 PKCompress::MAX_BUFFER_SIZE);
    }
    return 0;
}
