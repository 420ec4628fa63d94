#pragma once

#include "engine/kit/KitBitmap.h"

#include <memory>
#include <string>

// Loads PCX and Windows bitmap pictures. A name is looked up through the data-path resolver,
// then under "BITMAPS\". Every count and offset in a file is checked against its real size;
// a bad file gives none and one trace line on standard output.
class KitPictureLoader {
public:
    struct Header {
        int width = 0;
        int height = 0;
        int bitsPerPixel = 0;
    };

    static constexpr const char* kBitmapDirectory = "BITMAPS\\";
    static constexpr int kMaxDimension = 32768;

    // The path to open for `name`: as given when it exists, else under "BITMAPS\"; empty
    // when neither exists.
    static std::string locate(const std::string& name);

    // Header tests: PCX manufacturer 10, version 0-5, encoding 1; bitmap "BM" with a 40-byte
    // information header. Fill `header` when given and the test passes.
    static bool checkPCX(const std::string& name, Header* header = nullptr);
    static bool checkBMP(const std::string& name, Header* header = nullptr);

    static std::unique_ptr<KitBitmap> loadPCX(const std::string& name, bool loadPalette = true);
    static std::unique_ptr<KitBitmap> loadBMP(const std::string& name, bool loadPalette = true);

    // Decoders over bytes already in memory (the loaders read the whole file first).
    static std::unique_ptr<KitBitmap> decodePCX(const std::vector<uint8_t>& file, bool loadPalette,
                                                const std::string& nameForTrace);
    static std::unique_ptr<KitBitmap> decodeBMP(const std::vector<uint8_t>& file, bool loadPalette,
                                                const std::string& nameForTrace);
};
