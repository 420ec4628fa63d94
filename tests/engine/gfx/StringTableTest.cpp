/*
 * Exercises the string-table parser. The file's first line gives the highest subtable index. Each
 * block opens with a header of subtable index and highest entry index, and its lines carry a
 * five-character entry number followed by the text. A -1 line ends the block, and a -1 in place of
 * a header ends the file. The parsed helper captures standard output so each test can check which
 * messages the parser printed. A missing entry inside a defined subtable reads as an empty string,
 * while any index outside a defined subtable reads as "nothing".
 */
#include "tests/engine/kit/KitTestDir.h"

#include "engine/gfx/StringTable.h"

#include <gtest/gtest.h>
#include <malloc.h>

namespace {

// Returns only what parse printed; an empty result means the text was accepted without complaint.
std::string parsed(StringTable& table, const std::string& text) {
    testing::internal::CaptureStdout();
    table.parse(text);
    return testing::internal::GetCapturedStdout();
}

} // namespace

TEST(StringTable, ReadsSubtablesAndEntries) {
    StringTable table;
    EXPECT_EQ(parsed(table, "4\n"
                            "3 5\n"
                            "5    Well\n"
                            "1    Trap of fire\r\n"
                            "1    Trap of ice\n"
                            "-1\n"
                            "0 2\n"
                            "0    Fighter\n"
                            "7    ends the block\n"
                            "4 1\n"
                            "1    Gold\n"
                            "-1\n"
                            "-1\n"
                            "2 3\n"
                            "0    never read\n"),
              "");
    // A highest index of 4 gives five subtables, and a declared highest entry of 5 gives six
    // slots, numbered 0 to 5.
    EXPECT_EQ(table.subtableCount(), 5);
    EXPECT_EQ(table.subtableSize(3), 6);
    EXPECT_EQ(table.getString(3, 5), "Well");
    EXPECT_EQ(table.getString(3, 1), "Trap of ice"); // the later line wins, no CR kept
    EXPECT_EQ(table.getString(3, 0), "");
    EXPECT_EQ(table.getString(3, 4), "");
    EXPECT_EQ(table.getString(3, 6), "nothing");
    // Entry 7 lies beyond block 0's highest entry of 2, so that line ends the block and its text
    // is dropped; the next line is then read as the header 4 1.
    EXPECT_EQ(table.getString(0, 0), "Fighter");
    EXPECT_EQ(table.getString(4, 1), "Gold");
    EXPECT_EQ(table.getString(2, 0), "nothing"); // after the end marker
    EXPECT_EQ(table.getString(1, 0), "nothing"); // never defined
    EXPECT_EQ(table.getString(-1, 0), "nothing");
    EXPECT_EQ(table.getString(3, -1), "nothing");
    EXPECT_EQ(table.getString(5, 0), "nothing");
}

TEST(StringTable, ShortEntryLinesGiveEmptyTexts) {
    StringTable table;
    // The text is everything after the first five characters, untrimmed: a line of five characters
    // or fewer gives "", and "4" followed by five spaces gives one space.
    parsed(table, "0\n0 4\n1\n2   \n3    x\n4     \n-1\n");
    EXPECT_EQ(table.getString(0, 1), "");
    EXPECT_EQ(table.getString(0, 2), "");
    EXPECT_EQ(table.getString(0, 3), "x");
    EXPECT_EQ(table.getString(0, 4), " ");
}

// The entry number is the five-character field only; the text may start with digits.
TEST(StringTable, EntryNumberIsTheFirstFiveCharacters) {
    StringTable table;
    parsed(table, "1\n"
                  "1 60\n"
                  "    52 Handed Sword\n"
                  "   1012 Arrows\n"
                  "12345Crowns\n"
                  "0 1\n"
                  "1    next block\n"
                  "-1\n");
    // The first five characters, "    5", make the number and the rest, "2 Handed Sword", the
    // text; likewise "   10" leaves "12 Arrows".
    EXPECT_EQ(table.getString(1, 5), "2 Handed Sword");
    EXPECT_EQ(table.getString(1, 10), "12 Arrows");
    EXPECT_EQ(table.getString(0, 1), "next block"); // 12345 ended the block
    EXPECT_EQ(table.subtableSize(1), 61);
    EXPECT_EQ(table.getString(1, 60), ""); // declared, never given
}

