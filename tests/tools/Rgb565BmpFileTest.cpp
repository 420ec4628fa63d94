/*
 * Tests Rgb565BmpFile, which writes a 16-bit BMP row by row. open names the target file and the
 * width, addRows appends rows of an RGB16 picture bottom-up with -1 standing for a background row,
 * and finish makes the file appear under its name. The tests check the header, what Qt reads back,
 * and that a failed or unfinished write leaves an existing file as it was.
 */
#include "ToolTestSupport.h"

#include "engine/kit/Rgb565BmpFile.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A 16-bit picture whose every pixel tells its own position.
QImage numberedPicture(int width, int height) {
    // Each value combines the row and the column, so a misplaced row or column shows up.
    QImage picture(width, height, QImage::Format_RGB16);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint16_t*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = static_cast<std::uint16_t>(0x0841 * (y + 1) + 3 * x);
    }
    return picture;
}

// Reads a little-endian 32-bit word; bytes past the end of the file stay zero.
std::uint32_t wordAt(const std::string& path, std::size_t offset) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(offset));
    unsigned char bytes[4] = {};
    in.read(reinterpret_cast<char*>(bytes), 4);
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// Rows are given bottom-up in any mix of picture rows and background rows, in batches, and
// the file grows to exactly those rows; Qt's own BMP reader sees the same pixels. Widths of
// every row padding (0 and 2 bytes) are covered.
TEST(Rgb565BmpFileTest, RowsGivenBottomUpMakeThePictureAReaderSees) {
    ToolTestSupport::ensureGuiApplication();
    const fs::path dir = ToolTestSupport::freshDir("bmp-rows");
    // Width 6 gives 12-byte rows with no padding, and width 5 gives 10 bytes padded to 12. The
    // source is 2 pixels wider, so only its first width columns are taken.
    for (const int width : {6, 5}) {
        SCOPED_TRACE(testing::Message() << "width " << width);
        const QImage source = numberedPicture(width + 2, 4);
        const std::string path = (dir / ("rows" + std::to_string(width) + ".bmp")).string();
        Rgb565BmpFile file;
        ASSERT_TRUE(file.open(path, width));
        // Bitmap rows from the bottom: source rows 3, 2, background, 0, 1.
        ASSERT_TRUE(file.addRows(source, {3, 2}));
        // Row -1 adds a background row, which reads back as 0.
        ASSERT_TRUE(file.addRows(source, {-1, 0}));
        ASSERT_TRUE(file.addRows(source, {1}));
        EXPECT_EQ(file.rowCount(), 5);
        EXPECT_FALSE(fs::exists(path)) << "the file appears only when finished";
        ASSERT_TRUE(file.finish());
        EXPECT_FALSE(fs::exists(path + ".partial"));

        // Rows are padded to a multiple of 4 bytes, so 5 rows plus the 66-byte header make 126
        // bytes for either width.
        const int stride = (width * 2 + 3) / 4 * 4;
        EXPECT_EQ(fs::file_size(path), static_cast<std::uintmax_t>(66 + 5 * stride));
        // The BMP header holds the file size at offset 2 and the height at offset 22; a positive
        // height means the rows are stored bottom-up.
        EXPECT_EQ(wordAt(path, 2), static_cast<std::uint32_t>(66 + 5 * stride));
        EXPECT_EQ(wordAt(path, 22), 5u) << "height";
        const QImage read =
            QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB16);
        ASSERT_EQ(read.size(), QSize(width, 5));
        // The last row added, source row 1, is the top row read back.
        const std::vector<int> expected = {1, 0, -1, 2, 3}; // top to bottom
        for (int y = 0; y < 5; ++y) {
            const auto* got = reinterpret_cast<const std::uint16_t*>(read.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                const std::uint16_t want = expected[y] < 0
                                               ? 0
                                               : reinterpret_cast<const std::uint16_t*>(
                                                     source.constScanLine(expected[y]))[x];
                ASSERT_EQ(got[x], want) << "at " << x << "," << y;
            }
        }
    }
}

// Nothing half-written is left under the name, and the file already there is kept.
TEST(Rgb565BmpFileTest, AFailedOrUnfinishedWriteLeavesTheOldFile) {
    const fs::path dir = ToolTestSupport::freshDir("bmp-fail");
    const std::string path = (dir / "kept.bmp").string();
    // This 3-byte file stands for the earlier file, and its size is checked again after the failed
    // writes.
    std::ofstream(path) << "old";
    const QImage source = numberedPicture(8, 2);
    {
        Rgb565BmpFile file;
        ASSERT_TRUE(file.open(path, 8));
        ASSERT_TRUE(file.addRows(source, {0, 1}));
        EXPECT_FALSE(file.addRows(source, {2})) << "a row the picture does not have";
        // Only RGB16 pictures are accepted.
        EXPECT_FALSE(file.addRows(source.convertToFormat(QImage::Format_RGB32), {0}));
        EXPECT_FALSE(file.addRows(numberedPicture(4, 2), {0})) << "a picture too narrow";
    } // dropped unfinished
    Rgb565BmpFile empty;
    ASSERT_TRUE(empty.open(path, 8));
    // finish refuses a bitmap with no rows, and the old 3-byte file stays in place.
    EXPECT_FALSE(empty.finish()) << "a bitmap of no rows";
    EXPECT_EQ(fs::file_size(path), 3u);
    EXPECT_FALSE(fs::exists(path + ".partial"));

    Rgb565BmpFile nowhere;
    // open fails when the folder does not exist, and the later calls on the same object fail too.
    EXPECT_FALSE(nowhere.open((dir / "no-such-folder" / "x.bmp").string(), 8));
    EXPECT_FALSE(nowhere.addRows(source, {0}));
    EXPECT_FALSE(nowhere.finish());
}

} // namespace
