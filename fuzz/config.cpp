// The configuration file.

#include "fuzz/FuzzSupport.h"

#include "engine/gfx/GraphicsConfig.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::quietTrace();
    GraphicsConfig config;
    // The bytes go in whole, zero bytes included; the parsed settings are not read back.
    config.parse(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
