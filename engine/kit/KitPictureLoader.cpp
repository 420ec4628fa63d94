/*
 * Loads PCX and Windows bitmap pictures into KitBitmap. locate finds the file as given or under
 * the bitmap directory. checkPCX and checkBMP read only the header to report size and depth, while
 * loadPCX and loadBMP read the whole file and hand it to decodePCX or decodeBMP. The decoders
 * validate header, size and depth and check that the promised pixel data fits in the file before
 * allocating. They then expand indexed pictures to one byte per pixel with an optional palette, or
 * copy deeper pictures row by row with a KitPixelFormat. Every failure is traced to standard
 * output and returns null.
 */
#include "engine/kit/KitPictureLoader.h"

#include "engine/base/DataPath.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// PCX header bytes used below: 0 manufacturer, 1 version, 2 encoding, 3 bits per plane, 4..11 the
// window xMin, yMin, xMax, yMax, 16 onward a 16-entry palette, 65 the plane count, 66 the bytes
// per plane line.
constexpr size_t kPcxHeaderSize = 128;
constexpr uint8_t kPcxManufacturer = 10;
constexpr uint8_t kPcxMaxVersion = 5;
constexpr uint8_t kPcxEncoding = 1;
constexpr uint8_t kPcxPaletteMarker = 12;
constexpr size_t kPcxPaletteSize = 768;
constexpr size_t kPcxHeaderPaletteOffset = 16;
constexpr int kPcxHeaderPaletteEntries = 16;
// A byte with both top bits set is a run token, and its low six bits are a repeat count for the
// byte that follows it.
constexpr uint8_t kPcxRunFlag = 0xC0;
constexpr uint8_t kPcxRunMask = 0x3F;
// One run token (two bytes) expands to at most 63 bytes: a file cannot describe more.
constexpr size_t kPcxMaxExpansion = 32;

// Bitmap offsets used below: 10 the pixel data offset, 18 width, 22 height (negative for top-down
// rows), 28 bits per pixel, 30 compression, 46 colours used. The palette or bit-field masks follow
// the info header at byte 54.
constexpr size_t kBmpFileHeaderSize = 14;
constexpr uint32_t kBmpInfoHeaderSize = 40;
constexpr uint32_t kBmpRgb = 0;
constexpr uint32_t kBmpBitFields = 3;
constexpr int kPaletteEntries = 256;

// Very large pictures are refused before anything is allocated.
constexpr size_t kMaxPictureBytes = size_t(256) * 1024 * 1024;

void trace(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Little-endian reads, as both formats store their fields; the offset must leave room for the
// bytes read.
uint16_t readU16(const std::vector<uint8_t>& data, size_t offset) {
    return static_cast<uint16_t>(data[offset] | (data[offset + 1] << 8));
}

uint32_t readU32(const std::vector<uint8_t>& data, size_t offset) {
    return static_cast<uint32_t>(data[offset]) | (static_cast<uint32_t>(data[offset + 1]) << 8) |
           (static_cast<uint32_t>(data[offset + 2]) << 16) |
           (static_cast<uint32_t>(data[offset + 3]) << 24);
}

// False when the size cannot be had, exceeds kMaxPictureBytes, or fewer bytes arrive than the size
// promised.
bool readFile(const std::string& path, std::vector<uint8_t>& data) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > kMaxPictureBytes) {
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    data.resize(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(size));
    return static_cast<size_t>(in.gcount()) == data.size();
}

// The first `limit` bytes of a file (fewer when it is shorter).
std::vector<uint8_t> readHead(const std::string& path, size_t limit) {
    // Sized to the limit first, then cut to what was actually read, so a short file yields a short
    // vector that the header checks reject.
    std::vector<uint8_t> data(limit);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {};
    }
    in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(limit));
    data.resize(static_cast<size_t>(in.gcount()));
    return data;
}

// Needs a full 128-byte header, manufacturer 10, version up to 5 and run-length encoding 1.
bool pcxHeaderOk(const std::vector<uint8_t>& data) {
    return data.size() >= kPcxHeaderSize && data[0] == kPcxManufacturer &&
           data[1] <= kPcxMaxVersion && data[2] == kPcxEncoding;
}

// The file header must start with "BM", and the info header's own size field must be 40, so only
// that header layout is accepted.
bool bmpHeaderOk(const std::vector<uint8_t>& data) {
    return data.size() >= kBmpFileHeaderSize + kBmpInfoHeaderSize && data[0] == 'B' &&
           data[1] == 'M' && readU32(data, kBmpFileHeaderSize) == kBmpInfoHeaderSize;
}

