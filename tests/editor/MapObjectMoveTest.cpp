/*
 * Checks MapObjectMover against the editor's own delete and create operations. Moving a link,
 * monster source, NPC source or treasure must give the same saved file as deleting it and creating
 * it on the target tile, all as one undo step. A refused move must change nothing and add no step.
 * SetUp places one object of each kind on row 10 and a second link at (5, 5);
 * bytesOfDeleteAndCreate makes the expected file by doing the delete and create itself and then
 * undoing them. The other tests cover labels, NPC figures and deletion on a tile that two objects
 * share.
 */
#include "tests/editor/EditStepTestSupport.h"

#include "editor/MapLink.h"
#include "editor/MapObjectMover.h"
#include "engine/world/MapLabel.h"

#include <functional>

namespace editortest {
namespace {

using Kind = MapObjectRef::Kind;
using Result = MapObjectMover::Result;

class MapObjectMoveTest : public EditStepFixture {
protected:
    void SetUp() override {
        EditStepFixture::SetUp();
        testing::internal::CaptureStdout();
        // The questNumber shows whether a moved link keeps every field, not just its position.
        auto* gate = new MapLink(10, 10, "Gate", "meadow.map", "Road");
        gate->questNumber = 3;
        editor->addMapLink(gate);
        editor->setMonsterSource(20, 10, "wlf", 4);
        editor->addNpcSource(30, 10, "Bram", 2, 5);
        editor->setTreasure(40, 10, 7);
        editor->setQuestTreasure(42, 10, MapEditor::questTreasure);
        // A second link, so that list order shows in the file.
        editor->addMapLink(new MapLink(5, 5, "Well", "cave.map", "Up"));
        testing::internal::GetCapturedStdout();
    }

    std::string labelOf(int col, int row) const {
        const MapLabel* label = editor->getMap()->findLabel(col, row);
        return label != nullptr ? label->text.c_str() : "<none>";
    }

    // The file a designer gets by deleting the object and creating it on (col, row) with
    // the chooser's dialogs; the map is put back as it was.
    std::vector<char> bytesOfDeleteAndCreate(const MapObjectRef& object, int col, int row) {
        // beginObjectEdit and endObjectEdit group the delete and the create into one step, so the
        // single undo below removes both.
        testing::internal::CaptureStdout();
        editor->beginObjectEdit();
        switch (object.kind) {
        case Kind::link: {
            // The copy is taken before the delete, so the recreated link carries every field of
            // the original, down to questNumber 3.
            MapLink copy = *editor->getMapLink(object.col, object.row);
            editor->deleteMapLink(object.col, object.row);
            copy.x = col;
            copy.y = row;
            editor->addMapLink(new MapLink(copy));
            break;
        }
        case Kind::monster:
            editor->deleteMonsterSource(object.col, object.row);
            editor->setMonsterSource(col, row, "wlf", 4);
            break;
        case Kind::npc:
            editor->deleteNpcSource(object.col, object.row);
            editor->addNpcSource(col, row, "Bram", 2, 5);
            break;
        case Kind::treasure: {
            // The marker is read before it is cleared with 0; the quest marker needs
            // setQuestTreasure, every other marker setTreasure.
            const int marker =
                editor->treasureMarkerAt(editor->getMap()->tileIndex(object.col, object.row));
            editor->setTreasure(object.col, object.row, 0);
            if (marker == MapEditor::questTreasure)
                editor->setQuestTreasure(col, row, marker);
            else
                editor->setTreasure(col, row, marker);
            break;
        }
        case Kind::none:
            break;
        }
        editor->endObjectEdit();
        const std::vector<char> bytes = savedBytes();
        // Undoing puts the map back, so the move under test starts from the same state.
        editor->undo();
        testing::internal::GetCapturedStdout();
        return bytes;
    }
};

// Every kind, moved inside the map, onto the last tile of either edge, onto an occupied
// tile and off the map: a move gives the file of delete and create, or nothing at all.
TEST_F(MapObjectMoveTest, AMoveSavesWhatDeleteAndCreateSave) {
    const int lastCol = editor->tileCols() - 1;
    const int lastRow = editor->tileRows() - 1;
    const struct {
        MapObjectRef object;
        int col, row;
        Result expected;
    } cases[] = {
        {{Kind::link, 10, 10}, 12, 10, Result::done},
        {{Kind::link, 10, 10}, lastCol, lastRow, Result::done},
        {{Kind::link, 10, 10}, 0, 0, Result::done},
        {{Kind::monster, 20, 10}, 22, 10, Result::done},
        {{Kind::monster, 20, 10}, lastCol, 0, Result::done},
        {{Kind::npc, 30, 10}, 31, 11, Result::done},
        {{Kind::treasure, 40, 10}, 40, 12, Result::done},
        {{Kind::treasure, 42, 10}, 0, lastRow, Result::done},
        {{Kind::link, 10, 10}, 20, 10, Result::occupied},
        {{Kind::monster, 20, 10}, 5, 5, Result::occupied},
        {{Kind::treasure, 40, 10}, 42, 10, Result::occupied},
        {{Kind::npc, 30, 10}, lastCol + 1, 10, Result::outsideMap},
        {{Kind::link, 10, 10}, -1, 0, Result::outsideMap},
        {{Kind::link, 10, 10}, 10, 10, Result::sameTile},
        {{Kind::monster, 11, 11}, 12, 12, Result::noObject},
    };
    // How the refused targets arise: the link sent to (20, 10) meets the monster, the monster sent
    // to (5, 5) meets the Well link, and the treasure sent to (42, 10) meets the quest treasure,
    // so a tile counts as occupied whatever kind holds it. Column lastCol + 1 and column -1 lie
    // outside the map, and (11, 11) holds no monster.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(MapObjectRef::kindName(c.object.kind)) + " to " +
                     std::to_string(c.col) + "," + std::to_string(c.row));
        const std::vector<char> before = savedBytes();
        // The expected file is made before the move; bytesOfDeleteAndCreate undoes its own changes
        // and leaves the map as it was.
        const std::vector<char> expected =
            c.expected == Result::done ? bytesOfDeleteAndCreate(c.object, c.col, c.row) : before;
        testing::internal::CaptureStdout();
        const std::size_t steps = resources->document().history().undoCount();
        EXPECT_EQ(MapObjectMover::move(*editor, c.object, c.col, c.row), c.expected);
        testing::internal::GetCapturedStdout();
        const std::vector<char> after = savedBytes();
        EXPECT_EQ(after, expected);
        // A refused move must leave the file and the undo history unchanged.
        if (c.expected != Result::done) {
            EXPECT_EQ(resources->document().history().undoCount(), steps) << "no step";
            continue;
        }
        EXPECT_EQ(resources->document().history().undoCount(), steps + 1);
        EXPECT_TRUE(MapObjectMover::exists(*editor, {c.object.kind, c.col, c.row}));
        EXPECT_FALSE(MapObjectMover::exists(*editor, c.object));
        expectOneStepBetween(before, after);
        testing::internal::CaptureStdout();
        // Undoing the move must restore the exact bytes, so the next case starts from SetUp's map.
        editor->undo();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(savedBytes(), before);
    }
}

