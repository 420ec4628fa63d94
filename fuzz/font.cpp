// The font description (.fnt).

#include "fuzz/FuzzSupport.h"

#include "engine/kit/KitFont.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::quietTrace();
    KitFont::Description description;
    std::string error;
    // The description and error text are filled in but not inspected; only the parse is exercised.
    KitFont::parseDescription(std::string(reinterpret_cast<const char*>(data), size), description,
                              error);
    return 0;
}
