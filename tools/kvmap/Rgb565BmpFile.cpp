/*
 * Writes a 16-bit 5:6:5 bitmap into a ".partial" file beside its target. open() writes the header,
 * putRows() seeks each row to its bottom-up place and writes it with padding, and finish() closes
 * the file and renames it into place. Any write error sets failed, which stays set and stops
 * further rows; an unfinished or failed file is deleted.
 */
#include "tools/kvmap/Rgb565BmpFile.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint16_t kPlanes = 1;
constexpr std::uint16_t kBitsPerPixel = 16;
constexpr std::uint32_t kRedMask = 0xF800;
constexpr std::uint32_t kGreenMask = 0x07E0;
constexpr std::uint32_t kBlueMask = 0x001F;
constexpr std::uint32_t kPixelsPerMetre = 2835; // 72 dots per inch

} // namespace

// The file is still open only when finish() never ran, so the partial file is deleted.
Rgb565BmpFile::~Rgb565BmpFile() {
    if (file != nullptr) {
        std::fclose(file);
        std::remove(partialPath.c_str());
    }
}

void Rgb565BmpFile::putWord(std::uint32_t value) {
    const unsigned char bytes[4] = {
        static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
        static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    failed = failed || std::fwrite(bytes, 1, 4, file) != 4;
}

void Rgb565BmpFile::writeHeader() {
    const std::uint32_t imageSize = static_cast<std::uint32_t>(stride) * height;
    failed = failed || std::fwrite("BM", 1, 2, file) != 2;
    putWord(kHeaderSize + imageSize);
    putWord(0);
    putWord(kHeaderSize);
    putWord(kInfoHeaderSize);
    putWord(static_cast<std::uint32_t>(width));
    putWord(static_cast<std::uint32_t>(height));
    // Planes (1) and bits per pixel (16) are two 16-bit header fields packed into one
    // little-endian word.
    putWord(kPlanes | (static_cast<std::uint32_t>(kBitsPerPixel) << 16));
    putWord(kBitFields);
    putWord(imageSize);
    putWord(kPixelsPerMetre);
    putWord(kPixelsPerMetre);
    putWord(0);
    putWord(0);
    putWord(kRedMask);
    putWord(kGreenMask);
    putWord(kBlueMask);
}

bool Rgb565BmpFile::open(const std::string& path, int pictureWidth, int pictureHeight) {
    finalPath = path;
    partialPath = path + ".partial";
    width = pictureWidth;
    height = pictureHeight;
    // Rows are padded to four bytes: width 5 gives 10 bytes of pixels and a stride of 12.
    stride = (width * 2 + 3) / 4 * 4;
    file = std::fopen(partialPath.c_str(), "wb");
    if (file == nullptr)
        return false;
    writeHeader();
    return !failed;
}

// Bad arguments return false without setting failed. Bitmap row at+i lands at file row
// height-1-(at+i): in a 100-row bitmap, row 0 sits at kHeaderSize + 99*stride.
bool Rgb565BmpFile::putRows(const QImage& picture, int first, int count, int at) {
    if (file == nullptr || picture.format() != QImage::Format_RGB16 || picture.width() < width ||
        at < 0 || at + count > height)
        return false;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 2;
    const std::vector<char> padding(static_cast<std::size_t>(stride) - rowBytes, 0);
    for (int i = 0; i < count && !failed; ++i) {
        const long offset = kHeaderSize + static_cast<long>(height - 1 - (at + i)) * stride;
        failed = std::fseek(file, offset, SEEK_SET) != 0 ||
                 std::fwrite(picture.constScanLine(first + i), 1, rowBytes, file) != rowBytes ||
                 (!padding.empty() &&
                  std::fwrite(padding.data(), 1, padding.size(), file) != padding.size());
    }
    return !failed;
}

bool Rgb565BmpFile::finish() {
    if (file == nullptr)
        return false;
    const bool closed = std::fclose(file) == 0;
    file = nullptr;
    // A failed write, close or rename removes the partial file.
    if (failed || !closed || std::rename(partialPath.c_str(), finalPath.c_str()) != 0) {
        std::remove(partialPath.c_str());
        return false;
    }
    return true;
}
