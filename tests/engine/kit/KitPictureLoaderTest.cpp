/*
 * Checks the PCX and BMP picture loader against pictures written by ImageMagick's convert tool,
 * and against hand-built and randomly damaged byte images. A 7 by 5 plain PPM of fixed colours is
 * generated from colourAt and converted into each format inside a WorkingDir. Each result is
 * probed with checkPCX or checkBMP, then loaded or decoded into a KitBitmap. expectPictureColours
 * draws the bitmap onto a KitSurface and compares every pixel with the 5:6:5 packing of the colour
 * it came from. Tests that need convert skip themselves when it cannot be run.
 */
#include "KitTestDir.h"

#include "engine/kit/KitPictureLoader.h"
#include "engine/kit/KitSurface.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <sstream>

using namespace kittest;

namespace {

struct Rgb {
    int red;
    int green;
    int blue;
};

// Colours 5:6:5 holds exactly, so every format round-trips them.
const std::vector<Rgb> kColours = {{248, 0, 0},     {0, 252, 0},    {0, 0, 248},
                                   {248, 252, 248}, {0, 0, 0},      {128, 64, 32},
                                   {40, 200, 96},   {200, 100, 48}, {8, 4, 8}};
constexpr int kWidth = 7;
constexpr int kHeight = 5;

// Picks a colour by stepping three entries per column and two per row, wrapping over the nine
// colours. At x = 2, y = 1 the index is (6 + 2) % 9 = 8, giving {8, 4, 8}. Since 3 and 2 are not
// multiples of 9, horizontal and vertical neighbours always differ.
Rgb colourAt(int x, int y) {
    return kColours[(x * 3 + y * 2) % kColours.size()];
}

// Builds an ASCII P3 PPM: magic, width and height, maximum sample 255, then one red-green-blue
// triple per line in row-major order from the top row.
std::string plainPpm() {
    std::ostringstream ppm;
    ppm << "P3\n" << kWidth << " " << kHeight << "\n255\n";
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgb c = colourAt(x, y);
            ppm << c.red << " " << c.green << " " << c.blue << "\n";
        }
    }
    return ppm.str();
}

// Runs convert with all output discarded; a zero status from std::system is taken to mean the tool
// can be run.
bool haveConvert() {
    return std::system("convert -version > /dev/null 2>&1") == 0;
}

// Writes the test picture with ImageMagick; false when convert failed.
bool convertTo(const WorkingDir& dir, const std::string& options, const std::string& target) {
    // Rewrites source.ppm before every conversion, because the command names it relatively and
    // relies on WorkingDir having made its directory current.
    dir.write("source.ppm", plainPpm());
    // target may carry a prefix such as BMP3:, which convert takes as the output format; its
    // stderr is discarded.
    const std::string command = "convert source.ppm " + options + " " + target + " 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

// ASSERT_ macros here return only from this void helper, so a mismatch ends the pixel check but
// not the caller's loop over cases.
void expectPictureColours(const KitBitmap& bitmap) {
    ASSERT_EQ(bitmap.width, kWidth);
    ASSERT_EQ(bitmap.height, kHeight);
    // Drawing through a real surface also checks the palette or pixel-format conversion, not just
    // the decoded indices.
    auto surface = KitSurface::create(kWidth, kHeight);
    surface->putBitmap(0, 0, bitmap);
    const KitPixelFormat format = KitPixelFormat::rgb565();
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgb c = colourAt(x, y);
            ASSERT_EQ(surface->row(y)[x], format.pack(c.red, c.green, c.blue))
                << "at " << x << "," << y;
        }
    }
}

