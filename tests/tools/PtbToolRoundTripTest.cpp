/*
 * Tests the ptbtool build, extract, list and run entry points. The first test writes pictures and
 * a codes file, builds a picture table from that folder and extracts it to another folder. It then
 * checks that kinds, transparency, map codes and indexed pixels come back unchanged. The second
 * builds from a paletted PCX made by ImageMagick, with no codes file. The third feeds malformed
 * codes lines, a non-table file and bad command lines, and checks the exit statuses.
 */
#include "ToolTestSupport.h"

#include "tools/ptbtool/CodesFile.h"
#include "tools/ptbtool/PictureTableFile.h"
#include "tools/ptbtool/PtbTool.h"

#include <gtest/gtest.h>

#include <QImage>

#include <fstream>

namespace fs = std::filesystem;

namespace {

// An indexed picture whose index 0 is transparent, with a pattern that tells every pixel
// apart from its neighbours.
QImage patternPicture(int w, int h, int salt) {
    // Colour i is built from multiplied channel values so that neighbouring indices differ, and
    // only index 0 gets zero alpha. The salt shifts the green channel and the pixel pattern, so
    // each entry's picture differs.
    QImage image(w, h, QImage::Format_Indexed8);
    QList<QRgb> colours;
    for (int i = 0; i < 256; ++i)
        colours.push_back(
            qRgba((i * 37) & 255, (i * 91 + salt) & 255, (i * 13) & 255, i ? 255 : 0));
    image.setColorTable(colours);
    // Roughly one pixel in five, where x*7 + y*3 + salt is a multiple of 5, uses the transparent
    // index 0; the rest take (x + y*w + salt) mod 256.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.scanLine(y)[x] =
                static_cast<uchar>((x * 7 + y * 3 + salt) % 5 == 0 ? 0 : (x + y * w + salt) % 256);
    return image;
}

// Both pictures must be indexed, of equal size and with equal index bytes. Colour table entries
// are compared on RGB only, so a change of alpha between build and extract does not count.
bool samePixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.format() != QImage::Format_Indexed8 ||
        b.format() != QImage::Format_Indexed8)
        return false;
    for (int y = 0; y < a.height(); ++y)
        if (!std::equal(a.constScanLine(y), a.constScanLine(y) + a.width(), b.constScanLine(y)))
            return false;
    for (int i = 0; i < a.colorCount(); ++i)
        if ((a.color(i) & 0xFFFFFFu) != (b.color(i) & 0xFFFFFFu))
            return false;
    return true;
}

} // namespace

TEST(PtbToolRoundTripTest, BuildThenExtractKeepsPixelsAndCodes) {
    ToolTestSupport::ensureGuiApplication();
    const fs::path source = ToolTestSupport::freshDir("ptbtool-source");
    const fs::path extracted = ToolTestSupport::freshDir("ptbtool-extracted");
    const fs::path table = source / "round.ptb";

    // Entry 0: a map shape blocking its centre and side A; 1: nothing; 2: a plain opaque
    // picture; 3: a tall map shape blocking side D.
    std::vector<CodesFile::Line> lines(4);
    // Entry 1 has size 0 by 0 and no picture, matching its kind 0.
    const QSize sizes[] = {{96, 48}, {0, 0}, {40, 30}, {96, 150}};
    for (int i = 0; i < 4; ++i) {
        lines[i].index = i;
        // Kind 0 goes to entry 1, kind 1 to the plain picture 2, and kind 2 to the map shapes 0
        // and 3. The plain picture has transparentIndex -1 and the others 0.
        lines[i].kind = i == 1 ? 0 : i == 2 ? 1 : 2;
        lines[i].transparentIndex = i == 2 ? -1 : 0;
        if (i != 1) {
            lines[i].picture = "in" + std::to_string(i) + ".png";
            ASSERT_TRUE(patternPicture(sizes[i].width(), sizes[i].height(), i)
                            .save(QString::fromStdString((source / lines[i].picture).string())));
        }
    }
    lines[0].codes.block(MapCodes::Centre);
    lines[0].codes.block(MapCodes::NE);
    lines[0].codes.edges[0] = 3; // codes other than 6 travel unchanged
    lines[3].codes.block(MapCodes::SE);
    ASSERT_TRUE(CodesFile::write((source / CodesFile::fileName).string(), lines));

    ASSERT_EQ(PtbTool::build(source.string(), table.string()), 0);
    ASSERT_EQ(PtbTool::extract(table.string(), extracted.string()), 0);

    std::vector<CodesFile::Line> back;
    std::string error;
    ASSERT_TRUE(CodesFile::read((extracted / CodesFile::fileName).string(), back, error)) << error;
    ASSERT_EQ(back.size(), lines.size());
    // Codes are compared for every entry, but kind 0 entries have no picture, so pixels and
    // transparency are checked only for the rest.
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(back[i].kind, lines[i].kind) << i;
        EXPECT_EQ(back[i].codes.centre, lines[i].codes.centre) << i;
        EXPECT_EQ(back[i].codes.edges, lines[i].codes.edges) << i;
        if (lines[i].kind == 0)
            continue;
        EXPECT_EQ(back[i].transparentIndex, lines[i].transparentIndex) << i;
        QImage original((source / lines[i].picture).string().c_str());
        QImage copy((extracted / back[i].picture).string().c_str());
        EXPECT_TRUE(samePixels(original, copy)) << "entry " << i;
    }
}