// A pixel format for little-endian pixels of 8-bit components at the given bit positions.
KitPixelFormat byteComponents(uint32_t redPos, uint32_t greenPos, uint32_t bluePos) {
    // Only masks and positions are set. With byteComponents(16, 8, 0), a little-endian pixel holds
    // blue in its first byte, green in its second and red in its third.
    KitPixelFormat format;
    format.redMask = format.greenMask = format.blueMask = 0xFF;
    format.redPos = redPos;
    format.greenPos = greenPos;
    format.bluePos = bluePos;
    return format;
}

// Mask, position and adjust of one component from a bit-field mask; false for masks wider
// than 8 bits or with holes.
bool componentFromMask(uint32_t mask, uint32_t& outMask, uint32_t& position, uint32_t& adjust) {
    // A missing component is accepted, with mask and position 0 and an adjust of 8.
    if (mask == 0) {
        outMask = position = 0;
        adjust = 8;
        return true;
    }
    // Example: 0xF800 gives position 11, shifted 0x1F, width 5 and adjust 3. 0x0F0F has a hole, so
    // shifted & (shifted + 1) is not zero and the mask is refused.
    position = static_cast<uint32_t>(std::countr_zero(mask));
    const uint32_t shifted = mask >> position;
    const int width = std::popcount(shifted);
    if ((shifted & (shifted + 1)) != 0 || width > 8) {
        return false;
    }
    outMask = shifted;
    adjust = static_cast<uint32_t>(8 - width);
    return true;
}

std::unique_ptr<KitBitmap> failed(const std::string& name, const std::string& why) {
    trace("Bad picture " + name + ": " + why);
    return nullptr;
}

// Decodes the run-length stream of a PCX file into exactly `total` bytes.
bool decodePcxRuns(const std::vector<uint8_t>& data, size_t end, size_t total,
                   std::vector<uint8_t>& out) {
    // The output starts zeroed at exactly `total` bytes. Reading starts right after the header and
    // stops at `end`, which leaves out any trailing palette.
    out.assign(total, 0);
    size_t in = kPcxHeaderSize;
    size_t produced = 0;
    while (produced < total) {
        // Input that runs out before `total` is reached is a failure.
        if (in >= end) {
            return false;
        }
        uint8_t value = data[in++];
        size_t count = 1;
        if ((value & kPcxRunFlag) == kPcxRunFlag) {
            // Token 0xC5 repeats the next byte five times; 0xC0 consumes two bytes and writes
            // nothing.
            count = value & kPcxRunMask;
            if (in >= end) {
                return false;
            }
            value = data[in++];
        }
        // A run that reaches past the picture is cut, so exactly `total` bytes come out. Runs may
        // cross line and plane boundaries because the stream is decoded as a whole.
        count = std::min(count, total - produced);
        std::fill_n(out.begin() + static_cast<ptrdiff_t>(produced), count, value);
        produced += count;
    }
    return true;
}

// The 16 colours stored in the header, used when a file has no trailing palette. The remaining
// entries stay zero, and alpha is zero throughout.
KitPalette headerPalette(const std::vector<uint8_t>& data) {
    KitPalette palette{};
    for (int i = 0; i < kPcxHeaderPaletteEntries; ++i) {
        const size_t at = kPcxHeaderPaletteOffset + static_cast<size_t>(i) * 3;
        palette[i] = {data[at], data[at + 1], data[at + 2], 0};
    }
    return palette;
}

} // namespace

// Tries the name through the data-path resolver, then under the bitmap directory; gives an empty
// string when neither is a regular file.
std::string KitPictureLoader::locate(const std::string& name) {
    std::error_code ec;
    std::string path = DataPath::resolve(name);
    if (fs::is_regular_file(path, ec)) {
        return path;
    }
    path = DataPath::resolve(std::string(kBitmapDirectory) + name);
    if (fs::is_regular_file(path, ec)) {
        return path;
    }
    return {};
}

bool KitPictureLoader::checkPCX(const std::string& name, Header* header) {
    const std::string path = locate(name);
    // A name that cannot be located reads as an empty head and so fails the header check.
    const std::vector<uint8_t> data =
        path.empty() ? std::vector<uint8_t>() : readHead(path, kPcxHeaderSize);
    if (!pcxHeaderOk(data)) {
        return false;
    }
    if (header != nullptr) {
        // PCX stores inclusive window corners: xMin 0 and xMax 639 give width 640. Depth is bits
        // per plane times planes, for example 8 x 3 = 24.
        header->width = readU16(data, 8) - readU16(data, 4) + 1;
        header->height = readU16(data, 10) - readU16(data, 6) + 1;
        header->bitsPerPixel = data[3] * data[65];
    }
    return true;
}

