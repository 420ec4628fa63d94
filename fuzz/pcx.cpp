// PCX pictures.

#include "fuzz/FuzzSupport.h"

#include "engine/kit/KitPictureLoader.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::quietTrace();
    // decodePCX takes a vector, so the input is copied; the decoded picture is dropped.
    const std::vector<std::uint8_t> file(data, data + size);
    KitPictureLoader::decodePCX(file, true, "fuzz.pcx");
    return 0;
}
