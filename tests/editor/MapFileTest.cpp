/*
 * Saves, reloads and inspects maps built through the map editor. The stored layout is checked
 * against a listing from an independent decoder, and further tests cover round trips through load
 * and save, the older header without magic and version, a byte-reversed magic, a payload over a
 * megabyte and failed saves. buildSmallMap sets up a 10 × 8 map that holds each kind of stored
 * data, and most tests start from it. A listing check is skipped when the decoder script reports
 * that python-lzo is missing.
 */
#include "tests/editor/MapFileTestSupport.h"

#include "engine/base/NYM_File.h"

#include <algorithm>

using namespace editortest;

namespace {

class MapFileTest : public MapFileFixture {
protected:
    // Turns the tile into the point that tilePoint gives and places the chosen shape there as a
    // click would, recording an undo step.
    void placeOn(int col, int row) {
        int x = 0, y = 0;
        tilePoint(col, row, x, y);
        editor->placeTile(x, y, MapEditor::placeWithUndo);
    }

    // Looks the shape up in table 1, the table the ground is chosen from; the result is null when
    // that shape is not an NYM_MapShape.
    NYM_MapShape* groundShape(int shape) {
        return dynamic_cast<NYM_MapShape*>(resources->shapeTables()->getTable(1)->getShape(shape));
    }

    // Sets each stored field to its own distinct value, so a field that is lost or swapped in the
    // file shows up in a listing or snapshot.
    MapLink* makeLink(int col, int row, const char* name) {
        auto* link = new MapLink(col, row, name, "town2", "north");
        link->questNumber = 4;
        link->questMap = "qm";
        link->questLink = "ql";
        link->riddle = 1;
        link->minLevel = 2;
        link->maxLevel = 9;
        link->riddleNumber = 3;
        link->familyMemberText = "F - Member";
        link->setClassName("Fire Mage");
        link->setRaceName("Elf");
        link->password = "pw";
        link->extraText1 = "0";
        link->extraText2 = "kept";
        link->trapType = 1;
        link->fountainType = 2;
        link->wellType = 3;
        return link;
    }