bool KitPictureLoader::checkBMP(const std::string& name, Header* header) {
    const std::string path = locate(name);
    const std::vector<uint8_t> data = path.empty()
                                          ? std::vector<uint8_t>()
                                          : readHead(path, kBmpFileHeaderSize + kBmpInfoHeaderSize);
    if (!bmpHeaderOk(data)) {
        return false;
    }
    if (header != nullptr) {
        // Values are reported as stored, except that the height's sign (bottom-up or top-down) is
        // dropped.
        header->width = static_cast<int32_t>(readU32(data, 18));
        header->height = std::abs(static_cast<int32_t>(readU32(data, 22)));
        header->bitsPerPixel = readU16(data, 28);
    }
    return true;
}

std::unique_ptr<KitBitmap> KitPictureLoader::loadPCX(const std::string& name, bool loadPalette) {
    const std::string path = locate(name);
    std::vector<uint8_t> data;
    // A failure to locate the file and a failure to read it are both traced as an unreadable file.
    if (path.empty() || !readFile(path, data)) {
        return failed(name, "cannot read the file");
    }
    return decodePCX(data, loadPalette, name);
}

std::unique_ptr<KitBitmap> KitPictureLoader::loadBMP(const std::string& name, bool loadPalette) {
    const std::string path = locate(name);
    std::vector<uint8_t> data;
    if (path.empty() || !readFile(path, data)) {
        return failed(name, "cannot read the file");
    }
    return decodeBMP(data, loadPalette, name);
}

