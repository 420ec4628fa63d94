/*
 * Tests how the map editor places, labels, selects, saves and removes links, monster sources, NPC
 * sources and treasures on map tiles. The fixture wraps editor calls so their stdout traces are
 * captured and dropped. It reads back the label on a tile as text and colour. It imitates an
 * Alt+click by installing a short-lived object chooser that records the cell it is handed. The
 * tests check label texts and colours, which object kind the chooser reports, that each kind
 * survives a save and load, and that the objectCount counters return to their starting values once
 * objects are deleted or the map is replaced.
 */
#include "tests/editor/MapFileTestSupport.h"

#include "editor/NPCSprite.h"
#include "engine/gfx/GraphicsSystem.h"
#include "engine/gfx/MGL_Font.h"
#include "engine/shapes/NYM_AnimatedShape.h"
#include "engine/world/MapLabel.h"

namespace editortest {
namespace {

class MapObjectTest : public MapFileFixture {
protected:
    std::string labelOf(int col, int row) const {
        const MapLabel* label = editor->getMap()->findLabel(col, row);
        return label != nullptr ? label->text.c_str() : "<none>";
    }

    std::uint32_t labelColour(int col, int row) const {
        const MapLabel* label = editor->getMap()->findLabel(col, row);
        // A fixed value stands in for a missing label, so a colour check on an empty tile compares
        // a number rather than dereferencing null.
        return label != nullptr ? label->colour.value() : 0xdeadbeef;
    }

    // Looks the colour up by name and returns its raw value, so it compares directly with
    // labelColour.
    std::uint32_t named(const char* name) const { return resources->colour(name).value(); }

    void addLink(int col, int row, const char* name) {
        // Whatever the call writes to stdout is captured and thrown away, so it neither clutters
        // the test output nor mixes into a capture a test makes later.
        testing::internal::CaptureStdout();
        // The editor keeps the pointer; deleteMapLink and createMap destroy it, as the
        // MapLink::objectCount checks below show.
        editor->addMapLink(new MapLink(col, row, name, "Second", "Gate"));
        testing::internal::GetCapturedStdout();
    }

    void addNpc(int col, int row, const char* name, int anim) {
        testing::internal::CaptureStdout();
        // anim picks the figure: in these tests 0 gives an animated sprite and 300 a still one.
        editor->addNpcSource(col, row, name, 3, anim);
        testing::internal::GetCapturedStdout();
    }

