/*
 * Drives the main window's map view with simulated mouse, key and toolbar input, and checks the
 * resulting ground tiles, undo records, status panes and view state. The fixture's map starts with
 * ground shape 12 on the tiles these tests touch. Most tests paint tile set 1, shape 3 and read
 * tiles back through tileAt, which turns a view point into the tile under it.
 */
#include "app/CommandIds.h"
#include "tests/app/ShellTestSupport.h"

#include <QAction>
#include <QToolBar>

namespace shelltest {
namespace {

// Differs from the start shape 12, so a painted tile is always distinguishable from an unpainted
// one.
constexpr int paintShape = 3;

class MainFrameEditingTest : public ShellFixture {
protected:
    // Clicks the toolbar widget of the command's action, so the test goes through the same button
    // a user presses. It stops the test if the toolbar shows no widget for that action.
    void clickToolButton(int commandId) {
        QWidget* button = frame->toolBar()->widgetForAction(frame->action(commandId));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

TEST_F(MainFrameEditingTest, ClickPaintsTheCurrentTileAndMarksTheMapChanged) {
    chooseTile(1, paintShape);
    const QPoint point(200, 150);
    const QPoint tile = tileAt(point);
    ASSERT_EQ(groundShape(tile), 12);
    QTest::mouseClick(view, Qt::LeftButton, {}, point);
    EXPECT_EQ(groundShape(tile), paintShape);
    EXPECT_EQ(groundTileSet(tile), 1);
    EXPECT_EQ(undoRecordsOf(*resources).size(), 1u);
    // settle() lets queued updates run before the document's modified flag and the status panes
    // are read.
    settle();
    EXPECT_TRUE(app->document()->isModified());
    // As the undo and redo test below traces, pane 7 shows the undo count and pane 8 the redo
    // count.
    EXPECT_EQ(frame->statusPanes()->paneText(7), "1");
}

TEST_F(MainFrameEditingTest, DragPaintsEveryTileAlongThePath) {
    chooseTile(1, paintShape);
    const std::vector<QPoint> path = straightPath({80, 100}, {420, 260}, 40);
    leftDrag(path);
    for (const QPoint& point : path) {
        SCOPED_TRACE(testing::Message() << point.x() << "," << point.y());
        EXPECT_EQ(groundShape(tileAt(point)), paintShape);
    }
    // A drag makes one undo record per tile crossed, so a drag across several tiles gives at least
    // five.
    EXPECT_GE(undoRecordsOf(*resources).size(), 5u) << "one record per tile crossed";
    // A tile off the path keeps the start tile.
    EXPECT_EQ(groundShape(tileAt({420, 100})), 12);
}

TEST_F(MainFrameEditingTest, ShiftClickErasesTheTile) {
    const QPoint point(260, 180);
    const QPoint tile = tileAt(point);
    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, point);
    // Shift-click removes the ground cell itself, and the tile set then reads 0.
    EXPECT_EQ(editor->getMap()->groundCell(tile.x(), tile.y()), nullptr);
    EXPECT_EQ(groundTileSet(tile), 0);
    // Shift released: a plain click paints again.
    QTest::mouseClick(view, Qt::LeftButton, {}, point);
    // No tile was chosen in this test, so the plain click paints the fixture's current tile, shape
    // 12.
    EXPECT_EQ(groundShape(tile), 12);
    EXPECT_NE(editor->getMap()->groundCell(tile.x(), tile.y()), nullptr);
}

TEST_F(MainFrameEditingTest, RightDragScrollsTheMap) {
    NYM_MapView* mapView = editor->getMapView();
    const QPoint before(mapView->getScrollX(), mapView->getScrollY());
    // The pointer is moved before the press, so the drag starts from a known position.
    QTest::mouseMove(view, {300, 250});
    QTest::mousePress(view, Qt::RightButton, {}, {300, 250});
    for (const QPoint& point : straightPath({300, 250}, {120, 90}, 10))
        QTest::mouseMove(view, point);
    QTest::mouseRelease(view, Qt::RightButton, {}, {120, 90});
    const QPoint after(mapView->getScrollX(), mapView->getScrollY());
    EXPECT_NE(after, before);
    EXPECT_TRUE(undoRecordsOf(*resources).empty()) << "scrolling paints nothing";
}

TEST_F(MainFrameEditingTest, LosingTheFocusStopsADrag) {
    chooseTile(1, paintShape);
    const QPoint start(120, 120);
    const QPoint later(360, 240);
    QTest::mouseMove(view, start);
    QTest::mousePress(view, Qt::LeftButton, {}, start);
    EXPECT_EQ(groundShape(tileAt(start)), paintShape);
    // Focus is taken away in the middle of the drag. The later moves must then paint nothing, and
    // the release only ends the gesture.
    view->clearFocus();
    for (const QPoint& point : straightPath(start, later, 12))
        QTest::mouseMove(view, point);
    EXPECT_EQ(groundShape(tileAt(later)), 12);
    QTest::mouseRelease(view, Qt::LeftButton, {}, later);
}

TEST_F(MainFrameEditingTest, ToolbarUndoAndRedoReplayTheLastPlacement) {
    chooseTile(1, paintShape);
    const QPoint point(220, 200);
    const QPoint tile = tileAt(point);
    QTest::mouseClick(view, Qt::LeftButton, {}, point);
    ASSERT_EQ(groundShape(tile), paintShape);
    clickToolButton(CommandIds::undo);
    EXPECT_EQ(groundShape(tile), 12);
    settle();
    EXPECT_EQ(frame->statusPanes()->paneText(7), "0");
    EXPECT_EQ(frame->statusPanes()->paneText(8), "1");
    clickToolButton(CommandIds::redo);
    EXPECT_EQ(groundShape(tile), paintShape);
    settle();
    EXPECT_EQ(frame->statusPanes()->paneText(7), "1");
    EXPECT_EQ(frame->statusPanes()->paneText(8), "0");
}

TEST_F(MainFrameEditingTest, FillCoversTheGroundAndCountsAsAChange) {
    chooseTile(1, paintShape);
    clickToolButton(CommandIds::fillMap);
    for (const QPoint tile : {QPoint(0, 0), QPoint(49, 49), QPoint(17, 31)})
        EXPECT_EQ(groundShape(tile), paintShape);
    EXPECT_TRUE(app->document()->isModified());
}

TEST_F(MainFrameEditingTest, GridAndImpassableButtonsToggle) {
    // Pairs a command with the MapEditor getter that reports its state. Each state starts at 1,
    // and two clicks must bring it back to 1.
    struct Toggle {
        int id;
        int (MapEditor::*state)() const;
    };
    for (const Toggle toggle :
         {Toggle{CommandIds::toggleGrid, &MapEditor::getShowGrid},
          Toggle{CommandIds::toggleImpassables, &MapEditor::getShowImpassables}}) {
        SCOPED_TRACE(toggle.id);
        ASSERT_EQ((editor->*toggle.state)(), 1);
        clickToolButton(toggle.id);
        EXPECT_EQ((editor->*toggle.state)(), 0);
        clickToolButton(toggle.id);
        EXPECT_EQ((editor->*toggle.state)(), 1);
    }
}

TEST_F(MainFrameEditingTest, FramesKeepShowingTheMapInTheView) {
    settle();
    QImage shown = view->grab().toImage();
    // The centre pixel must not be black, which shows the view has drawn the start map.
    const QColor centre = shown.pixelColor(shown.width() / 2, shown.height() / 2);
    EXPECT_NE(centre, QColor(Qt::black)) << "the start map is drawn";
    EXPECT_GT(view->frameLoop().framePasses(), 0);
    EXPECT_GE(view->frameLoop().lastWaitMs(), 0);
}

} // namespace
} // namespace shelltest
