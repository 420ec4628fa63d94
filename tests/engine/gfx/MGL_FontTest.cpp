#include "tests/engine/kit/KitTestDir.h"

#include "engine/gfx/MGL_Font.h"
#include "engine/kit/DisplayKit.h"
#include "engine/kit/KitFont.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A font named up front is read only when it is first used, so a run that draws no text
// never starts the font machinery: the file may even appear after the font was named. A
// font that cannot be read stays unloaded and selects nothing.
TEST(MGL_FontTest, ANamedFontIsReadWhenFirstUsed) {
    const std::string ttf = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!std::filesystem::exists(ttf)) {
        GTEST_SKIP() << "DejaVu fonts not installed";
    }
    kittest::WorkingDir dir;
    MGL_Font late("late12.fnt");
    MGL_Font missing("gothita.fnt");
    dir.write("support/late12.fnt", "file " + ttf + "\nsize 12\n");

    late.use();
    ASSERT_TRUE(late.isLoaded());
    EXPECT_EQ(DisplayKit::currentFont(), late.kitFont());
    EXPECT_GT(late.kitFont()->height(), 0);

    EXPECT_FALSE(missing.isLoaded());
    missing.use();
    EXPECT_EQ(DisplayKit::currentFont(), late.kitFont());
    DisplayKit::useFont(nullptr);
}

} // namespace
