/*
 * Checks DataPath::resolve and exists, which map a path written with backslashes or another letter
 * case onto a file that exists. SetUp creates root/Pshapes/npc/npc0001.ptb and moves the working
 * directory into root, so relative paths resolve against it. TearDown moves back before deleting
 * root.
 */
#include "engine/base/DataPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

class DataPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("datapath_" + std::to_string(::getpid()));
        fs::create_directories(root / "Pshapes" / "npc");
        std::ofstream(root / "Pshapes" / "npc" / "npc0001.ptb") << "x";
        previous = fs::current_path();
        fs::current_path(root);
    }
    void TearDown() override {
        fs::current_path(previous);
        fs::remove_all(root);
    }
    fs::path root, previous;
};

TEST_F(DataPathTest, ResolvesBackslashesAndLetterCase) {
    struct Case {
        const char* given;
        const char* expected;
    } cases[] = {
        {"Pshapes/npc/npc0001.ptb", "Pshapes/npc/npc0001.ptb"},
        {"Pshapes\\npc\\npc0001.ptb", "Pshapes/npc/npc0001.ptb"},
        {"Pshapes\\Npc\\npc0001.ptb", "Pshapes/npc/npc0001.ptb"},
        {"PSHAPES\\NPC\\NPC0001.PTB", "Pshapes/npc/npc0001.ptb"},
        {"Pshapes\\Npc\\missing.ptb", "Pshapes/Npc/missing.ptb"},
        {"", ""},
    };
    // When no existing file matches, backslashes still become slashes but letter case stays as
    // given; an empty path stays empty.
    for (const Case& c : cases) {
        EXPECT_EQ(DataPath::resolve(c.given), c.expected) << c.given;
    }
}

TEST_F(DataPathTest, AbsolutePathsResolveToo) {
    std::string upper = (root / "PSHAPES" / "NPC" / "NPC0001.PTB").string();
    // Matching works the same for absolute paths built on root.
    EXPECT_TRUE(fs::exists(DataPath::resolve(upper)));
    EXPECT_TRUE(DataPath::exists("pshapes\\NPC\\npc0001.PTB"));
    EXPECT_FALSE(DataPath::exists("pshapes\\NPC\\npc0002.PTB"));
}
