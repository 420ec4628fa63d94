/*
 * Checks that each user action is exactly one undo step, comparing the bytes the map saves before
 * and after it. The checks cover a paint stroke and a Shift erase stroke, an undo that arrives
 * mid-stroke, and every kind of object edit: links, monster sources, NPC sources and treasure.
 * Each is undone and redone, and the saved bytes and live sprite count must return to their
 * matching snapshots. Object edits are bracketed by beginObjectEdit and endObjectEdit, and an
 * empty bracket must record nothing.
 */
#include "tests/editor/EditStepTestSupport.h"

#include "editor/MapLink.h"
#include "editor/MonsterSource.h"
#include "editor/NpcSource.h"
#include "engine/gfx/GraphicsSystem.h"
#include "tests/support/HistoryRecords.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

using namespace editortest;

namespace {

// One user action is one undo step, and taking it back gives back exactly the file the map
// would have saved before it.
class EditStepTest : public EditStepFixture {};

TEST_F(EditStepTest, AStrokeIsOneStepWhoseRecordsKeepTheirSinglePlacementForm) {
    const std::vector<char> before = savedBytes();
    choose(1, 5);
    // A drag from column 2 to 6 covers 5 tiles. It gives 5 records, one per tile, all inside a
    // single "Paint" step.
    strokeAcrossRow(3, 2, 6);
    EXPECT_EQ(undoRecordsOf(*resources).size(), 5u) << "one record per tile, as before";
    EXPECT_EQ(nextUndoName(), "Paint");
    const std::vector<char> after = savedBytes();
    ASSERT_NE(before, after);
    expectOneStepBetween(before, after);

    // Shift-drag erases, as its own step; the paint stroke is still one step below it.
    GraphicsSystem::current()->keyDown(GraphicsSystem::kShiftKey, 0);
    // Columns 3 and 4 are erased as their own "Erase" step. The next two undos therefore peel off
    // the erase first and then the whole paint stroke.
    strokeAcrossRow(3, 3, 4);
    GraphicsSystem::current()->keyUp(GraphicsSystem::kShiftKey, 0);
    EXPECT_EQ(nextUndoName(), "Erase");
    testing::internal::CaptureStdout();
    editor->undo();
    EXPECT_EQ(savedBytes(), after);
    editor->undo();
    EXPECT_EQ(savedBytes(), before);
    testing::internal::GetCapturedStdout();
    // After both undos the history is back at start-up, with the stroke as the pending redo.
    EXPECT_EQ(nextUndoName(), "") << "the start-up fill is no step";
    EXPECT_EQ(nextRedoName(), "Paint");
}

TEST_F(EditStepTest, AnUndoDuringAStrokeEndsItFirst) {
    choose(1, 5);
    int x = 0, y = 0;
    tilePoint(2, 2, x, y);
    GraphicsSystem::current()->leftButtonDown(x, y);
    // The button is never released in this window, so the stroke stays open until undo closes it.
    GraphicsSystem::current()->resetLeftButton(); // the release went to another window
    testing::internal::CaptureStdout();
    editor->undo();
    testing::internal::GetCapturedStdout();
    int x8 = 0, y8 = 0;
    tilePoint(8, 8, x8, y8);
    // A placement made after the undo must start a fresh step holding a single record, not join
    // the abandoned stroke.
    editor->placeTile(x8, y8, MapEditor::placeWithUndo);
    EXPECT_EQ(nextUndoName(), "Paint");
    EXPECT_EQ(undoRecordsOf(*resources).size(), 1u) << "later placements are steps of their own";
}

// setUp is null for the "new" cases. It runs outside the begin/end bracket, so it never becomes
// part of the step under test.
struct ObjectEditCase {
    const char* what;
    std::function<void(MapEditor&)> setUp;
    std::function<void(MapEditor&)> edit;
    const char* stepName;
};

TEST_F(EditStepTest, EveryObjectEditIsAStepThatUndoesAndRedoesExactly) {
    // The same lambdas serve as the edit in the "new" cases and as setUp in the "changed" and
    // "deleted" cases.
    const auto addLink = [](MapEditor& e) {
        e.addMapLink(new MapLink(4, 5, "Gate", "town", "north"));
    };
    const auto addNpc = [](MapEditor& e) { e.addNpcSource(6, 7, "Smith", 2, 1); };
    const std::vector<ObjectEditCase> cases = {
        {"new link", nullptr, addLink, "Add Link"},
        {"changed link", addLink, [](MapEditor& e) { e.getMapLink(4, 5)->toMap = "castle"; },
         "Change Link"},
        {"deleted link", addLink, [](MapEditor& e) { e.deleteMapLink(4, 5); }, "Delete Link"},
        {"new monster source", nullptr, [](MapEditor& e) { e.setMonsterSource(3, 3, "orc", 4); },
         "Add Monster Source"},
        {"changed monster source", [](MapEditor& e) { e.setMonsterSource(3, 3, "orc", 4); },
         [](MapEditor& e) { e.setMonsterSource(3, 3, "orc", MonsterSource::randomSetNumber); },
         "Change Monster Source"},
        {"deleted monster source", [](MapEditor& e) { e.setMonsterSource(3, 3, "orc", 4); },
         [](MapEditor& e) { e.deleteMonsterSource(3, 3); }, "Delete Monster Source"},
        {"new NPC source", nullptr, addNpc, "Add NPC Source"},
        {"changed NPC source", addNpc, [](MapEditor& e) { e.addNpcSource(6, 7, "Baker", 2, 1); },
         "Change NPC Source"},
        {"deleted NPC source", addNpc, [](MapEditor& e) { e.deleteNpcSource(6, 7); },
         "Delete NPC Source"},
        {"new treasure", nullptr, [](MapEditor& e) { e.setTreasure(2, 9, 7); }, "Add Treasure"},
        {"quest treasure", [](MapEditor& e) { e.setTreasure(2, 9, 7); },
         [](MapEditor& e) { e.setQuestTreasure(2, 9, MapEditor::questTreasure); },
         "Change Treasure"},
        {"removed treasure", [](MapEditor& e) { e.setTreasure(2, 9, 7); },
         [](MapEditor& e) { e.setTreasure(2, 9, 0); }, "Delete Treasure"},
    };
    // Each case starts from a fresh 20 by 20 map. The treasure at 0,0 must survive both undo and
    // redo, showing that a step touches only the object it edited.
    for (const ObjectEditCase& c : cases) {
        SCOPED_TRACE(c.what);
        testing::internal::CaptureStdout();
        editor->createMap(20, 20, 0);
        if (c.setUp)
            c.setUp(*editor);
        editor->setTreasure(0, 0, 1); // an object the edit leaves alone
        const std::vector<char> before = savedBytes();
        const std::size_t spritesBefore = editor->getMap()->getSprites().size();
        editor->beginObjectEdit();
        c.edit(*editor);
        editor->endObjectEdit();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(nextUndoName(), c.stepName);
        const std::vector<char> after = savedBytes();
        // Sprite counts are compared as well as bytes, so undo and redo must update the live
        // sprite list too, not only what gets saved.
        const std::size_t spritesAfter = editor->getMap()->getSprites().size();
        ASSERT_NE(before, after);
        testing::internal::CaptureStdout();
        editor->undo();
        EXPECT_EQ(savedBytes(), before);
        EXPECT_EQ(editor->getMap()->getSprites().size(), spritesBefore);
        editor->redo();
        EXPECT_EQ(savedBytes(), after);
        EXPECT_EQ(editor->getMap()->getSprites().size(), spritesAfter);
        testing::internal::GetCapturedStdout();
    }
}

// An empty bracket must leave the change count as it was, not only the history.
TEST_F(EditStepTest, AnObjectEditThatChangesNothingLeavesNoStep) {
    const std::uint64_t changes = editor->getChangeCount();
    editor->beginObjectEdit();
    editor->endObjectEdit();
    EXPECT_EQ(nextUndoName(), "");
    EXPECT_EQ(editor->getChangeCount(), changes);
    editor->endObjectEdit(); // without a begin: nothing
    EXPECT_EQ(nextUndoName(), "");
}

} // namespace
