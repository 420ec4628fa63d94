// The shell follows the editor's document: menus, docks and keys agree with what the editor
// holds, whichever window the user works in.
#include "app/CommandIds.h"
#include "app/EditToolActions.h"
#include "app/LayersDock.h"
#include "app/MapCheckDock.h"
#include "editor/MapLink.h"
#include "editor/MapLint.h"
#include "engine/world/NYM_MapView.h"
#include "tests/app/ShellTestSupport.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QToolBar>

namespace shelltest {
namespace {

// Finds the Layers dock, the map-check dock and the edit-tool actions among the frame's children
// once per test, so the tests below can reach them directly.
class EditorCoreShellTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        layers = frame->findChild<LayersDock*>();
        check = frame->findChild<MapCheckDock*>();
        tools = frame->findChild<EditToolActions*>();
        ASSERT_NE(layers, nullptr);
        ASSERT_NE(check, nullptr);
        ASSERT_NE(tools, nullptr);
    }

    // Puts back what the tests below change: the grid test ends with the grid hidden, and the
    // tile-set test leaves the rectangle-fill tool chosen.
    void TearDown() override {
        check->hide();
        tools->action("paint")->trigger();
        // toggleGrid flips the switch, so it is called only when the grid is off; calling it
        // unconditionally would hide a grid that is already shown.
        if (editor->getShowGrid() == 0)
            editor->toggleGrid();
        ShellFixture::TearDown();
    }

    // Adds one link to "nowhere.map" as a single object edit, which the check test later takes
    // back with one undo. The editor's console output is captured and thrown away so it stays out
    // of the test log.
    void addLinkToNowhere(int col, int row) {
        testing::internal::CaptureStdout();
        editor->beginObjectEdit();
        editor->addMapLink(new MapLink(col, row, "Lost", "nowhere.map", "x"));
        editor->endObjectEdit();
        testing::internal::GetCapturedStdout();
    }

    // The cells of the findings of one rule.
    std::vector<std::pair<int, int>> cellsFound(const std::string& rule) const {
        // Pairs are (column, row), in the order the dock reports its findings.
        std::vector<std::pair<int, int>> cells;
        for (const LintFinding& finding : check->currentFindings())
            if (finding.rule == rule)
                cells.emplace_back(finding.col, finding.row);
        return cells;
    }

    LayersDock* layers = nullptr;
    MapCheckDock* check = nullptr;
    EditToolActions* tools = nullptr;
};

TEST_F(EditorCoreShellTest, NothingCanBeUndoneOrRedoneAtStart) {
    EXPECT_FALSE(startupRecord().undoEnabled) << "the start-up fill is no step";
    EXPECT_FALSE(startupRecord().redoEnabled);
}

// Findings belong to the map they were found on: a new map, an opened map or an edit
// checks again.
TEST_F(EditorCoreShellTest, CheckMapFindingsFollowTheMapAndItsEdits) {
    const std::string lostLink = MapLint::linkDestinationMissing;
    addLinkToNowhere(10, 20);
    check->checkAction()->trigger();
    // The explicit Check action finds exactly one lost link on the current map.
    ASSERT_EQ(cellsFound(lostLink).size(), 1u);

    // The map has an unsaved link, so creating a new map asks about it; the queued Discard answers
    // that question.
    answerer().queueMessageAnswer(UiMessageAnswer::Discard);
    ASSERT_TRUE(frame->createNewMap(60, 60));
    EXPECT_TRUE(cellsFound(lostLink).empty()) << "the old map's finding is gone";

    addLinkToNowhere(3, 4);
    // The finding is expected at (6, 8) for a link placed at column 3, row 4: each coordinate is
    // doubled.
    const std::vector<std::pair<int, int>> linkCell = {{2 * 3, 2 * 4}};
    // No Check is triggered here: the dock must recheck on its own after the edit, so the wait
    // allows up to four recheck delays.
    EXPECT_TRUE(QTest::qWaitFor([&] { return cellsFound(lostLink) == linkCell; },
                                4 * MapCheckDock::recheckDelayMs))
        << "an edit is checked again";

    testing::internal::CaptureStdout();
    editor->undo();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(QTest::qWaitFor([&] { return cellsFound(lostLink).empty(); },
                                4 * MapCheckDock::recheckDelayMs))
        << "and so is an undo";
}

