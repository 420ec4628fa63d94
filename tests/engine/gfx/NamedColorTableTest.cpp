/*
 * Checks the colour-name table parser against hand-written lines and the system X11 colour list,
 * then checks that MGL_Color packs components for whichever graphics system is current and
 * resolves names through the shared table instance. The lookup helper starts every component at
 * -1, so a test can see that a failed lookup writes zero to all three outputs.
 */
#include "tests/engine/kit/KitTestDir.h"

#include "engine/gfx/MGL_Color.h"
#include "engine/gfx/MGL_GraphicsSystem.h"
#include "engine/gfx/NamedColorTable.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

constexpr const char* kX11Colours = "/etc/X11/rgb.txt";

struct Rgb {
    int red;
    int green;
    int blue;
    bool operator==(const Rgb&) const = default;
};

Rgb lookup(const NamedColorTable& table, const std::string& name) {
    Rgb rgb{-1, -1, -1};
    table.lookup(name, rgb.red, rgb.green, rgb.blue);
    return rgb;
}

} // namespace

TEST(NamedColorTable, TakesOnlyLinesOfThreeNumbersAndOneWord) {
    NamedColorTable table;
    table.parse("! comment line\n"
                "10 20 30 slate\n"
                "0 0 128\t\tnavy blue\n"
                "0 0 128\t\tNavyBlue\n"
                "1 2 3\n"
                "1 2 three\n"
                "  255   255   255  \t white\r\n"
                "9 9 9 white\n"
                "7 x 7 bad\n"
                "4\v5\f6 spaced\n" +
                std::string(5, ' ') + "4 5 6 " + std::string(600, 'L') + "\n");
    // Six entries survive: slate, NavyBlue, both white lines, spaced and the 600-letter name.
    // Lines with two words, with no word, or with a word in a number field are dropped, and
    // duplicate names still count.
    EXPECT_EQ(table.count(), 6);
    EXPECT_EQ(lookup(table, "slate"), (Rgb{10, 20, 30}));
    EXPECT_EQ(lookup(table, "NavyBlue"), (Rgb{0, 0, 128}));
    // navy is absent because its line names "navy blue", which is two words, so the whole line was
    // rejected and the outputs come back zeroed.
    EXPECT_EQ(lookup(table, "navy"), (Rgb{0, 0, 0}));
    EXPECT_EQ(lookup(table, "white"), (Rgb{255, 255, 255})); // the first of equal names
    EXPECT_EQ(lookup(table, "White"), (Rgb{0, 0, 0}));       // names are case-sensitive
    EXPECT_EQ(lookup(table, std::string(600, 'L')), (Rgb{4, 5, 6}));
    EXPECT_EQ(lookup(table, "spaced"), (Rgb{4, 5, 6})); // any blank separates words
}

TEST(NamedColorTable, ReadsTheX11ColourFile) {
    if (!std::filesystem::exists(kX11Colours)) {
        GTEST_SKIP() << "no " << kX11Colours;
    }
    NamedColorTable table;
    ASSERT_TRUE(table.load(kX11Colours));
    EXPECT_GT(table.count(), 500);
    const struct {
        const char* name;
        Rgb rgb;
    } expected[] = {
        {"white", {255, 255, 255}},     {"black", {0, 0, 0}},           {"NavyBlue", {0, 0, 128}},
        {"RoyalBlue3", {58, 95, 205}},  {"SkyBlue1", {135, 206, 255}},  {"gold", {255, 215, 0}},
        {"ForestGreen", {34, 139, 34}}, {"CadetBlue4", {83, 134, 139}}, {"DarkCyan", {0, 139, 139}},
        {"sienna", {160, 82, 45}},      {"ivory4", {139, 139, 131}},    {"grey", {190, 190, 190}},
        {"green", {0, 255, 0}},         {"Black", {0, 0, 0}},           {"navy", {0, 0, 128}},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(lookup(table, e.name), e.rgb) << e.name;
    }
    int r = 0;
    int g = 0;
    int b = 0;
    // Black fails here although the loop above matched {0, 0, 0} for it; that match was only the
    // zeroed output of a miss.
    EXPECT_FALSE(table.lookup("Black", r, g, b)); // only "black" is in the file
    EXPECT_FALSE(table.lookup("navy blue", r, g, b));
    // A failed load also empties the table instead of keeping the colours read before.
    EXPECT_FALSE(table.load("/nonexistent/rgb.txt"));
    EXPECT_EQ(table.count(), 0);
}

TEST(MGL_Color, PacksForTheCurrentGraphicsSystem) {
    GraphicsSystem::makeCurrent(nullptr, 0);
    EXPECT_EQ(MGL_Color(255, 128, 0).value(), 0u); // no system: 0

    kittest::WorkingDir dir;   // for its gs.log
    MGL_GraphicsSystem system; // a 5:6:5 system, not initialised
    GraphicsSystem::makeCurrent(&system, 0);
    // In 5:6:5, 255 keeps its top 5 bits (31 << 11 = 0xF800) and 128 its top 6 bits (32 << 5 =
    // 0x0400), giving 0xFC00.
    EXPECT_EQ(MGL_Color(255, 128, 0).value(), 0xFC00u);
    EXPECT_EQ(MGL_Color(255, 255, 255).value(), 0xFFFFu);
    int red = 0;
    int green = 0;
    int blue = 0;
    // Unpacking shifts back without filling the low bits: 31 << 3 = 248 and 32 << 2 = 128.
    MGL_Color(0xFC00u).getRGB(red, green, blue);
    EXPECT_EQ(red, 248);
    EXPECT_EQ(green, 128);
    EXPECT_EQ(blue, 0);

    NamedColorTable::instance().parse("1 2 3 unused\n0 255 0 lime\n");
    // lime is 0, 255, 0, so only the six green bits are set: 63 << 5 = 0x07E0.
    EXPECT_EQ(MGL_Color("lime").value(), 0x07E0u);
    EXPECT_EQ(MGL_Color("no such colour").value(), 0u);
    // The table instance is shared, so its names are cleared before the next test runs.
    NamedColorTable::instance().clear();
    GraphicsSystem::makeCurrent(nullptr, 0);
}
