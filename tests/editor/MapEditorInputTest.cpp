/*
 * Tests the mouse path from GraphicsSystem events, through the widget tree and map view, into the
 * editor. A press paints one tile with one undo record, and a drag with the button held paints
 * too. A move without the button only updates the panes. Shift+press erases, and Alt+press calls
 * the object chooser instead of painting. TearDown releases Shift, Alt and the left button, so
 * each test starts with nothing held.
 */
#include "tests/editor/MapEditorTestSupport.h"

#include "editor/MapLink.h"
#include "editor/TileUndoRecord.h"
#include "engine/gfx/GraphicsSystem.h"
#include "engine/shapes/MGL_ShapeTabManager.h"
#include "engine/shapes/NYM_PicTable.h"
#include "engine/shapes/NYM_Shape.h"

using namespace editortest;

namespace {

// Mouse events from the graphics system, through the widget tree and the map view, to the
// editing operations.
class MapEditorInputTest : public EditorFixture {
protected:
    void TearDown() override {
        GraphicsSystem* system = GraphicsSystem::current();
        system->keyUp(GraphicsSystem::kShiftKey, 0);
        system->keyUp(GraphicsSystem::kAltKey, 0);
        system->resetLeftButton();
        EditorFixture::TearDown();
    }

    NYM_BaseShape* groundShape(int shape) {
        return resources->shapeTables()->getTable(1)->getShape(shape);
    }
};

TEST_F(MapEditorInputTest, PressPaintsDragPaintsShiftErasesAltChoosesAnObject) {
    GraphicsSystem* system = GraphicsSystem::current();
    NYM_IsoMap* map = editor->getMap();
    choose(1, 5);
    int x = 0, y = 0;
    tilePoint(2, 3, x, y);
    system->leftButtonDown(x, y);
    EXPECT_EQ(map->groundCell(2, 3), groundShape(5));
    // A single press paints the tile under it and adds exactly one undo record.
    EXPECT_EQ(editor->undoRecordCount(), 1u);

    int x2 = 0, y2 = 0;
    tilePoint(3, 3, x2, y2);
    system->mouseMove(x2, y2);
    EXPECT_EQ(map->groundCell(3, 3), groundShape(5)) << "dragging paints";
    EXPECT_EQ(panes.panes[2], "X 3");
    // The release ends the drag, so the next move reports its tile in pane 2 but paints nothing.
    system->leftButtonUp(x2, y2);
    int x3 = 0, y3 = 0;
    tilePoint(4, 3, x3, y3);
    system->mouseMove(x3, y3);
    EXPECT_EQ(map->groundCell(4, 3), groundShape(12)) << "moving without the button only shows";
    EXPECT_EQ(panes.panes[2], "X 4");

    system->keyDown(GraphicsSystem::kShiftKey, 0);
    system->leftButtonDown(x, y);
    // With Shift held, the press removes the ground tile instead of painting one.
    EXPECT_EQ(map->groundCell(2, 3), nullptr);
    system->leftButtonUp(x, y);
    system->keyUp(GraphicsSystem::kShiftKey, 0);

    testing::internal::CaptureStdout();
    // The link sits on tile (3, 3), which is where the Alt+press below lands. The chooser should
    // report that tile with kind 1 and the list's head link.
    editor->addMapLink(new MapLink(3, 3, "Gate", "town", "north"));
    int chosen = 0;
    SelectedObjectCell seen;
    editor->setObjectChooser([&](SelectedObjectCell& cell) {
        ++chosen;
        seen = cell;
    });
    system->keyDown(GraphicsSystem::kAltKey, 0);
    system->leftButtonDown(x2, y2);
    // This drops whatever the link and chooser code printed to stdout.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(seen.selectedX, 3);
    EXPECT_EQ(seen.selectedY, 3);
    EXPECT_EQ(seen.selectedKind, 1);
    EXPECT_EQ(seen.selectedLink, editor->getLinks().getHead());
    // The chooser runs once and clears the button state, so the later moves of this press paint
    // nothing.
    EXPECT_FALSE(system->isLeftButtonDown()) << "no drag painting follows the chooser";
    EXPECT_EQ(map->groundCell(3, 3), groundShape(5)) << "Alt+click paints nothing";
}

} // namespace
