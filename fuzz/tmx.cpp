// The Tiled map import.

#include "fuzz/FuzzSupport.h"

#include "editor/MapFileImage.h"
#include "tools/kvmap/TmxReader.h"

#include <QByteArray>

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::quietTrace();
    MapFileImage image;
    std::string error;
    // Every tile set of the demo tree has a few hundred shapes at most.
    TmxReader reader([](int tileSet) { return tileSet >= 0 && tileSet < 181 ? 256 : -1; });
    reader.read(QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size)), image,
                error);
    return 0;
}