TEST_F(MapObjectMoveTest, LabelsAndFiguresFollowAndSharedTilesKeepTheirObjects) {
    testing::internal::CaptureStdout();
    editor->setMonsterSource(10, 10, "rat", 2);
    testing::internal::GetCapturedStdout();
    // Objects on one tile are listed with the link first and the monster second.
    EXPECT_EQ(MapObjectMover::objectsAt(*editor, 10, 10),
              (std::vector<MapObjectRef>{{Kind::link, 10, 10}, {Kind::monster, 10, 10}}));
    testing::internal::CaptureStdout();
    EXPECT_EQ(MapObjectMover::move(*editor, {Kind::link, 10, 10}, 14, 10), Result::done);
    EXPECT_EQ(MapObjectMover::move(*editor, {Kind::npc, 30, 10}, 33, 10), Result::done);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(labelOf(14, 10), "Gate");
    EXPECT_EQ(labelOf(10, 10), "rat2") << "the monster left behind keeps its label";
    EXPECT_EQ(labelOf(33, 10), "Bram");
    EXPECT_EQ(labelOf(30, 10), "<none>");
    // Only the NPC has a figure, so a single sprite means the old figure left with Bram.
    EXPECT_EQ(editor->getMap()->getSprites().size(), 1u) << "one NPC figure, on its new tile";
}

TEST_F(MapObjectMoveTest, DeleteIsOneStepAndKeepsTheOthersOnTheTile) {
    testing::internal::CaptureStdout();
    editor->setMonsterSource(10, 10, "rat", 2);
    testing::internal::GetCapturedStdout();
    const std::vector<char> before = savedBytes();
    testing::internal::CaptureStdout();
    EXPECT_EQ(MapObjectMover::remove(*editor, {Kind::link, 10, 10}), Result::done);
    // The second delete finds no link left on the tile, while the monster placed there stays.
    EXPECT_EQ(MapObjectMover::remove(*editor, {Kind::link, 10, 10}), Result::noObject);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(nextUndoName(), "Delete Link");
    EXPECT_EQ(labelOf(10, 10), "rat2");
    // The delete, and nothing else, is one undoable step.
    expectOneStepBetween(before, savedBytes());
}

} // namespace
} // namespace editortest