    // A 10 × 8 map with ground, an upper tile, a blocked cell with its marker, all three
    // treasure kinds, a link, two monster sources and an NPC source.
    void buildSmallMap() {
        editor->createMap(10, 8, 0);
        choose(1, 12);
        editor->fillMap();
        NYM_MapShape* blocking = groundShape(5);
        ASSERT_NE(blocking, nullptr);
        // Making the first cell of side D impassable on shape 5 blocks the cell east of the tile's
        // anchor, which the listing shows as cell 45.
        blocking->setEdgeCode(NYM_MapShape::kSideD, 0, NYM_MapShape::kImpassable);
        choose(1, 5);
        placeOn(2, 2);
        // A still figure blocks the cell it stands on.
        auto* figure =
            dynamic_cast<NYM_MapShape*>(resources->shapeTables()->getTable(20)->getShape(3));
        ASSERT_NE(figure, nullptr);
        figure->setCentreCode(NYM_MapShape::kImpassable);
        // With every edge cleared, the centre is the only cell the figure blocks.
        for (int side = 0; side < NYM_MapShape::kSideCount; ++side)
            for (int i = 0; i < NYM_MapShape::kCellsPerSide; ++i)
                figure->setEdgeCode(side, i, 0);
        choose(20, 3);
        placeOn(3, 2);
        // Recomputes the blocked cells from the codes of the placed shapes; the listing's cells 45
        // and 46 depend on this.
        editor->refreshImpassables();
        // Treasure tiles have index col + row × 5: (1, 0) is 1, (2, 1) is 7 and (0, 2) is 10,
        // which are the k values the listing test expects.
        editor->setTreasure(1, 0, -1);
        editor->setTreasure(2, 1, 7);
        editor->setQuestTreasure(0, 2, -2);
        testing::internal::CaptureStdout();
        editor->addMapLink(makeLink(1, 3, "Gate"));
        testing::internal::GetCapturedStdout();
        editor->setMonsterSource(4, 0, "M05", 4);
        editor->setMonsterSource(0, 1, "M07", 31);
        addNpc(3, 3, "Mira", 2, 17);
    }
};

TEST_F(MapFileTest, ANewMapSavedAtOnceHoldsItsGroundAndNothingElse) {
    const std::string path = file("new.map");
    ASSERT_EQ(save(path), 1);
    // The new map holds 10000 cells: a 20-byte header, 20 bytes per cell and three 4-byte object
    // counts make 200032 bytes.
    EXPECT_EQ(payloadOf(path).size(), 20u + 20u * 10000u + 12u);

    bool skip = false;
    const std::string listing = independentListing(path, skip);
    if (skip)
        GTEST_SKIP() << "python-lzo is not installed";
    std::string expected = "header magic=0xabcdabcd version=2 cells=10000 width=100 reserved=1\n"
                           "payload 200032\n";
    // The 10000 cells form 2500 tiles, and every tile line shows the same ground shape 12.
    for (int k = 0; k < 2500; ++k)
        expected += "cell " + std::to_string(k) + " 1 1 255 255 12 -1 -1 0\n";
    expected += "links 0\nmonsters 0\nnpcs 0\nleft 0\n";
    EXPECT_EQ(listing, expected);
}

TEST_F(MapFileTest, EveryFieldLiesWhereTheLayoutPutsIt) {
    buildSmallMap();
    const std::string path = file("small.map");
    ASSERT_EQ(save(path), 1);
    bool skip = false;
    const std::string listing = independentListing(path, skip);
    if (skip)
        GTEST_SKIP() << "python-lzo is not installed";

    std::string expected = "header magic=0xabcdabcd version=2 cells=80 width=10 reserved=1\n";
    expected += "payload " + std::to_string(payloadOf(path).size()) + "\n";
    for (int k = 0; k < 20; ++k) {
        // Markers follow the treasures of buildSmallMap; tile 12 is (2, 2) with shape 5, and tile
        // 13 is (3, 2) with the figure from table 20.
        int marker = k == 1 ? -1 : k == 7 ? 7 : k == 10 ? -2 : 0;
        int shape = k == 12 ? 5 : 12;
        std::string upper = k == 13 ? "20" : "255";
        std::string upperShape = k == 13 ? "3" : "-1";
        expected += "cell " + std::to_string(k) + " 1 1 255 " + upper + " " +
                    std::to_string(shape) + " -1 " + upperShape + " " + std::to_string(marker) +
                    "\n";
    }
    // Tile (2, 2) anchors cell (4, 4); its first D edge blocks the cell east of it.
    expected += "cell 45 1 255 180 255 -1 1 -1 0\n";
    // The figure's own cell is blocked without a marker and is written all the same.
    expected += "cell 46 1 255 0 255 -1 0 -1 0\n";
    // The link sits on tile 16, which is (1, 3). Class and race are expected in lower case,
    // although makeLink gives 'Fire Mage' and 'Elf'. Monsters come newest first: M07 on tile 5,
    // which is (0, 1), then M05 on tile 4, which is (4, 0).
    expected += "links 1\n"
                "link 16 'Gate' 'town2' 'north' 'qm' 'ql' 'F - Member' 'fire mage' 'elf' 'pw' "
                "'0' 'kept' 4 0 1 2 9 0 3 1 2 3\n"
                "monsters 2\n"
                "monster 5 'M07' 31\n"
                "monster 4 'M05' 4\n"
                "npcs 1\n"
                "npc 3 3 2 17 'Mira'\n"
                "left 0\n";
    EXPECT_EQ(listing, expected);
}

TEST_F(MapFileTest, LoadSaveLoadKeepsTheMapAndReversesTheObjects) {
    buildSmallMap();
    testing::internal::CaptureStdout();
    // A second link and a second NPC give each object list two entries, so its order can show.
    editor->addMapLink(makeLink(4, 2, "Cellar"));
    testing::internal::GetCapturedStdout();
    addNpc(1, 1, "Oren", 5, 300);
    choose(70, 37); // an animated flag is stored by the shape that was clicked
    placeOn(4, 3);
    editor->refreshImpassables();
    const std::string original = snapshot();

    const std::string first = file("first.map");
    const std::string second = file("second.map");
    ASSERT_EQ(save(first), 1);
    // Loading over a 50 × 50 map shows that the load really replaces the map in use.
    editor->createMap(50, 50, 0);
    ASSERT_EQ(load(first), 1) << editor->lastFileError();
    editor->refreshImpassables(); // as the Open command does
    // The load reports the 80 cells of the 10 × 8 map in its printed output and in status panes 4
    // and 5.
    EXPECT_NE(loadTrace.find("numtiles = 80 height = 8 width = 10"), std::string::npos);
    EXPECT_EQ(panes.panes[4], " Width 10 ");
    EXPECT_EQ(panes.panes[5], " Height 8 ");
    const std::string loaded = snapshot();
    ASSERT_EQ(save(second), 1);
    ASSERT_EQ(load(second), 1) << editor->lastFileError();
    editor->refreshImpassables();
    EXPECT_EQ(snapshot(), original) << "two loads restore the original order";

    auto tilesOf = [](const std::string& s) {
        std::string tiles;
        std::istringstream in(s);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("link", 0) != 0 && line.rfind("monster", 0) != 0 &&
                line.rfind("npc", 0) != 0)
                tiles += line + "\n";
        return tiles;
    };
    // Leaving out the object lines shows that tiles and markers survive one load unchanged, while
    // the full snapshots differ in object order.
    EXPECT_EQ(tilesOf(loaded), tilesOf(original));
    EXPECT_NE(loaded, original) << "one load reverses the object lists";
    EXPECT_EQ(editor->getMap()->upperCell(4, 3),
              resources->shapeTables()->getTable(70)->getShape(37))
        << "a loaded flag is the still shape";

