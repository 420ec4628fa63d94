/*
 * Drives the map editor's undo history the way a designer would, through simulated mouse and key
 * events on GraphicsSystem. Results are judged by the map's saved bytes and by the names of the
 * next undo and redo steps. The fixture helpers place a monolith with hand-set walk codes and
 * click with modifier keys held. The tests cover an empty history at start-up, redo cleared by a
 * new action, which modifier wins, Ctrl-drags, erases and fills that change nothing, and how much
 * a fill step stores.
 */
#include "tests/editor/EditStepTestSupport.h"

#include "editor/MapDocument.h"
#include "editor/commands/MapChangeCommand.h"
#include "editor/tools/ToolRegistry.h"
#include "engine/shapes/MGL_ShapeTabManager.h"
#include "engine/shapes/NYM_MapShape.h"
#include "engine/shapes/NYM_PicTable.h"

#include <functional>

using namespace editortest;

namespace {

constexpr int kGrass = 1;     // ground; the fixture fills the map with its shape 12
constexpr int kStream = 6;    // ground
constexpr int kMonolith = 20; // upper layer

// The history as a designer meets it: one step per action, none for what changed nothing,
// no redo once a new action was made.
class EditHistoryTest : public EditStepFixture {
protected:
    // The base TearDown releases only Shift, Ctrl and the left button, so Alt is released here
    // first. Otherwise a failed test could leave Alt held for the next one.
    void TearDown() override {
        GraphicsSystem* system = GraphicsSystem::current();
        system->keyUp(GraphicsSystem::kAltKey, 0);
        EditStepFixture::TearDown();
    }

    MapDocument& document() { return resources->document(); }

    // A monolith at `tile` that blocks its anchor and its north cell.
    void placeMonolith(int col, int row) {
        // The monolith table's shape 2 gets its walk codes rewritten. Every edge is cleared first,
        // so only side A cell 0 stays impassable, whatever codes the loaded table held.
        auto* shape =
            dynamic_cast<NYM_MapShape*>(resources->shapeTables()->getTable(kMonolith)->getShape(2));
        // ASSERT_NE returns from this void helper on failure, so nothing is placed with a null
        // shape.
        ASSERT_NE(shape, nullptr);
        shape->setCentreCode(NYM_MapShape::kImpassable);
        for (int side = 0; side < NYM_MapShape::kSideCount; ++side)
            for (int i = 0; i < NYM_MapShape::kCellsPerSide; ++i)
                shape->setEdgeCode(side, i, 0);
        shape->setEdgeCode(NYM_MapShape::kSideA, 0, NYM_MapShape::kImpassable);
        choose(kMonolith, 2);
        int x = 0, y = 0;
        tilePoint(col, row, x, y);
        editor->placeTile(x, y, MapEditor::placeQuietly);
        // The impassables are recomputed after the quiet placement, so the new walk codes take
        // effect before any click.
        editor->refreshImpassables();
    }

