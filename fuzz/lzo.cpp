// The LZO compressed file: length word, stream, then reads of the unpacked image.

#include "fuzz/FuzzSupport.h"

#include "engine/pack/CompressedFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::quietTrace();
    CompressedFile file(data, size, "fuzz");
    unsigned char chunk[64];
    while (file.isValid() && file.cRead(chunk, sizeof chunk)) {
    }
    return 0;
}