    bool skip = false;
    std::string a = independentListing(first, skip);
    std::string b = independentListing(second, skip);
    if (skip)
        GTEST_SKIP() << "python-lzo is not installed";
    auto objectLines = [](const std::string& s, const char* kind) {
        std::vector<std::string> lines;
        std::istringstream in(s);
        for (std::string line; std::getline(in, line);)
            if (line.rfind(kind, 0) == 0)
                lines.push_back(line);
        return lines;
    };
    // Reversing the second file's lines of each kind must give the first file's order, and each
    // list holds two objects.
    for (const char* kind : {"link ", "monster ", "npc "}) {
        auto inFirst = objectLines(a, kind);
        auto inSecond = objectLines(b, kind);
        std::reverse(inSecond.begin(), inSecond.end());
        EXPECT_EQ(inFirst, inSecond) << kind;
        EXPECT_EQ(inFirst.size(), 2u) << kind;
    }
}

TEST_F(MapFileTest, OlderHeaderAndByteReversedMagicLoadTheSameMap) {
    buildSmallMap();
    const std::string current = file("current.map");
    ASSERT_EQ(save(current), 1);
    ASSERT_EQ(load(current), 1);
    const std::string expected = snapshot();
    const Bytes payload = payloadOf(current);

    // Dropping the first 8 bytes removes the magic and version words, which leaves the older
    // header that starts with the cell count.
    Bytes older(payload.begin() + 8, payload.end());
    writePayload(file("older.map"), older);
    editor->createMap(60, 60, 0);
    ASSERT_EQ(load(file("older.map")), 1) << editor->lastFileError();
    EXPECT_EQ(snapshot(), expected);
    // A file in native byte order must not switch forced byte swapping on.
    EXPECT_EQ(NYM_File::getForceSwap(), 0);

    Bytes reversed = payload;
    // Only the magic word is stored reversed; the load must still give the same map and switch
    // forced swapping on.
    putWord(reversed, 0, 0xCDABCDABu);
    writePayload(file("reversed.map"), reversed);
    editor->createMap(60, 60, 0);
    ASSERT_EQ(load(file("reversed.map")), 1) << editor->lastFileError();
    EXPECT_EQ(snapshot(), expected);
    EXPECT_EQ(NYM_File::getForceSwap(), 1);
}

// A map whose payload is larger than the old fixed buffer is written whole.
TEST_F(MapFileTest, ALargeMapIsSavedCompletely) {
    editor->createMap(199, 199, 0);
    editor->fillMap();
    const std::string longText(9000, 'x');
    testing::internal::CaptureStdout();
    for (int i = 0; i < 40; ++i) {
        // 199 × 199 gives 39601 cells of 20 bytes, about 792000 bytes, and 40 passwords of 9000
        // characters add 360000 more, so the payload passes 1000000.
        MapLink* link = makeLink(i, i, "Far");
        link->password = longText.c_str();
        editor->addMapLink(link);
    }
    testing::internal::GetCapturedStdout();
    const std::string expected = snapshot();
    const std::string path = file("large.map");
    ASSERT_EQ(save(path), 1);
    EXPECT_GT(payloadOf(path).size(), 1000000u);
    editor->createMap(50, 50, 0);
    ASSERT_EQ(load(path), 1) << editor->lastFileError();
    EXPECT_EQ(editor->getLinks().getCount(), 40);
    // The length of the tail link's password shows that long texts are read back whole.
    EXPECT_EQ(static_cast<MapLink*>(editor->getLinks().getTail())->password.length(), 9000);
    editor->createMap(50, 50, 0);
    ASSERT_EQ(load(file("large.map")), 1);
    // One load reverses the object lists, so only the snapshot sizes are compared, not their text.
    EXPECT_EQ(snapshot().size(), expected.size());
}

TEST_F(MapFileTest, AFailedSaveIsReportedAndLeavesTheOldFile) {
    const std::string path = file("kept.map");
    ASSERT_EQ(save(path), 1);
    const Bytes before = payloadOf(path);
    // A missing folder makes the save fail before any file appears.
    EXPECT_EQ(save(file("no-such-folder/new.map")), 0);
    EXPECT_FALSE(editor->lastFileError().empty());

    // A folder in the way of the final rename: the save fails, nothing is left behind.
    fs::create_directories(file("taken.map"));
    EXPECT_EQ(save(file("taken.map")), 0);
    EXPECT_FALSE(editor->lastFileError().empty());
    EXPECT_EQ(payloadOf(path), before);
    int entries = 0;
    // Only kept.map and the taken.map folder may be left.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
        ++entries;
    EXPECT_EQ(entries, 2) << "no temporary file stays behind";
}

} // namespace
