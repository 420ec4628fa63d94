/*
 * Builds a whole PCX file in memory: a 128-byte header, the run-length encoded rows, then a marker
 * byte and 256 red, green, blue triples. It writes everything with one fwrite through an
 * AtomicFileWriter, which replaces the target only on commit. encodeRow does the run-length coding
 * of one row and can be called on its own.
 */
#include "engine/shapes/PcxWriter.h"

#include "engine/base/AtomicFileWriter.h"
#include "engine/base/NYM_File.h"

#include <cstdio>

namespace {

constexpr std::size_t kHeaderBytes = 128;
constexpr std::uint8_t kManufacturer = 10;
constexpr std::uint8_t kVersion = 5;
constexpr std::uint8_t kRunLengthEncoding = 1;
constexpr std::uint8_t kBitsPerPixel = 8;
constexpr std::uint8_t kPlanes = 1;
constexpr std::uint8_t kColourPalette = 1;
constexpr std::uint8_t kPaletteMarker = 12;
constexpr std::uint8_t kTokenFlag = 0xC0;
constexpr std::uint8_t kEscapeFrom = 192;
constexpr int kPaletteEntries = 256;

// Stores the low 16 bits of value, low byte first.
void putWord(std::uint8_t* at, int value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

} // namespace

void PcxWriter::encodeRow(const std::uint8_t* row, int width, std::vector<std::uint8_t>& out) {
    int i = 0;
    while (i < width) {
        int repeats = 0;
        // repeats counts how many of the following bytes equal row[i]. It is capped at kMaxRepeat
        // and stops at the row's end.
        while (repeats < kMaxRepeat && i + repeats + 1 < width && row[i + repeats + 1] == row[i]) {
            ++repeats;
        }
        // The token says repeats copies, but i moves only repeats places, so the last byte of the
        // run is coded again by the next token. Example: the row 5, 5, 5, 7 gives 0xC2 5, then a
        // lone 5, then 7, which decodes to 5, 5, 5, 7.
        if (repeats > 0) {
            out.push_back(static_cast<std::uint8_t>(kTokenFlag | repeats));
            out.push_back(row[i]);
            i += repeats;
        } else {
            // A lone byte with its top two bits set would read as a token, so it gets a count-one
            // token in front.
            if (row[i] >= kEscapeFrom) {
                out.push_back(static_cast<std::uint8_t>(kTokenFlag | 1));
            }
            out.push_back(row[i]);
            i += 1;
        }
    }
}

int PcxWriter::write(const std::string& name, int width, int height, const std::uint8_t* rows,
                     const std::uint8_t* palette) {
    AtomicFileWriter writer(NYM_File::filePath(name));
    if (!writer.isOpen()) {
        std::printf("Failed to open %s\n", name.c_str());
        std::fflush(stdout);
        return -1;
    }
    std::printf("Writing header, w,h = %d,%d\n", width, height);
    std::vector<std::uint8_t> bytes(kHeaderBytes, 0);
    bytes[0] = kManufacturer;
    bytes[1] = kVersion;
    bytes[2] = kRunLengthEncoding;
    bytes[3] = kBitsPerPixel;
    // Offsets 8 and 10 hold the last column and the last row, hence width - 1 and height - 1.
    // Offset 66 holds bytes per line, which equals width because rows are written unpadded.
    putWord(&bytes[8], width - 1);
    putWord(&bytes[10], height - 1);
    bytes[65] = kPlanes;
    putWord(&bytes[66], width);
    putWord(&bytes[68], kColourPalette);
    for (int y = 0; y < height; ++y) {
        encodeRow(rows + static_cast<std::size_t>(y) * width, width, bytes);
    }
    bytes.push_back(kPaletteMarker);
    // The palette arrives as blue, green, red, reserved and is written as red, green, blue,
    // dropping the fourth byte.
    for (int i = 0; i < kPaletteEntries; ++i) {
        const std::uint8_t* entry = palette + 4 * i;
        bytes.push_back(entry[2]);
        bytes.push_back(entry[1]);
        bytes.push_back(entry[0]);
    }
    // A short write or a failed commit both return -1.
    if (std::fwrite(bytes.data(), 1, bytes.size(), writer.stream()) != bytes.size() ||
        !writer.commit()) {
        std::printf("Failed to open %s\n", name.c_str());
        std::fflush(stdout);
        return -1;
    }
    return 0;
}
