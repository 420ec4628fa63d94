/*
 * Tests GraphicsConfig: the defaults it keeps when the config file is missing, reading
 * support\korrin.cfg inside a per-test working directory, and the key/value parser. Tokens are
 * paired whatever the line breaks. Keys are case-sensitive, and a flag is 1 only for the exact
 * word Yes. Numbers take their leading digits, and the path keys are optional strings that stay
 * unset when absent. WorkingDir gives each test its own directory, so a file written for one test
 * does not reach another.
 */
#include "tests/engine/kit/KitTestDir.h"

#include "engine/gfx/GraphicsConfig.h"

#include <gtest/gtest.h>

TEST(GraphicsConfig, DefaultsWithoutAFile) {
    kittest::WorkingDir dir;
    GraphicsConfig config;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(config.read());
    // The message names the path with a backslash, as read asks for it.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Failed to open config file - support\\korrin.cfg\n");
    EXPECT_EQ(config.bitsPerPixel, 8);
    EXPECT_EQ(config.useAccel, 1);
    EXPECT_EQ(config.useDirectDraw, 1);
    EXPECT_EQ(config.useWinDirect, 0);
    EXPECT_EQ(config.useSystemBuffer, 1);
    EXPECT_EQ(config.waitForRetrace, 0);
    EXPECT_EQ(config.useWindow, 1);
    EXPECT_EQ(config.xPixels, 640);
    EXPECT_EQ(config.yPixels, 480);
    EXPECT_FALSE(config.basePath || config.paletteFile || config.splashFile || config.namedColors ||
                 config.stringTable);
}

TEST(GraphicsConfig, ReadsEveryKeyFromTheFile) {
    kittest::WorkingDir dir;
    // The file's name differs in case from the support\korrin.cfg that read asks for, and read
    // must still open it.
    dir.write("Support/KORRIN.CFG", "bitsPerPixel 16\nuseAccel No useDirectDraw No\n"
                                    "useWinDirect Yes\tuseSystemBuffer no\nwaitForRetrace Yes\n"
                                    "useWindow\n\nNo\nxPixels 800 yPixels 600\n"
                                    "basePath c:\\mgl\\ paletteFile Misc\\pal.pcx\n"
                                    "splashFile splash.bmp namedColors support\\rgb.txt\n"
                                    "stringTable support\\strings.txt\n");
    GraphicsConfig config;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(config.read());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Opened config file - support\\korrin.cfg\n");
    EXPECT_EQ(config.bitsPerPixel, 16);
    EXPECT_EQ(config.useAccel, 0);
    EXPECT_EQ(config.useDirectDraw, 0);
    EXPECT_EQ(config.useWinDirect, 1);
    EXPECT_EQ(config.useSystemBuffer, 0);
    EXPECT_EQ(config.waitForRetrace, 1);
    EXPECT_EQ(config.useWindow, 0); // key and value on different lines
    EXPECT_EQ(config.xPixels, 800);
    EXPECT_EQ(config.yPixels, 600);
    // Path values are kept as written, backslashes included.
    EXPECT_EQ(config.basePath, "c:\\mgl\\");
    EXPECT_EQ(config.paletteFile, "Misc\\pal.pcx");
    EXPECT_EQ(config.splashFile, "splash.bmp");
    EXPECT_EQ(config.namedColors, "support\\rgb.txt");
    EXPECT_EQ(config.stringTable, "support\\strings.txt");
}

TEST(GraphicsConfig, ValuesAndEdgeCases) {
    struct Case {
        const char* text;
        int useWindow;
        int xPixels;
        const char* stringTable; // nullptr: unset
    };
    const Case cases[] = {
        {"useWindow Yes", 1, 640, nullptr},
        {"useWindow yes", 0, 640, nullptr}, // flags are case-sensitive
        {"useWindow YES", 0, 640, nullptr},
        {"usewindow No", 1, 640, nullptr},               // keys are case-sensitive: skipped
        {"useWindow No useWindow Yes", 1, 640, nullptr}, // the later pair wins
        {"xPixels 1024px", 1, 1024, nullptr},            // leading digits
        {"xPixels wide", 1, 0, nullptr},                 // no digits
        {"xPixels 800 useWindow", 1, 800, nullptr},      // a key without a value is ignored
        {"unknown value xPixels 320", 1, 320, nullptr},  // unknown pairs are skipped whole
        {"stringTable", 1, 640, nullptr},
        {"stringTable a stringTable b", 1, 640, "b"},
        {"", 1, 640, nullptr},
    };
    for (const Case& c : cases) {
        GraphicsConfig config;
        // parse takes the text directly, so no file is needed, and each case starts from the
        // defaults of useWindow 1 and xPixels 640.
        config.parse(c.text);
        EXPECT_EQ(config.useWindow, c.useWindow) << c.text;
        EXPECT_EQ(config.xPixels, c.xPixels) << c.text;
        if (c.stringTable != nullptr) {
            EXPECT_EQ(config.stringTable, c.stringTable) << c.text;
        } else {
            // Unset paths must have no value at all; an empty string would still count as set.
            EXPECT_FALSE(config.stringTable.has_value()) << c.text;
        }
    }
}

TEST(GraphicsConfig, LongTokensAreReadWhole) {
    const std::string longName = "support\\" + std::string(500, 'n') + ".txt";
    GraphicsConfig config;
    config.parse("namedColors " + longName + " " + std::string(300, 'k') + " " +
                 std::string(300, 'v') + " useWindow No");
    // The whole 512-character name must survive, not a prefix cut at some buffer size.
    EXPECT_EQ(config.namedColors, longName);
    EXPECT_EQ(config.useWindow, 0); // the over-long unknown pair did not shift the pairing
}
