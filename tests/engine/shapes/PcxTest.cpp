// PCX pictures against ImageMagick: its PCX files load with the right size, palette and
// pixels, and ImageMagick reads ours back with the same pixels.

#include "ShapeTestSupport.h"

#include "engine/shapes/PcxWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

using namespace shapetest;

namespace {

bool haveImageMagick() {
    // An exit status of 0 from `convert -version` is taken as ImageMagick being present; its
    // output is discarded.
    return std::system("convert -version > /dev/null 2>&1") == 0;
}

// Standard output of a shell command as bytes.
std::vector<std::uint8_t> run(const std::string& command) {
    // Reads the command's output in 4096-byte chunks until end of file. If popen fails, the result
    // is empty, and the comparison then fails.
    std::vector<std::uint8_t> out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::uint8_t buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            out.insert(out.end(), buffer, buffer + n);
        }
        pclose(pipe);
    }
    return out;
}

// The picture as red, green, blue bytes through its palette.
std::vector<std::uint8_t> rgbOf(MGL_Shape& shape) {
    // Palette entries hold blue, green and red in the first three of four bytes. They are written
    // in reverse to match ImageMagick's rgb: output.
    std::vector<std::uint8_t> rgb;
    const MGL_BitmapHeader& bitmap = *shape.bitmap();
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            const std::uint8_t* entry = bitmap.palette + 4 * bitmap.row(y)[x];
            rgb.insert(rgb.end(), {entry[2], entry[1], entry[0]});
        }
    }
    return rgb;
}

} // namespace

TEST(PcxWriter, ARunOfOneHundredBytesIsTwoRunsAndTheLastByte) {
    struct Case {
        std::uint8_t value;
        std::vector<std::uint8_t> tokens;
    };
    // A count byte is 0xC0 plus at most 63, and the last byte of a run goes out on its own: 100 =
    // 63 + 36 + 1. A lone 5 is written bare, but 200 is at or above 0xC0 and needs a 0xC1 count of
    // one.
    const Case cases[] = {
        {5, {0xC0 | 63, 5, 0xC0 | 36, 5, 5}},
        {200, {0xC0 | 63, 200, 0xC0 | 36, 200, 0xC1, 200}},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> row(100, c.value);
        std::vector<std::uint8_t> out;
        PcxWriter::encodeRow(row.data(), 100, out);
        EXPECT_EQ(out, c.tokens);
    }
    // Traced: 1 is bare, the pair of 2s becomes 0xC1 2 followed by a bare 2, and 193 takes a count
    // of one.
    const std::vector<std::uint8_t> mixed = {1, 2, 2, 193};
    std::vector<std::uint8_t> out;
    PcxWriter::encodeRow(mixed.data(), 4, out);
    EXPECT_EQ(out, (std::vector<std::uint8_t>{1, 0xC1, 2, 2, 0xC1, 193}));
}

TEST(PcxAgainstImageMagick, ItsPcxLoadsWithTheSameSizePaletteAndPixels) {
    if (!haveImageMagick()) {
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    }
    WorkingDir dir;
    // An odd width exercises the padded rows of the PCX files ImageMagick writes.
    ASSERT_EQ(std::system("convert -size 37x23 plasma:fractal -seed 7 -colors 200 -type Palette "
                          "-compress RLE pcx:magick.pcx > /dev/null 2>&1"),
              0);
    MGL_Shape shape;
    ASSERT_EQ(shape.loadOpaque("magick.pcx"), 1);
    EXPECT_EQ(shape.width(), 37);
    EXPECT_EQ(shape.height(), 23);
    ASSERT_NE(shape.palette(), nullptr);
    // ImageMagick's own decoding of its file, 37 x 23 x 3 bytes, is the reference.
    const std::vector<std::uint8_t> expected = run("convert magick.pcx -depth 8 rgb:-");
    ASSERT_EQ(expected.size(), 37u * 23u * 3u);
    EXPECT_EQ(rgbOf(shape), expected);
}

TEST(PcxAgainstImageMagick, OurPcxReadsBackInImageMagickWithTheSamePixels) {
    if (!haveImageMagick()) {
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    }
    WorkingDir dir;
    renderSurface();
    std::vector<std::uint8_t> pixels(101 * 7);
    // In each row of 101, columns below 80 hold row * 40 (0, 40, ... 240) as one 80-byte run, past
    // the 63 limit. Columns 80 to 100 hold 190 + i % 7, which gives values of 192 and above.
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // Long runs, runs longer than 63 and lone bytes of 192 and more.
        pixels[i] = i % 101 < 80 ? static_cast<std::uint8_t>(i / 101 * 40)
                                 : static_cast<std::uint8_t>(190 + i % 7);
    }
    const auto palette = testPalette(3);
    MGL_Shape shape;
    ASSERT_EQ(shape.setPicture(101, 7, pixels.data(), palette.data(), 0), 1);
    // savePCX reports success with 0, unlike loadOpaque and setPicture, which return 1.
    ASSERT_EQ(shape.savePCX("ours.pcx"), 0);
    const std::vector<std::uint8_t> size = run("identify -format '%w %h' ours.pcx");
    EXPECT_EQ(std::string(size.begin(), size.end()), "101 7");
    EXPECT_EQ(run("convert ours.pcx -depth 8 rgb:-"), rgbOf(shape));

    // And it loads back through our own loader unchanged.
    MGL_Shape again;
    ASSERT_EQ(again.loadOpaque("ours.pcx"), 1);
    EXPECT_EQ(rgbOf(again), rgbOf(shape));
}

TEST(PcxWriter, PicturesWiderThanFiveThousandPixelsAreNotWritten) {
    WorkingDir dir;
    const std::vector<std::uint8_t> pixels(5001, 1);
    const auto palette = testPalette();
    MGL_Shape shape;
    ASSERT_EQ(shape.setPicture(5001, 1, pixels.data(), palette.data(), 0), 1);
    // A 5001-pixel row is refused with -1, and no file is created.
    EXPECT_EQ(shape.savePCX("wide.pcx"), -1);
    EXPECT_FALSE(std::filesystem::exists("wide.pcx"));

    MGL_Shape empty;
    ::testing::internal::CaptureStdout();
    // A shape with no picture also returns -1 and prints the exact line checked below.
    EXPECT_EQ(empty.savePCX("none.pcx"), -1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "savePCX - no bitmap!!!! filename=none.pcx\n");
}
