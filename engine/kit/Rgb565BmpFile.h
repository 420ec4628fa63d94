#pragma once

#include "engine/base/AtomicFileWriter.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A Windows bitmap written straight from 16-bit 5:6:5 pixels (BI_BITFIELDS), so that a large
// picture never needs a second copy in memory. The file stores rows bottom-up, as every
// reader expects, and here they are given in that order: the file grows sequentially, a
// band of rows at a time, and its height is known only when it is finished. The file
// appears under its name only when finish() succeeds.
class Rgb565BmpFile {
public:
    Rgb565BmpFile() = default;
    ~Rgb565BmpFile();
    Rgb565BmpFile(const Rgb565BmpFile&) = delete;
    Rgb565BmpFile& operator=(const Rgb565BmpFile&) = delete;

    bool open(const std::string& path, int width);

    // Adds picture rows `rows` (row numbers of a Format_RGB16 picture at least `width`
    // wide), in the order given, as the next rows of the bitmap going up; a row number
    // below zero stands for a row of background.
    bool addRows(const QImage& picture, const std::vector<int>& rows);
    int rowCount() const { return height; }

    // Writes the header for the rows added and puts the file in place.
    bool finish();
    // Why open() or finish() failed, with the system's reason.
    std::string error() const;

private:
    static constexpr int kHeaderSize = 14 + 40 + 12;
    std::vector<unsigned char> header() const;
    bool writeAll(const std::vector<const void*>& pieces, const std::vector<std::size_t>& sizes);

    std::unique_ptr<AtomicFileWriter> writer;
    int fd = -1;
    int width = 0;
    int height = 0;
    std::size_t rowBytes = 0;
    std::vector<unsigned char> blankRow; // a row of background with the row padding
    bool failed = false;
};
