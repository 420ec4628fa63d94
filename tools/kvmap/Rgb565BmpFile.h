#pragma once

#include <QImage>

#include <cstdint>
#include <cstdio>
#include <string>

// A Windows bitmap written row by row straight from 16-bit 5:6:5 pixels (BI_BITFIELDS), so
// that a large picture never needs a second copy in memory. Rows may come in any order;
// the file stores them bottom-up, as every reader expects. The file appears under its
// name only when finish() succeeds.
class Rgb565BmpFile {
public:
    Rgb565BmpFile() = default;
    ~Rgb565BmpFile();
    Rgb565BmpFile(const Rgb565BmpFile&) = delete;
    Rgb565BmpFile& operator=(const Rgb565BmpFile&) = delete;

    bool open(const std::string& path, int width, int height);
    // Puts rows [first, first + count) of a Format_RGB16 picture at least `width` wide at
    // rows [at, at + count) of the bitmap.
    bool putRows(const QImage& picture, int first, int count, int at);
    // Puts the file in place.
    bool finish();

private:
    static constexpr int kHeaderSize = 14 + 40 + 12;
    void writeHeader();
    void putWord(std::uint32_t value);

    std::string finalPath;
    std::string partialPath;
    std::FILE* file = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    bool failed = false;
};