TEST(PtbToolRoundTripTest, BuildsFromAnImageMagickPcxWithoutACodesFile) {
    ToolTestSupport::ensureGuiApplication();
    // The test is skipped when the convert command cannot run, since the PCX is made with it.
    if (std::system("convert -version > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "ImageMagick is not installed";
    const fs::path source = ToolTestSupport::freshDir("ptbtool-pcx");
    const fs::path png = ToolTestSupport::freshDir("ptbtool-pcx-png") / "art.png";
    QImage art(24, 16, QImage::Format_RGB32);
    for (int y = 0; y < art.height(); ++y)
        for (int x = 0; x < art.width(); ++x)
            art.setPixel(x, y,
                         qRgb((x % 8) * 30, (y % 8) * 30, (x + y) % 2 ? 200 : 40)); // 128 colours
    ASSERT_TRUE(art.save(QString::fromStdString(png.string())));
    const std::string command =
        "convert '" + png.string() + "' -type Palette '" + (source / "art.pcx").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);

    const fs::path table = source / "art.ptb";
    // With no codes file in the folder, build still makes one entry from art.pcx, and the test
    // expects that entry marked as a map shape.
    ASSERT_EQ(PtbTool::build(source.string(), table.string()), 0);
    std::vector<TableEntry> entries;
    std::string error;
    ASSERT_TRUE(PictureTableFile::read(table.string(), entries, error)) << error;
    ASSERT_EQ(entries.size(), 1u);
    ASSERT_TRUE(entries[0].present);
    EXPECT_TRUE(entries[0].mapShape);
    const QImage shown = entries[0].toIndexedImage();
    ASSERT_EQ(shown.size(), art.size());
    // Each pixel is compared as RGB after toIndexedImage, ignoring alpha.
    for (int y = 0; y < art.height(); ++y)
        for (int x = 0; x < art.width(); ++x)
            ASSERT_EQ(shown.pixel(x, y) & 0xFFFFFFu, art.pixel(x, y) & 0xFFFFFFu) << x << "," << y;
}

TEST(PtbToolRoundTripTest, RejectsBadInput) {
    ToolTestSupport::ensureGuiApplication();
    const fs::path dir = ToolTestSupport::freshDir("ptbtool-bad");
    struct Case {
        const char* codes;
        const char* why;
    };
    // Each line holds an index, a kind, 14 further numbers and a picture name; each case spoils
    // one part of an otherwise valid line.
    const Case cases[] = {
        {"0 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n", "a line without a picture name"},
        {"0 7 0 0 0 0 0 0 0 0 0 0 0 0 0 0 x.png\n", "an unknown kind"},
        {"999999999 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 x.png\n", "an absurd index"},
        {"0 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 missing.png\n", "a missing picture"},
    };
    for (const Case& c : cases) {
        // Writing the codes file anew for each case replaces the previous case's line, so each
        // build sees exactly one bad line.
        std::ofstream(dir / CodesFile::fileName) << c.codes;
        EXPECT_NE(PtbTool::build(dir.string(), (dir / "out.ptb").string()), 0) << c.why;
    }
    std::ofstream(dir / "junk.ptb") << "not a table";
    EXPECT_NE(PtbTool::list((dir / "junk.ptb").string()), 0);
    // Help exits with 0 and an unknown command with 2, whereas a failed build only has to exit
    // non-zero.
    EXPECT_EQ(PtbTool::run({"build", "--help"}), 0);
    EXPECT_EQ(PtbTool::run({"frobnicate"}), 2);
}