std::unique_ptr<KitBitmap> KitPictureLoader::decodePCX(const std::vector<uint8_t>& data,
                                                       bool loadPalette, const std::string& name) {
    if (!pcxHeaderOk(data)) {
        return failed(name, "not a PCX file");
    }
    const int xMin = readU16(data, 4);
    const int yMin = readU16(data, 6);
    const int xMax = readU16(data, 8);
    const int yMax = readU16(data, 10);
    const int bits = data[3];
    const int planes = data[65];
    const size_t bytesPerLine = readU16(data, 66);
    const int width = xMax - xMin + 1;
    const int height = yMax - yMin + 1;
    // Width and height come from the inclusive window, and both must lie within 1..kMaxDimension.
    if (width < 1 || height < 1 || width > kMaxDimension || height > kMaxDimension) {
        return failed(name, "bad picture size");
    }
    // Indexed depths are 8-bit single plane, 4-bit single plane (packed nibbles), or 1-bit with
    // one to four planes whose bits combine into an index. 8-bit with three or four planes is true
    // colour, and anything else is refused.
    const bool indexed = (bits == 8 && planes == 1) || (bits == 1 && planes >= 1 && planes <= 4) ||
                         (bits == 4 && planes == 1);
    const bool trueColour = bits == 8 && (planes == 3 || planes == 4);
    if (!indexed && !trueColour) {
        return failed(name,
                      "unsupported depth " + std::to_string(bits) + "x" + std::to_string(planes));
    }
    // Each plane line must hold at least width * bits bits: width 640 at 1 bit needs 80 bytes.
    if (bytesPerLine * 8 < static_cast<size_t>(width) * bits) {
        return failed(name, "line too short for the width");
    }
    // An 8-bit file of version 5 ends with a marker byte and 256 palette entries.
    size_t dataEnd = data.size();
    bool hasTrailingPalette = false;
    // The trailing palette is taken only for 8-bit single-plane files big enough for a header, the
    // marker and 768 bytes, and only when the byte 769 from the end is 12. The run data then stops
    // before that marker.
    if (bits == 8 && planes == 1 && data.size() >= kPcxHeaderSize + kPcxPaletteSize + 1 &&
        data[data.size() - kPcxPaletteSize - 1] == kPcxPaletteMarker) {
        hasTrailingPalette = true;
        dataEnd = data.size() - kPcxPaletteSize - 1;
    }
    // A decoded scan line holds every plane's line one after another, so 3 planes of 640 bytes
    // decode to 1920 bytes a row.
    const size_t lineBytes = bytesPerLine * static_cast<size_t>(planes);
    const size_t total = lineBytes * static_cast<size_t>(height);
    // Refuses before allocating when the promised bytes exceed what the run data could expand to,
    // or exceed kMaxPictureBytes.
    if (total > (dataEnd - kPcxHeaderSize) * kPcxMaxExpansion * 2 || total > kMaxPictureBytes) {
        return failed(name, "more pixels than the file can hold");
    }
    std::vector<uint8_t> decoded;
    if (!decodePcxRuns(data, dataEnd, total, decoded)) {
        return failed(name, "pixel data ends early");
    }

    auto bitmap = std::make_unique<KitBitmap>();
    bitmap->width = width;
    bitmap->height = height;
    if (trueColour) {
        const int bytesPerPixel = planes;
        bitmap->bitsPerPixel = 8 * bytesPerPixel;
        bitmap->bytesPerLine = width * bytesPerPixel;
        bitmap->pixelFormat = byteComponents(16, 8, 0);
        if (planes == 4) {
            bitmap->pixelFormat->rsvdMask = 0xFF;
            bitmap->pixelFormat->rsvdPos = 24;
        }
        bitmap->pixels.resize(static_cast<size_t>(bitmap->bytesPerLine) * height);
        // Planes are red, green, blue (alpha); pixels are stored blue first.
        static constexpr int kByteOfPlane[] = {2, 1, 0, 3};
        for (int y = 0; y < height; ++y) {
            const uint8_t* line = &decoded[static_cast<size_t>(y) * lineBytes];
            uint8_t* out = bitmap->row(y);
            for (int p = 0; p < planes; ++p) {
                // Plane p's byte for pixel x sits at p * bytesPerLine + x in the decoded line and
                // goes to byte kByteOfPlane[p] of the output pixel. Red therefore lands in byte 2,
                // which the format reads at position 16.
                for (int x = 0; x < width; ++x) {
                    out[x * bytesPerPixel + kByteOfPlane[p]] = line[p * bytesPerLine + x];
                }
            }
        }
        return bitmap;
    }

    // Every indexed picture becomes one byte per pixel, with bytesPerLine equal to the width,
    // which drops the file's line padding.
    bitmap->bitsPerPixel = 8;
    bitmap->bytesPerLine = width;
    bitmap->pixels.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const uint8_t* line = &decoded[static_cast<size_t>(y) * lineBytes];
        uint8_t* out = bitmap->row(y);
        for (int x = 0; x < width; ++x) {
            if (bits == 8) {
                out[x] = line[x];
            } else if (bits == 4) {
                // Two pixels share a byte, the even pixel in the high nibble: x 5 reads the low
                // nibble of byte 2.
                out[x] = static_cast<uint8_t>((line[x / 2] >> ((x % 2) ? 0 : 4)) & 0x0F);
            } else {
                // Plane p supplies bit p of the index, taken from bit 7 - x % 8 of byte x / 8 in
                // that plane's line. With four planes, pixel 0 takes the top bit of each plane's
                // first byte.
                uint8_t index = 0;
                for (int p = 0; p < planes; ++p) {
                    const uint8_t byte = line[p * bytesPerLine + x / 8];
                    index |= static_cast<uint8_t>(((byte >> (7 - x % 8)) & 1) << p);
                }
                out[x] = index;
            }
        }
    }
    // The palette is attached only when asked for.
    if (loadPalette) {
        if (hasTrailingPalette) {
            KitPalette palette{};
            // The 256 RGB triples are the last 768 bytes, just after the marker.
            const size_t at = data.size() - kPcxPaletteSize;
            for (int i = 0; i < kPaletteEntries; ++i) {
                palette[i] = {data[at + i * 3], data[at + i * 3 + 1], data[at + i * 3 + 2], 0};
            }
            bitmap->palette = palette;
        } else {
            bitmap->palette = headerPalette(data);
        }
    }
    return bitmap;
}