// Declared sizes and entry numbers cost nothing until texts arrive: every subtable at the
// largest size, each giving only its last entry.
TEST(StringTable, DeclaredSizesAreNotAllocatedAhead) {
    // Filled out, 2000 subtables of 5001 slots each would hold about ten million strings, far
    // beyond the 4 MiB growth allowed below.
    std::string text = "1999\n";
    for (int n = 0; n < StringTable::kMaxSubtables; ++n)
        text += std::to_string(n) + " 5000\n5000 last\n-1\n";
    text += "1999 5000\n5000 end\n";
    StringTable table;
    // uordblks counts heap bytes in use, so the difference is what parsing kept allocated.
    const std::size_t before = mallinfo2().uordblks;
    parsed(table, text);
    const std::size_t grown = mallinfo2().uordblks - before;
    if (before != 0) { // sanitizer builds keep their own books
        EXPECT_LT(grown, std::size_t(4) << 20);
    }
    EXPECT_EQ(table.subtableCount(), 2000);
    EXPECT_EQ(table.subtableSize(7), 5001);
    EXPECT_EQ(table.getString(7, 4999), "");
    EXPECT_EQ(table.getString(7, 5000), "last");
    EXPECT_EQ(table.getString(1999, 5000), "end");
}

TEST(StringTable, LimitsOfTheFile) {
    struct Case {
        const char* text;
        const char* messages;
        int subtables;
    };
    const Case cases[] = {
        {"0\n", "", 1},
        {"1999\n", "", 2000},
        {"2000\n", "Number of subtables out of range!  num_subtables = 2001\n", 0},
        {"-2\n", "Number of subtables out of range!  num_subtables = -1\n", 0},
        {"words\n", "", 1}, // no number: the highest subtable stays 0
        {"2\n2 0\n", "Number of subtable entries out of range! (siz = 0)\n", 3},
        {"2\n2 5001\n", "Number of subtable entries out of range! (siz = 5001)\n", 3},
        {"2\n3 5\n", "Subtable index out of range!\n", 3},
        {"", "", 0},
    };
    // Header errors still leave the declared subtable count, so "2 0", "2 5001" and "3 5" each
    // report 3. A bad first line reports 0, and a first line with no number reads as highest index
    // 0.
    for (const Case& c : cases) {
        StringTable table;
        EXPECT_EQ(parsed(table, c.text), c.messages) << c.text;
        EXPECT_EQ(table.subtableCount(), c.subtables) << c.text;
    }

    // Subtables the count declares but the file never defines have no entries.
    StringTable declared;
    parsed(declared, "1999\n1 5\n5    five\n");
    EXPECT_EQ(declared.subtableCount(), 2000);
    EXPECT_EQ(declared.subtableSize(1), 6);
    for (int subtable : {0, 2, 1999, 2000}) {
        EXPECT_EQ(declared.subtableSize(subtable), 0) << subtable;
        EXPECT_EQ(declared.getString(subtable, 0), "nothing") << subtable;
    }
    EXPECT_EQ(declared.getString(1, 5), "five");

    // Subtables read before a bad header stay.
    StringTable table;
    // The header 0 9999 exceeds the 5000-entry limit and stops parsing, but subtable 1, filled
    // before it, keeps its text.
    parsed(table, "2\n1 5000\n5000 last\n-1\n0 9999\n0    lost\n");
    EXPECT_EQ(table.getString(1, 5000), "last");
    EXPECT_EQ(table.getString(0, 0), "nothing");
}

TEST(StringTable, ReadsTheFileOrSaysWhy) {
    kittest::WorkingDir dir;
    dir.write("support/Strings.txt", "0\n0 1\n1    " + std::string(2000, 'z') + "\n-1\n");
    StringTable table;
    // The file was written as support/Strings.txt, so this name is matched with backslashes as
    // separators and without regard to case.
    EXPECT_TRUE(table.load("Support\\strings.txt"));
    EXPECT_EQ(table.getString(0, 1).size(), 2000u); // long lines are read whole

    testing::internal::CaptureStdout();
    // After the failed load and loadSetting(nullptr) each print their line, the table holds no
    // subtables.
    EXPECT_FALSE(table.load("support\\none.txt"));
    table.loadSetting(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Cannot open string table - file = support\\none.txt\nNo string table...\n");
    EXPECT_EQ(table.subtableCount(), 0);
}
