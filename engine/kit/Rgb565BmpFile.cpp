/*
 * Writes a 16-bit 5:6:5 BMP file row by row, with the header written last. open() fixes the width
 * and skips past the header; addRows() gathers picture rows and padding into vectored writes and
 * counts the height; finish() writes the header at offset 0 and commits the file through
 * AtomicFileWriter. Any failure sets `failed`, which makes every later write and the final header
 * write refuse.
 */
#include "engine/kit/Rgb565BmpFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint16_t kPlanes = 1;
constexpr std::uint16_t kBitsPerPixel = 16;
constexpr std::uint32_t kRedMask = 0xF800;
constexpr std::uint32_t kGreenMask = 0x07E0;
constexpr std::uint32_t kBlueMask = 0x001F;
constexpr std::uint32_t kPixelsPerMetre = 2835; // 72 dots per inch
constexpr int kBytesPerPixel = 2;
constexpr int kRowAlignment = 4;
// The header's sizes are 32-bit words: no bitmap may grow past them.
constexpr int kMaxWidth = 1 << 14;
constexpr int kMaxHeight = 1 << 16;
// Pieces handed to one gathering write (Linux takes at most 1024).
constexpr std::size_t kPiecesPerWrite = 1024;

void putWord(std::vector<unsigned char>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

} // namespace

Rgb565BmpFile::~Rgb565BmpFile() = default;

std::vector<unsigned char> Rgb565BmpFile::header() const {
    // The size counts each row's padding: width 3 gives 6 bytes of pixels and an 8-byte stride, so
    // 10 rows make 80 bytes.
    const std::uint32_t imageSize = static_cast<std::uint32_t>(blankRow.size()) * height;
    // Emits 66 bytes: a 14-byte file header, a 40-byte info header and three 4-byte colour masks.
    std::vector<unsigned char> out = {'B', 'M'};
    putWord(out, kHeaderSize + imageSize);
    putWord(out, 0);
    putWord(out, kHeaderSize);
    putWord(out, kInfoHeaderSize);
    putWord(out, static_cast<std::uint32_t>(width));
    putWord(out, static_cast<std::uint32_t>(height));
    // Planes and bit depth are two adjacent 16-bit fields, packed into one little-endian word.
    putWord(out, kPlanes | (static_cast<std::uint32_t>(kBitsPerPixel) << 16));
    putWord(out, kBitFields);
    putWord(out, imageSize);
    putWord(out, kPixelsPerMetre);
    putWord(out, kPixelsPerMetre);
    putWord(out, 0);
    putWord(out, 0);
    putWord(out, kRedMask);
    putWord(out, kGreenMask);
    putWord(out, kBlueMask);
    return out;
}

bool Rgb565BmpFile::open(const std::string& path, int pictureWidth) {
    if (pictureWidth < 1 || pictureWidth > kMaxWidth)
        return false;
    width = pictureWidth;
    height = 0;
    rowBytes = static_cast<std::size_t>(width) * kBytesPerPixel;
    // Rows are rounded up to 4 bytes, as BMP requires; blankRow is one full padded row of zeros.
    const std::size_t stride = (rowBytes + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
    blankRow.assign(stride, 0);
    failed = false;
    writer = std::make_unique<AtomicFileWriter>(path);
    fd = writer->descriptor();
    if (fd < 0) {
        failed = true;
        return false;
    }
    // The rows go after the header, which is written last.
    failed = ::lseek(fd, kHeaderSize, SEEK_SET) != kHeaderSize;
    if (failed)
        writer->fail(errno);
    return !failed;
}

bool Rgb565BmpFile::writeAll(const std::vector<const void*>& pieces,
                             const std::vector<std::size_t>& sizes) {
    std::vector<iovec> vectors(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i)
        vectors[i] = {const_cast<void*>(pieces[i]), sizes[i]};
    std::size_t next = 0;
    while (next < vectors.size() && !failed) {
        const int count = static_cast<int>(std::min(kPiecesPerWrite, vectors.size() - next));
        const ssize_t written = ::writev(fd, &vectors[next], count);
        if (written < 0) {
            // EINTR clears `failed` and retries the same batch.
            failed = errno != EINTR;
            if (failed)
                writer->fail(errno);
            continue;
        }
        // Skip what went out; a short write leaves the rest of a piece for the next call.
        auto left = static_cast<std::size_t>(written);
        // With pieces of 6 and 2 bytes and 7 written, the first piece is skipped and the second is
        // shifted by 1 byte, leaving 1 byte.
        while (next < vectors.size() && left >= vectors[next].iov_len)
            left -= vectors[next++].iov_len;
        if (left > 0) {
            vectors[next].iov_base = static_cast<char*>(vectors[next].iov_base) + left;
            vectors[next].iov_len -= left;
        }
    }
    return !failed;
}

bool Rgb565BmpFile::addRows(const QImage& picture, const std::vector<int>& rows) {
    if (fd < 0 || failed || picture.format() != QImage::Format_RGB16 || picture.width() < width)
        return false;
    for (const int row : rows)
        if (row >= picture.height())
            return false;
    // Caps the total height at kMaxHeight; the check comes before any row is counted.
    if (rows.size() > static_cast<std::size_t>(kMaxHeight - height))
        return false;
    const std::size_t padding = blankRow.size() - rowBytes;
    std::vector<const void*> pieces;
    std::vector<std::size_t> sizes;
    for (const int row : rows) {
        // A negative row number writes a blank row of the full stride.
        if (row < 0) {
            pieces.push_back(blankRow.data());
            sizes.push_back(blankRow.size());
        } else {
            // Only the first `width` pixels of the scan line are written, so a wider picture is
            // cut on the right.
            pieces.push_back(picture.constScanLine(row));
            sizes.push_back(rowBytes);
            if (padding > 0) {
                pieces.push_back(blankRow.data());
                sizes.push_back(padding);
            }
        }
        ++height;
    }
    return writeAll(pieces, sizes);
}

bool Rgb565BmpFile::finish() {
    if (fd < 0)
        return false;
    const std::vector<unsigned char> head = header();
    // A file with no rows gets no header and fails with EINVAL.
    const bool headed =
        !failed && height > 0 &&
        ::pwrite(fd, head.data(), head.size(), 0) == static_cast<ssize_t>(head.size());
    if (!headed)
        writer->fail(height > 0 && errno != 0 ? errno : EINVAL);
    // From here on, addRows() and finish() return false.
    fd = -1;
    return writer->commit();
}

std::string Rgb565BmpFile::error() const {
    return writer ? writer->error() : std::string();
}