    // Alt+click on the tile: what the chooser is handed.
    SelectedObjectCell altClick(int col, int row) {
        int x = 0, y = 0;
        // Turns the tile's column and row into the screen point that selectObjectCell expects.
        tilePoint(col, row, x, y);
        SelectedObjectCell seen;
        // The lambda holds seen by reference, so the chooser must be cleared before this method
        // returns; otherwise a later selection would write into a dead local.
        editor->setObjectChooser([&seen](SelectedObjectCell& cell) { seen = cell; });
        testing::internal::CaptureStdout();
        editor->selectObjectCell(x, y);
        testing::internal::GetCapturedStdout();
        editor->setObjectChooser(nullptr);
        // If the chooser was never called, this is a default-constructed cell.
        return seen;
    }
};

// A monster's label is its id followed by the set number for 1 to 30, and "(Rnd)" for 31. For
// example, "M05" with 30 gives "M0530". Any number outside 1 to 31 is refused.
TEST_F(MapObjectTest, MonsterLabelsCarryTheSetNumberOrRnd) {
    const struct {
        int setNumber;
        const char* label;
    } cases[] = {{4, "M054"}, {1, "M051"}, {30, "M0530"}, {31, "M05(Rnd)"}};
    for (const auto& c : cases) {
        editor->setMonsterSource(3, 3, "M05", c.setNumber);
        EXPECT_EQ(labelOf(3, 3), c.label) << c.setNumber;
        EXPECT_EQ(labelColour(3, 3), named("white"));
    }
    // All four calls target tile (3,3), so each one updates the same source instead of adding
    // another.
    EXPECT_EQ(editor->getMonsterSources().getCount(), 1) << "one source, updated";
    // On a fresh tile, a bad set number creates neither a source nor a label.
    for (int bad : {0, 32, -1}) {
        editor->setMonsterSource(5, 5, "M05", bad);
        EXPECT_EQ(editor->findMonsterSource(5, 5), nullptr) << bad;
        EXPECT_EQ(labelOf(5, 5), "<none>");
    }
    // The last valid case left 31; both the bad numbers before and the 32 that follows leave it
    // unchanged.
    EXPECT_EQ(editor->findMonsterSource(3, 3)->setNumber, 31) << "a bad set number changes nothing";
    editor->setMonsterSource(3, 3, "M05", 32);
    EXPECT_EQ(editor->findMonsterSource(3, 3)->setNumber, 31);
}

// A treasure of -1, or any other negative value, is labelled "T". A positive value n is labelled
// "U" followed by n, for example 12 gives "U12". A value of 0 removes the label. A quest treasure
// is labelled "Q".
TEST_F(MapObjectTest, TreasureAndLinkLabelsInTheirColours) {
    addLink(2, 2, "Cellar");
    EXPECT_EQ(labelOf(2, 2), "Cellar");
    EXPECT_EQ(labelColour(2, 2), named("cornsilk1"));
    const struct {
        int value;
        const char* label;
    } cases[] = {{-1, "T"}, {12, "U12"}, {-7, "T"}};
    for (const auto& c : cases) {
        editor->setTreasure(6, 4, c.value);
        EXPECT_EQ(labelOf(6, 4), c.label);
        EXPECT_EQ(labelColour(6, 4), named("green"));
    }
    editor->setTreasure(6, 4, 0);
    EXPECT_EQ(labelOf(6, 4), "<none>");
    editor->setQuestTreasure(6, 5, -2);
    EXPECT_EQ(labelOf(6, 5), "Q");
    editor->setTreasure(500, 500, -1); // outside the map: ignored
    editor->setQuestTreasure(-1, 0, -2);
    // Two labels remain: the link at (2,2) and the quest treasure at (6,5). The treasure at (6,4)
    // was cleared, and the off-map calls added nothing.
    EXPECT_EQ(editor->getMap()->getLabels().size(), 2u);
    addNpc(8, 8, "Oren", 300);
    EXPECT_EQ(labelOf(8, 8), "Oren");
    EXPECT_EQ(labelColour(8, 8), named("IndianRed1"));
    for (const auto& label : editor->getMap()->getLabels())
        EXPECT_EQ(label.font, static_cast<NYM_Font*>(resources->labelFont())) << label.text.c_str();
}

// A link and a monster on one tile share a single label: the one set last is shown, and deleting
// the link removes that label even though the monster stays.
TEST_F(MapObjectTest, LinkAndMonsterShareATileUntilTheLinkIsDeleted) {
    addLink(4, 4, "Door");
    editor->setMonsterSource(4, 4, "M05", 4);
    EXPECT_EQ(labelOf(4, 4), "M054") << "the label set last is shown";
    ASSERT_EQ(save(file("shared.map")), 1);
    // Replacing the map first means everything checked afterwards came from the file.
    editor->createMap(50, 50, 0);
    ASSERT_EQ(load(file("shared.map")), 1) << editor->lastFileError();
    ASSERT_NE(editor->getMapLink(4, 4), nullptr);
    ASSERT_NE(editor->findMonsterSource(4, 4), nullptr);

    // objectCount counts live instances, so a drop of one proves the link was destroyed and not
    // just unlisted.
    const int linksBefore = MapLink::objectCount;
    editor->deleteMapLink(4, 4);
    EXPECT_EQ(MapLink::objectCount, linksBefore - 1) << "a deleted link is destroyed";
    EXPECT_EQ(editor->getMapLink(4, 4), nullptr);
    EXPECT_EQ(labelOf(4, 4), "<none>") << "the monster's label went with the link";
    EXPECT_NE(editor->findMonsterSource(4, 4), nullptr);

    const int monstersBefore = MonsterSource::objectCount;
    editor->deleteMonsterSource(4, 4);
    EXPECT_EQ(MonsterSource::objectCount, monstersBefore - 1);
    editor->deleteMonsterSource(4, 4); // nothing left: only the label, which is gone
    // Deleting a link where there is none must leave the editor unchanged.
    editor->deleteMapLink(9, 9);
    EXPECT_EQ(editor->getMonsterSources().getCount(), 0);
}

// getMapLink writes one trace line per call: "1" while the link list is empty and "0" once it
// holds a link, whether or not the tile matches.
TEST_F(MapObjectTest, GetMapLinkTracesWhetherTheListIsEmpty) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(editor->getMapLink(1, 1), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "MapEditor::getMapLink 1\n");
    addLink(1, 1, "Well");
    testing::internal::CaptureStdout();
    EXPECT_NE(editor->getMapLink(1, 1), nullptr);
    EXPECT_EQ(editor->getMapLink(2, 1), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "MapEditor::getMapLink 0\nMapEditor::getMapLink 0\n");
}

// The case table ranks the kinds: link 1, monster 2, NPC 3, random treasure 4, unique treasure 5,
// quest treasure 6. The highest kind present is reported, so Link|Monster|Npc|Unique gives 5,
// while the pointers for the other kinds are still filled in.
TEST_F(MapObjectTest, AltClickReportsTheObjectOfHighestPriority) {
    // These bits only choose what to place; they are not the kind numbers that get reported.
    enum Object { Link = 1, Monster = 2, Npc = 4, Random = 8, Unique = 16, Quest = 32 };
    const struct {
        int objects;
        int kind;
    } cases[] = {
        {0, 0},
        {Link, 1},
        {Link | Monster, 2},
        {Link | Monster | Npc, 3},
        {Npc | Random, 4},
        {Link | Monster | Npc | Unique, 5},
        {Monster | Quest, 6},
    };
    // Each case moves two columns on, so objects from earlier cases never share its tile.
    int col = 2;
    for (const auto& c : cases) {
        const int row = 6;
        if (c.objects & Link)
            addLink(col, row, "L");
        if (c.objects & Monster)
            editor->setMonsterSource(col, row, "M01", 2);
        if (c.objects & Npc)
            addNpc(col, row, "N", 300);
        if (c.objects & Random)
            editor->setTreasure(col, row, -1);
        if (c.objects & Unique)
            editor->setTreasure(col, row, 9);
        if (c.objects & Quest)
            editor->setQuestTreasure(col, row, -2);
        // The button is pressed beforehand so the check below can confirm that selecting an object
        // cell releases it.
        GraphicsSystem::current()->leftButtonDown(1, 1);
        const SelectedObjectCell seen = altClick(col, row);
        EXPECT_EQ(seen.selectedKind, c.kind) << "objects " << c.objects;
        EXPECT_EQ(seen.selectedX, col);
        EXPECT_EQ(seen.selectedY, row);
        EXPECT_EQ(seen.selectedLink != nullptr, (c.objects & Link) != 0);
        EXPECT_EQ(seen.selectedMonster != nullptr, (c.objects & Monster) != 0);
        EXPECT_EQ(seen.selectedNpc != nullptr, (c.objects & Npc) != 0);
        // Only a unique treasure reports its value; a random (-1) or quest treasure leaves
        // selectedTreasure at 0.
        EXPECT_EQ(seen.selectedTreasure, (c.objects & Unique) ? 9 : 0);
        EXPECT_FALSE(GraphicsSystem::current()->isLeftButtonDown())
            << "the held button is forgotten";
        col += 2;
    }
}

// Places one object of each kind along row 2 and compares the editor's whole snapshot before
// saving with the one after loading.
TEST_F(MapObjectTest, EveryObjectKindSurvivesSaveAndLoad) {
    addLink(1, 2, "Gate");
    // The class name set here reads back after loading as classIndex 4.
    editor->getMapLink(1, 2)->setClassName("Fire Mage");
    editor->setMonsterSource(3, 2, "M07", 31);
    addNpc(5, 2, "Oren", 0);
    editor->setTreasure(7, 2, -1);
    editor->setTreasure(8, 2, 14);
    editor->setQuestTreasure(9, 2, -2);
    // Only the NPC, placed with animation 0, has added a sprite.
    ASSERT_EQ(editor->getMap()->getSprites().size(), 1u);
    const std::string before = snapshot();

    ASSERT_EQ(save(file("all.map")), 1);
    editor->createMap(60, 60, 0);
    EXPECT_TRUE(editor->getMap()->getSprites().empty());
    ASSERT_EQ(load(file("all.map")), 1) << editor->lastFileError();
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(editor->getMapLink(1, 2)->classIndex, 4);

    const struct {
        int col;
        const char* label;
        std::uint32_t colour;
    } labels[] = {
        {1, "Gate", named("cornsilk1")},
        {3, "M07(Rnd)", named("white")},
        // As when placed: a reload shows what the designer saw.
        {5, "Oren", named("IndianRed1")},
        {7, "T", named("green")},
        {8, "U14", named("green")},
        {9, "Q", named("green")},
    };
    for (const auto& l : labels) {
        EXPECT_EQ(labelOf(l.col, 2), l.label);
        EXPECT_EQ(labelColour(l.col, 2), l.colour) << l.label;
    }
    EXPECT_TRUE(editor->getMap()->getSprites().empty()) << "loaded NPC sources have no figure";
}

// Runs three rounds of placing objects, replacing NPC figures, deleting half of them, saving and
// reloading. In the end every instance counter must be back where it started.
TEST_F(MapObjectTest, CreatingAndDeletingObjectsLeavesNothingBehind) {
    const int links = MapLink::objectCount;
    const int monsters = MonsterSource::objectCount;
    const int npcs = NpcSource::objectCount;
    const int sprites = NPCSprite::objectCount;
    const int animations = NYM_AnimatedShape::objectCount;
    for (int round = 0; round < 3; ++round) {
        for (int col = 0; col < 6; ++col) {
            addLink(col, 1, "L");
            editor->setMonsterSource(col, 3, "M02", 5);
            // Even columns get animated figures and odd columns still ones, yet each column adds
            // exactly one sprite.
            addNpc(col, 5, "N", col % 2 == 0 ? 0 : 300);
            addNpc(col, 5, "N again", 0); // an update replaces the figure
            editor->setTreasure(col, 7, col + 1);
        }
        // Six columns give six sprites: the repeated addNpc replaced each figure rather than
        // adding a second.
        EXPECT_EQ(NPCSprite::objectCount, sprites + 6);
        for (int col = 0; col < 3; ++col) {
            editor->deleteMapLink(col, 1);
            editor->deleteMonsterSource(col, 3);
            testing::internal::CaptureStdout();
            editor->deleteNpcSource(col, 5);
            // Each NPC deletion prints this line exactly once.
            EXPECT_EQ(testing::internal::GetCapturedStdout(), "Deleting NPC sprite!!!!!!\n");
        }
        EXPECT_EQ(NPCSprite::objectCount, sprites + 3);
        ASSERT_EQ(save(file("cycle.map")), 1);
        ASSERT_EQ(load(file("cycle.map")), 1);
        // Loading replaced the map, so only the three links that were not deleted remain.
        EXPECT_EQ(MapLink::objectCount, links + 3);
        // Replacing the map frees every remaining object before the next round.
        editor->createMap(100, 100, 0);
    }
    EXPECT_EQ(MapLink::objectCount, links);
    EXPECT_EQ(MonsterSource::objectCount, monsters);
    EXPECT_EQ(NpcSource::objectCount, npcs);
    EXPECT_EQ(NPCSprite::objectCount, sprites);
    EXPECT_EQ(NYM_AnimatedShape::objectCount, animations);
}

} // namespace
} // namespace editortest
