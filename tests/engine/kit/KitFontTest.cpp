/*
 * Checks KitFont from parsing its keyed text descriptions, through finding description and font
 * files, to drawing text on a KitSurface and its tie to DisplayKit's current font. The drawing
 * test compares pixels directly, because the font draws only pure kRed on the kBlack surface. The
 * inked rectangle can then be checked against textBounds, against a shifted second drawing and
 * against a clip rectangle. Tests that need the DejaVu font file skip when it is absent.
 */
#include "KitTestDir.h"
#include "KitTestPictures.h"

#include "engine/kit/DisplayKit.h"
#include "engine/kit/KitFont.h"

#include <gtest/gtest.h>

using namespace kittest;

namespace {

const std::string kSansFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

bool haveSansFont() {
    return std::filesystem::exists(kSansFont);
}

} // namespace

TEST(KitFont, ParsesDescriptions) {
    struct Case {
        const char* text;
        bool ok;
        int size;
        int weight;
        bool italic;
    };
    // Padding, CR line ends, # comments and unknown keys such as future are ignored. Weight
    // defaults to 400 and bold means 700. A description fails with no size, with a size of 3, with
    // a size that is not a number, with an unknown weight, or with neither a file nor a family.
    const Case cases[] = {
        {"file a.ttf\nsize 22\n", true, 22, 400, false},
        {"# tms\n  file  a.ttf  \r\nsize 15\nweight bold\nstyle italic\nfuture x\n", true, 15, 700,
         true},
        {"family DejaVu Sans\nsize 11\nweight 600\n", true, 11, 600, false},
        {"file a.ttf\n", false, 0, 400, false},           // no size
        {"size 12\n", false, 12, 400, false},             // no font
        {"file a.ttf\nsize 3\n", false, 0, 400, false},   // too small
        {"file a.ttf\nsize 12x\n", false, 0, 400, false}, // not a number
        {"file a.ttf\nsize 12\nweight heavy\n", false, 12, 400, false},
    };
    for (const Case& c : cases) {
        KitFont::Description description;
        std::string error;
        EXPECT_EQ(KitFont::parseDescription(c.text, description, error), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(description.pixelSize, c.size) << c.text;
            EXPECT_EQ(description.weight, c.weight) << c.text;
            EXPECT_EQ(description.italic, c.italic) << c.text;
        } else {
            EXPECT_FALSE(error.empty()) << c.text;
        }
    }
}

TEST(KitFont, FindsFilesBesideTheDescriptionAndUnderFonts) {
    if (!haveSansFont()) {
        GTEST_SKIP() << "DejaVu fonts not installed";
    }
    WorkingDir dir;
    std::filesystem::create_directories(dir.path() / "Support");
    std::filesystem::copy_file(kSansFont, dir.path() / "Support" / "sans.ttf");
    dir.write("Support/tms15.fnt", "file sans.ttf\nsize 15\n");
    dir.write("FONTS/only.fnt", "file " + kSansFont + "\nsize 20\nweight bold\n");
    dir.write("Support/bad.fnt", "file missing.ttf\nsize 15\n");

    // The description sits in Support and names sans.ttf without a path, so the backslash name is
    // matched ignoring case and the font file is found beside the description.
    auto beside = KitFont::load("support\\TMS15.FNT");
    ASSERT_NE(beside, nullptr);
    EXPECT_EQ(beside->description().pixelSize, 15);
    EXPECT_GT(beside->height(), 10);

    // With no directory given, only.fnt is found under FONTS; it names an absolute path at size
    // 20, so it stands taller than the 15-pixel font.
    auto underFonts = KitFont::load("only.fnt");
    ASSERT_NE(underFonts, nullptr);
    EXPECT_GT(underFonts->height(), beside->height());

    // A description whose font file is missing loads nothing, the same as a description that
    // cannot be found.
    EXPECT_EQ(KitFont::load("support\\bad.fnt"), nullptr);
    EXPECT_EQ(KitFont::load("nowhere.fnt"), nullptr);
}

TEST(KitFont, DrawsOnlyInsideItsMeasuredBoundsAndClip) {
    if (!haveSansFont()) {
        GTEST_SKIP() << "DejaVu fonts not installed";
    }
    auto font = KitFont::fromDescription({kSansFont, "", 16, 400, false});
    ASSERT_NE(font, nullptr);
    const std::string text = "Wall";
    const KitRect bounds = font->textBounds(4, 3, text);
    EXPECT_EQ(bounds.width(), font->textWidth(text));
    EXPECT_EQ(bounds.height(), font->ascent() + font->descent());
    EXPECT_GT(font->textWidth("WWWW"), font->textWidth("iiii"));

    auto surface = KitSurface::create(80, 30);
    EXPECT_EQ(surface->drawText(4, 3, text, *font, kRed), bounds);
    // inked starts inverted (left 80, right 0) so the first red pixel sets all four edges; KitRect
    // takes left, top, right and bottom in that order.
    KitRect inked{80, 30, 0, 0};
    for (int y = 0; y < surface->height(); ++y) {
        for (int x = 0; x < surface->width(); ++x) {
            const uint16_t pixel = surface->row(y)[x];
            ASSERT_TRUE(pixel == kBlack || pixel == kRed) << "no blending at " << x << "," << y;
            if (pixel == kRed) {
                inked = {std::min(inked.left, x), std::min(inked.top, y),
                         std::max(inked.right, x + 1), std::max(inked.bottom, y + 1)};
            }
        }
    }
    ASSERT_FALSE(inked.isEmpty());
    EXPECT_EQ(inked.intersected(bounds), inked) << "ink outside the measured bounds";
    EXPECT_GT(inked.width(), bounds.width() / 2);

    // Drawn again elsewhere (from the font's kept mask), the same pixels move along.
    auto moved = KitSurface::create(80, 30);
    moved->drawText(10, 7, text, *font, kRed);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 80; ++x) {
            // The second drawing starts 6 to the right and 4 down from the first, so each pixel
            // maps back to (x - 6, y - 4), and pixels left of or above that shift must stay black.
            const bool shiftedInside = x >= 6 && y >= 4;
            const uint16_t expected = shiftedInside ? surface->row(y - 4)[x - 6] : kBlack;
            ASSERT_EQ(moved->row(y)[x], expected) << x << "," << y;
        }
    }

    auto clipped = KitSurface::create(80, 30);
    // The clip rectangle keeps columns 0 to 11, so no pixel from column 12 on may change.
    clipped->setClipRect({0, 0, 12, 30});
    clipped->drawText(4, 3, text, *font, kRed);
    for (int y = 0; y < 30; ++y) {
        for (int x = 12; x < 80; ++x) {
            ASSERT_EQ(clipped->row(y)[x], kBlack);
        }
    }
}

TEST(KitFont, DestroyedFontStopsBeingCurrent) {
    if (!haveSansFont()) {
        GTEST_SKIP() << "DejaVu fonts not installed";
    }
    auto font = KitFont::fromDescription({kSansFont, "", 12, 400, false});
    DisplayKit::useFont(font.get());
    EXPECT_EQ(DisplayKit::currentFont(), font.get());
    // Destroying the font clears DisplayKit's current font, so nothing keeps pointing at the freed
    // font.
    font.reset();
    EXPECT_EQ(DisplayKit::currentFont(), nullptr);
}