    // The keys are held only around the button press and release. Output printed during the click
    // is captured and dropped.
    void clickWith(int col, int row, std::initializer_list<int> keys) {
        GraphicsSystem* system = GraphicsSystem::current();
        int x = 0, y = 0;
        tilePoint(col, row, x, y);
        for (int key : keys)
            system->keyDown(key, 0);
        testing::internal::CaptureStdout();
        system->leftButtonDown(x, y);
        system->leftButtonUp(x, y);
        testing::internal::GetCapturedStdout();
        for (int key : keys)
            system->keyUp(key, 0);
    }
};

// The fixture's start-up fill must leave both undo and redo empty. Undo on that empty history must
// leave the saved bytes unchanged.
TEST_F(EditHistoryTest, NothingToUndoAtStartTheStartUpFillIsNoStep) {
    EXPECT_EQ(document().history().nextUndo(), nullptr);
    EXPECT_EQ(document().history().nextRedo(), nullptr);
    const std::vector<char> start = savedBytes();
    editor->undo();
    EXPECT_EQ(savedBytes(), start) << "Undo at start must not blank the map";
}

struct NewAction {
    const char* what;
    std::function<void()> act;
};

TEST_F(EditHistoryTest, ANewActionAfterUndoLeavesNothingToRedo) {
    const std::vector<NewAction> actions = {
        {"tile stroke", [this] { strokeAcrossRow(8, 1, 3); }},
        {"fill",
         [this] {
             choose(kStream, 4);
             editor->fillMapAsStep();
         }},
        {"object edit",
         [this] {
             editor->beginObjectEdit();
             editor->setTreasure(4, 4, 3);
             editor->endObjectEdit();
         }},
    };
    // Each round fills the map with stream shape 3 as a step and undoes it, so the fill becomes
    // the pending redo. It then runs the new action, which must discard that redo, so the later
    // Redo is a no-op. Clearing the history keeps rounds independent.
    for (const NewAction& action : actions) {
        SCOPED_TRACE(action.what);
        choose(kStream, 3);
        editor->fillMapAsStep();
        editor->undo();
        ASSERT_EQ(nextRedoName(), MapEditor::fillStepName);
        action.act();
        EXPECT_EQ(nextRedoName(), "") << "the fill must not come back over the new action";
        const std::vector<char> afterAction = savedBytes();
        editor->redo();
        EXPECT_EQ(savedBytes(), afterAction);
        document().history().clear();
    }
}

// Shift erases and Alt opens the chooser whatever else is held; Ctrl alone picks.
TEST_F(EditHistoryTest, ShiftAndAltWinOverCtrl) {
    // A stream tile is placed at 5,5 first, so the erase below has something to remove. The
    // chooser callback only counts how often it opens.
    choose(kStream, 3);
    int x = 0, y = 0;
    tilePoint(5, 5, x, y);
    editor->placeTile(x, y, MapEditor::placeWithUndo);
    int chosen = 0;
    editor->setObjectChooser([&](SelectedObjectCell&) { ++chosen; });

    clickWith(5, 5, {GraphicsSystem::kCtrlKey, GraphicsSystem::kAltKey});
    EXPECT_EQ(chosen, 1) << "Ctrl+Alt+click opens the chooser";
    EXPECT_NE(editor->getMap()->groundCell(5, 5), nullptr);

    // Grass is chosen before the erase to show that Ctrl+Shift erases instead of painting the
    // current choice.
    choose(kGrass, 12);
    clickWith(5, 5, {GraphicsSystem::kCtrlKey, GraphicsSystem::kShiftKey});
    EXPECT_EQ(editor->getMap()->groundCell(5, 5), nullptr) << "Ctrl+Shift+click erases";
    EXPECT_EQ(nextUndoName(), "Erase");

    // Ctrl alone over the fixture's grass at 7,7 picks grass, and the chooser count stays at 1.
    clickWith(7, 7, {GraphicsSystem::kCtrlKey});
    EXPECT_EQ(palette->currentTileSet, kGrass) << "Ctrl+click picks";
    EXPECT_EQ(chosen, 1);
}

// The press at 2,6 with Ctrl held picks the stream tile placed there. The drag over columns 3 to 5
// then paints that pick, not the grass chosen just before. All four cells end as stream, in one
// step named "Paint".
TEST_F(EditHistoryTest, ACtrlDragPicksThenPaintsAlongTheDrag) {
    choose(kStream, 3);
    int x = 0, y = 0;
    tilePoint(2, 6, x, y);
    editor->placeTile(x, y, MapEditor::placeQuietly);
    choose(kGrass, 12);
    GraphicsSystem* system = GraphicsSystem::current();
    system->keyDown(GraphicsSystem::kCtrlKey, 0);
    system->leftButtonDown(x, y);
    for (int col = 3; col <= 5; ++col) {
        tilePoint(col, 6, x, y);
        system->mouseMove(x, y);
    }
    system->leftButtonUp(x, y);
    system->keyUp(GraphicsSystem::kCtrlKey, 0);
    for (int col = 2; col <= 5; ++col)
        EXPECT_EQ(editor->cellTilesAt(editor->getMap()->tileIndex(col, 6))->tileSet[0], kStream)
            << col;
    EXPECT_EQ(nextUndoName(), "Paint");
}

// Shift+click beside a building erases nothing: the cells it clears are blocked again by the
// building's own edges when the walk codes are refreshed.
TEST_F(EditHistoryTest, AShiftClickThatErasesNothingLeavesNoStepAndNoModifiedMark) {
    // The monolith at 5,6 also blocks the cell north of it. markClean makes the modified flag
    // relative to this state, so undoing the erase later clears it again.
    placeMonolith(5, 6);
    document().markClean();
    const std::vector<char> before = savedBytes();
    choose(kMonolith, 2); // the upper layer is the current one
    clickWith(5, 5, {GraphicsSystem::kShiftKey});
    EXPECT_EQ(savedBytes(), before);
    EXPECT_EQ(nextUndoName(), "") << "no step for an erase of nothing";
    EXPECT_FALSE(document().isModified());

    clickWith(5, 6, {GraphicsSystem::kShiftKey});
    EXPECT_NE(savedBytes(), before) << "the monolith itself is erased";
    EXPECT_EQ(nextUndoName(), "Erase");
    EXPECT_TRUE(document().isModified());
    editor->undo();
    EXPECT_EQ(savedBytes(), before);
    EXPECT_FALSE(document().isModified()) << "back at the saved step";
}

TEST_F(EditHistoryTest, AFillThatChangesNothingIsNoStep) {
    // The map already holds the fill's current choice, so neither the whole-map fill nor the flood
    // fill at 600,600 changes a tile. No step is recorded, and floodFill reports false.
    editor->fillMapAsStep();
    EXPECT_EQ(nextUndoName(), "");
    EXPECT_FALSE(editor->floodFill(600, 600));
    EXPECT_EQ(nextUndoName(), "");
}

// A fill keeps what it changed, not a copy of the map.
TEST_F(EditHistoryTest, AFillStepHoldsOnlyTheTilesItChanged) {
    choose(kStream, 3);
    // The pixel box 600..700 by 600..650 covers only a few tiles, so the step must hold between 1
    // and 19 changed slots.
    ASSERT_TRUE(editor->fillBox(600, 600, 700, 650));
    const auto* box = dynamic_cast<const MapChangeCommand*>(document().history().nextUndo());
    ASSERT_NE(box, nullptr);
    const std::size_t boxSlots = box->changedSlots();
    EXPECT_GT(boxSlots, 0u);
    EXPECT_LT(boxSlots, 20u);

    editor->fillMapAsStep();
    const auto* fill = dynamic_cast<const MapChangeCommand*>(document().history().nextUndo());
    ASSERT_NE(fill, nullptr);
    // A full fill changes every ground tile of the 50 by 50 map except those the box already set,
    // so at least 2500 minus boxSlots.
    EXPECT_GE(fill->changedSlots(), 50u * 50u - boxSlots) << "every other ground tile";
    // The box step must store under a hundredth of the bytes of the full fill.
    EXPECT_LT(box->storedBytes() * 100, fill->storedBytes())
        << "a small step holds little, a large one much";
}

} // namespace