// The grid has one switch: the Layers dock's row, the toolbar button and the View menu item
// show and change the same state.
TEST_F(EditorCoreShellTest, TheGridSwitchIsTheSameInDockToolbarAndMenu) {
    // The toolbar and the View menu share this one action, so checking the toolbar covers the menu
    // too.
    QAction* toolbarGrid = frame->action(CommandIds::toggleGrid);
    QListWidgetItem* dockGrid = layers->row(ViewLayer::grid);
    ASSERT_TRUE(toolbarGrid->isChecked());
    ASSERT_EQ(dockGrid->checkState(), Qt::Checked);

    // Unchecking the dock row must reach the editor and the shared action without any further
    // step.
    dockGrid->setCheckState(Qt::Unchecked);
    EXPECT_EQ(editor->getShowGrid(), 0);
    EXPECT_FALSE(toolbarGrid->isChecked()) << "toolbar and View menu share this action";

    QTest::mouseClick(frame->toolBar()->widgetForAction(toolbarGrid), Qt::LeftButton);
    EXPECT_EQ(editor->getShowGrid(), 1) << "one click shows the grid again";
    EXPECT_EQ(dockGrid->checkState(), Qt::Checked);
    // The map's own tile-grid flag follows the editor's switch.
    EXPECT_EQ(editor->getMap()->getShowTileGrid(), 1);

    toolbarGrid->trigger();
    EXPECT_EQ(dockGrid->checkState(), Qt::Unchecked);
}

TEST_F(EditorCoreShellTest, ToolAndUndoKeysWorkWhileTheTileSetWindowHasTheFocus) {
    // Opens the tile-set browser and activates it, so the keys below go to a widget in a window
    // other than the main frame.
    frame->onCommand(CommandIds::openTileSetBrowser);
    CDLGTileSet& browser = frame->tileSetBrowser();
    ASSERT_TRUE(UiTestDriver::activate(&browser));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    ASSERT_EQ(focus->window(), &browser);

    QTest::keyClick(focus, Qt::Key_R);
    EXPECT_EQ(editor->getTool().id(), "rectangle-fill");
    EXPECT_TRUE(tools->action("rectangle-fill")->isChecked());

    // Tile set 2 is chosen and the fill is one undo step, so after Ctrl+Z the tile at (5, 5) shows
    // the start fill's tile set 1 again.
    chooseTile(2, 1);
    editor->fillMapAsStep();
    ASSERT_EQ(groundTileSet({5, 5}), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(groundTileSet({5, 5}), 1) << "Ctrl+Z undid the fill from the browser";
}

TEST_F(EditorCoreShellTest, ArrowKeysScrollTheMapAfterAClickInTheLayersDock) {
    NYM_MapView* mapView = editor->getMapView();
    // A click on the Labels row could leave the keyboard with the list, where Down would move to
    // another row. The test checks that Down scrolls the map instead and that the eraser layer
    // stays as it was.
    const int eraserLayer = editor->eraseLayer();
    QListWidget* rows = layers->list();
    const QRect labelsRow = rows->visualItemRect(layers->row(ViewLayer::labels));
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, labelsRow.center());
    const int before = mapView->getScrollY();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_GT(mapView->getScrollY(), before) << "the arrow scrolled the map";
    EXPECT_EQ(editor->eraseLayer(), eraserLayer) << "and chose no other eraser layer";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    // Up after Down returns to the starting scroll, so the two keys move by the same amount.
    EXPECT_EQ(mapView->getScrollY(), before);
}

} // namespace
} // namespace shelltest