std::unique_ptr<KitBitmap> KitPictureLoader::decodeBMP(const std::vector<uint8_t>& data,
                                                       bool loadPalette, const std::string& name) {
    if (!bmpHeaderOk(data)) {
        return failed(name, "not a Windows bitmap with a 40-byte header");
    }
    const uint32_t pixelOffset = readU32(data, 10);
    const int32_t width = static_cast<int32_t>(readU32(data, 18));
    const int32_t rawHeight = static_cast<int32_t>(readU32(data, 22));
    const int bits = readU16(data, 28);
    const uint32_t compression = readU32(data, 30);
    const uint32_t coloursUsed = readU32(data, 46);
    // A negative height means rows are stored top-down; the height is widened to 64 bits before it
    // is negated.
    const bool topDown = rawHeight < 0;
    const int64_t height = topDown ? -static_cast<int64_t>(rawHeight) : rawHeight;
    if (width < 1 || height < 1 || width > kMaxDimension || height > kMaxDimension) {
        return failed(name, "bad picture size");
    }
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        return failed(name, "unsupported depth " + std::to_string(bits));
    }
    // Only uncompressed data is accepted, or bit-field masks at 16 or 32 bits.
    if (compression != kBmpRgb && !(compression == kBmpBitFields && (bits == 16 || bits == 32))) {
        return failed(name, "unsupported compression " + std::to_string(compression));
    }
    const size_t infoEnd = kBmpFileHeaderSize + kBmpInfoHeaderSize;
    // Rows in the file are padded to a multiple of four bytes: width 5 at 24 bits is 15 bytes,
    // stored in 16.
    const size_t fileStride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
    // The pixel offset must lie past the headers and within the file, and all padded rows must fit
    // after it. The subtraction is reached only once the offset is known not to exceed the size.
    if (pixelOffset < infoEnd || pixelOffset > data.size() ||
        fileStride * static_cast<size_t>(height) > data.size() - pixelOffset) {
        return failed(name, "pixel data lies outside the file");
    }

    auto bitmap = std::make_unique<KitBitmap>();
    bitmap->width = width;
    bitmap->height = static_cast<int>(height);
    const bool indexed = bits <= 8;
    // Indexed pictures expand to one byte per pixel; deeper ones keep their bytes per pixel and
    // lose only the row padding.
    const int bytesPerPixel = indexed ? 1 : bits / 8;
    bitmap->bitsPerPixel = indexed ? 8 : bits;
    bitmap->bytesPerLine = width * bytesPerPixel;
    bitmap->pixels.resize(static_cast<size_t>(bitmap->bytesPerLine) * bitmap->height);

    if (indexed) {
        // A colours-used count of zero means the full 1 << bits entries (2, 16 or 256), and larger
        // counts are capped at 256. The table's four-byte entries must end before the pixel data.
        const size_t entries =
            coloursUsed == 0 ? (size_t(1) << bits) : std::min<size_t>(coloursUsed, kPaletteEntries);
        if (infoEnd + entries * 4 > pixelOffset) {
            return failed(name, "palette overlaps the pixels");
        }
        if (loadPalette) {
            KitPalette palette{};
            for (size_t i = 0; i < entries; ++i) {
                const size_t at = infoEnd + i * 4;
                // Entries are stored blue, green, red, reserved. The reserved byte is dropped,
                // alpha is left zero, and entries past the count stay zero.
                palette[i] = {data[at + 2], data[at + 1], data[at], 0};
            }
            bitmap->palette = palette;
        }
    } else if (compression == kBmpBitFields) {
        // The red, green and blue masks are three 32-bit words right after the info header.
        if (infoEnd + 12 > pixelOffset) {
            return failed(name, "bit-field masks missing");
        }
        KitPixelFormat format;
        if (!componentFromMask(readU32(data, infoEnd), format.redMask, format.redPos,
                               format.redAdjust) ||
            !componentFromMask(readU32(data, infoEnd + 4), format.greenMask, format.greenPos,
                               format.greenAdjust) ||
            !componentFromMask(readU32(data, infoEnd + 8), format.blueMask, format.bluePos,
                               format.blueAdjust)) {
            return failed(name, "unsupported bit-field masks");
        }
        bitmap->pixelFormat = format;
    } else if (bits == 16) {
        // Without bit fields, 16-bit pixels use five-bit masks, with red at bit 10, green at bit 5
        // and an adjust of 3 for each.
        KitPixelFormat format;
        format.redMask = format.greenMask = format.blueMask = 0x1F;
        format.redPos = 10;
        format.greenPos = 5;
        format.redAdjust = format.greenAdjust = format.blueAdjust = 3;
        bitmap->pixelFormat = format;
    } else {
        // 24- and 32-bit pixels hold blue, green and red in their first three bytes.
        bitmap->pixelFormat = byteComponents(16, 8, 0);
    }

    for (int y = 0; y < bitmap->height; ++y) {
        // Bottom-up files store the last picture row first, so output row y comes from file row
        // height - 1 - y.
        const int fileRow = topDown ? y : bitmap->height - 1 - y;
        const uint8_t* line = &data[pixelOffset + static_cast<size_t>(fileRow) * fileStride];
        uint8_t* out = bitmap->row(y);
        if (!indexed) {
            // Deeper pixels are copied unchanged, and the format set above reads them.
            std::copy_n(line, bitmap->bytesPerLine, out);
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const int bitOffset = x * bits;
            const uint8_t byte = line[bitOffset / 8];
            // Pixels are packed from the most significant bit: at 4 bits, x 1 shifts by 0 (the low
            // nibble); at 1 bit, x 3 shifts by 4.
            const int shift = 8 - bits - bitOffset % 8;
            out[x] = static_cast<uint8_t>((byte >> shift) & ((1 << bits) - 1));
        }
    }
    return bitmap;
}