// Reads the whole file as raw bytes; if the file cannot be opened the vector comes back empty.
std::vector<uint8_t> fileBytes(const WorkingDir& dir, const std::string& name) {
    std::ifstream in(dir.path() / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(KitPictureLoader, ReadsImageMagickPictures) {
    if (!haveConvert()) {
        GTEST_SKIP() << "ImageMagick convert not installed";
    }
    WorkingDir dir;
    struct Case {
        const char* options;
        const char* file;
        bool pcx;
        int bitsPerPixel;
    };
    const Case cases[] = {
        {"-type Palette", "palette.pcx", true, 8},
        {"-type TrueColor", "true.pcx", true, 24},
        {"-type Palette", "BMP3:palette.bmp", false, 8},
        {"-type TrueColor", "BMP3:true.bmp", false, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(convertTo(dir, c.options, c.file));
        std::string name = c.file;
        // Strips a format prefix. For BMP3:palette.bmp, find gives 4 and the name becomes
        // palette.bmp. For palette.pcx, find returns npos, npos + 1 wraps to 0, and the whole name
        // stays.
        name = name.substr(name.find(':') + 1);
        KitPictureLoader::Header header;
        if (c.pcx) {
            // Each check must accept its own format and the other check must refuse it, so neither
            // probe mistakes the other's files.
            ASSERT_TRUE(KitPictureLoader::checkPCX(name, &header));
            EXPECT_FALSE(KitPictureLoader::checkBMP(name));
        } else {
            ASSERT_TRUE(KitPictureLoader::checkBMP(name, &header));
            EXPECT_FALSE(KitPictureLoader::checkPCX(name));
        }
        EXPECT_EQ(header.width, kWidth);
        EXPECT_EQ(header.height, kHeight);
        auto bitmap = c.pcx ? KitPictureLoader::loadPCX(name) : KitPictureLoader::loadBMP(name);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->bitsPerPixel, c.bitsPerPixel);
        // Eight-bit pictures carry a palette and no pixel format; deeper ones carry the reverse.
        EXPECT_EQ(bitmap->palette.has_value(), c.bitsPerPixel == 8);
        EXPECT_EQ(bitmap->pixelFormat.has_value(), c.bitsPerPixel > 8);
        expectPictureColours(*bitmap);
    }
}

TEST(KitPictureLoader, FallsBackToTheBitmapsDirectory) {
    if (!haveConvert()) {
        GTEST_SKIP() << "ImageMagick convert not installed";
    }
    WorkingDir dir;
    std::filesystem::create_directories(dir.path() / "bitmaps");
    // The file sits in a bitmaps subdirectory under a differently cased name, yet the plain
    // lower-case name must be found there. Loading with false must leave the palette out, and an
    // absent name must give null.
    ASSERT_TRUE(convertTo(dir, "-type Palette", "bitmaps/Tree.PCX"));
    EXPECT_TRUE(KitPictureLoader::checkPCX("tree.pcx"));
    auto bitmap = KitPictureLoader::loadPCX("tree.pcx", false);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_FALSE(bitmap->palette.has_value());
    EXPECT_EQ(KitPictureLoader::loadPCX("missing.pcx"), nullptr);
}

TEST(KitPictureLoader, RefusesHeadersThatPromiseMoreThanTheFileHolds) {
    // A 128-byte header block followed by four data bytes, all zero until the fields below are
    // set.
    std::vector<uint8_t> pcx(128 + 4, 0);
    pcx[0] = 10;
    pcx[1] = 5;
    pcx[2] = 1;
    pcx[3] = 8;
    pcx[65] = 1;
    pcx[8] = pcx[9] = pcx[10] = pcx[11] = 0x7F; // 32768 x 32768
    pcx[66] = 0x00;
    pcx[67] = 0x80;
    // The declared picture is far larger than four data bytes can hold, so decoding must refuse
    // it.
    EXPECT_EQ(KitPictureLoader::decodePCX(pcx, true, "huge.pcx"), nullptr);

    pcx[8] = 3; // 4 x 1, but bytes per line 0x8000 and only four data bytes
    pcx[9] = pcx[10] = pcx[11] = 0;
    EXPECT_EQ(KitPictureLoader::decodePCX(pcx, true, "short.pcx"), nullptr);
    pcx[66] = 4;
    pcx[67] = 0;
    pcx.back() = 0xC5; // a run flag with no value byte after it
    EXPECT_EQ(KitPictureLoader::decodePCX(pcx, true, "cut.pcx"), nullptr);
    pcx.back() = 7;
    // With bytes per line now matching the width and a plain value in the last byte, the same
    // header decodes. This shows the earlier refusals came from the fields that were changed.
    EXPECT_NE(KitPictureLoader::decodePCX(pcx, true, "good.pcx"), nullptr);
    pcx[1] = 6; // unknown version
    EXPECT_EQ(KitPictureLoader::decodePCX(pcx, true, "version.pcx"), nullptr);

    // 54 header bytes plus one pixel row. A 1 by 1 24-bit picture needs 3 bytes, padded to four as
    // BMP rows are.
    std::vector<uint8_t> bmp(54 + 4, 0);
    bmp[0] = 'B';
    bmp[1] = 'M';
    bmp[10] = 54;
    bmp[14] = 40;
    bmp[18] = 1; // 1 x 1
    bmp[22] = 1;
    bmp[28] = 24;
    EXPECT_NE(KitPictureLoader::decodeBMP(bmp, true, "good.bmp"), nullptr);
    bmp[10] = 200; // pixels beyond the end
    EXPECT_EQ(KitPictureLoader::decodeBMP(bmp, true, "offset.bmp"), nullptr);
    bmp[10] = 54;
    bmp[22] = 0x40; // 64 rows
    // 64 rows of 4 bytes would need 256 bytes after the header, but only 4 exist.
    EXPECT_EQ(KitPictureLoader::decodeBMP(bmp, true, "rows.bmp"), nullptr);
    bmp[22] = 1;
    bmp[14] = 108; // a newer information header is not the 40-byte one
    EXPECT_EQ(KitPictureLoader::decodeBMP(bmp, true, "v4.bmp"), nullptr);
}

TEST(KitPictureLoader, SurvivesDamagedFiles) {
    if (!haveConvert()) {
        GTEST_SKIP() << "ImageMagick convert not installed";
    }
    WorkingDir dir;
    ASSERT_TRUE(convertTo(dir, "-type Palette", "p.pcx"));
    ASSERT_TRUE(convertTo(dir, "-type Palette", "BMP3:p.bmp"));
    const std::vector<uint8_t> pcx = fileBytes(dir, "p.pcx");
    const std::vector<uint8_t> bmp = fileBytes(dir, "p.bmp");
    // A fixed seed damages the files the same way on every run, so any failure repeats.
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        for (const auto* original : {&pcx, &bmp}) {
            std::vector<uint8_t> damaged = *original;
            // Overwrites one to six bytes at random positions, then cuts the file to a random
            // length from 0 up to its full size.
            const int changes = 1 + static_cast<int>(random() % 6);
            for (int i = 0; i < changes; ++i) {
                damaged[random() % damaged.size()] = static_cast<uint8_t>(random());
            }
            damaged.resize(random() % (damaged.size() + 1));
            std::unique_ptr<KitBitmap> bitmap =
                original == &pcx ? KitPictureLoader::decodePCX(damaged, true, "x")
                                 : KitPictureLoader::decodeBMP(damaged, true, "x");
            if (bitmap) {
                // Any bitmap that is accepted must hold pixel storage for every declared row.
                // Drawing it at (-1,-1) on an 8 by 8 surface then exercises the clipped copy over
                // those pixels.
                ASSERT_GE(bitmap->pixels.size(),
                          static_cast<size_t>(bitmap->bytesPerLine) * bitmap->height);
                auto surface = KitSurface::create(8, 8);
                surface->putBitmap(-1, -1, *bitmap);
            }
        }
    }
}
