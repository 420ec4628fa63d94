/*
 * Tests for the layer dock and the editing tools, driven through the shell fixture's frame, view,
 * palette and editor. Each test chooses tiles with chooseTile and sends QTest mouse and key events
 * to the view. It calls settle before checking the dock rows, the palette, the view's rendered
 * image or the map's saved bytes. SetUp finds the dock and the tool actions among the frame's
 * children and makes the dock follow the current layer. TearDown checks every layer row again and
 * picks the paint tool, so a later test starts with all layers shown.
 */
#include "app/EditToolActions.h"
#include "app/LayersDock.h"
#include "tests/app/ShellTestSupport.h"

#include <QAction>
#include <QListWidget>

namespace shelltest {
namespace {

constexpr int kAdobeLog = 48; // a tile set of the upper layer
constexpr int kGrass = 1;

class DesignerToolsTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        dock = frame->findChild<LayersDock*>();
        tools = frame->findChild<EditToolActions*>();
        // A fatal assertion here ends SetUp, so gtest skips the body instead of running it against
        // a null dock or tool set.
        ASSERT_NE(dock, nullptr);
        ASSERT_NE(tools, nullptr);
        // This runs before any tile is chosen, so the active-layer checks below see the mark move
        // from the first choice on.
        dock->followCurrentLayer();
    }

    void TearDown() override {
        // Rows run from 0 to viewLayerCount - 1. Checking each one again undoes any show(layer,
        // false) a test left, such as the two layers the hiding test keeps hidden at its end.
        for (int row = 0; row < viewLayerCount; ++row)
            dock->list()->item(row)->setCheckState(Qt::Checked);
        // A test that switched to the rectangle, flood-fill or eraser tool would otherwise pass
        // that tool on to the next test.
        tools->action("paint")->trigger();
        ShellFixture::TearDown();
    }

    void show(ViewLayer layer, bool shown) {
        // settle lets the view redraw, so a shownMap call straight after sees the new visibility.
        dock->row(layer)->setCheckState(shown ? Qt::Checked : Qt::Unchecked);
        settle();
    }

    // Grabs the view as it is drawn now, for pixel-exact comparison.
    QImage shownMap() const { return view->grab().toImage(); }

    LayersDock* dock = nullptr;
    EditToolActions* tools = nullptr;
};

// Choosing a tile must at once make its layer the dock's active one. Its row then ends with
// activeMark, turns bold and becomes the list's current row. The upper layer comes first so that
// the last check can prove it loses the mark.
TEST_F(DesignerToolsTest, TheActiveLayerRowFollowsEveryTileSetChoice) {
    for (auto [tileSet, layer] :
         {std::pair{kAdobeLog, ViewLayer::upper}, std::pair{kGrass, ViewLayer::ground}}) {
        chooseTile(tileSet, 1);
        EXPECT_EQ(dock->activeLayer(), layer) << "the document's event moved the mark at once";
        EXPECT_TRUE(dock->row(layer)->text().endsWith(LayersDock::activeMark));
        EXPECT_TRUE(dock->row(layer)->font().bold());
        // The row index equals the ViewLayer value, so the list holds the layers in enum order.
        EXPECT_EQ(dock->list()->currentRow(), static_cast<int>(layer));
    }
    // Ground is active after the loop, so the upper row must have lost its mark.
    EXPECT_FALSE(dock->row(ViewLayer::upper)->text().endsWith(LayersDock::activeMark));
}

// Each row's check box changes what the view shows, never what a save writes.
TEST_F(DesignerToolsTest, HidingALayerChangesPixelsButNotTheSavedMap) {
    // This puts a log into the upper layer at (300, 200) and then leaves grass shape 12 in the
    // palette.
    chooseTile(kAdobeLog, 1);
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(300, 200));
    settle();
    chooseTile(kGrass, 12);
    // Clearing the modified flag first means the isModified check below shows that only toggling
    // visibility leaves the document clean.
    app->document()->markClean();
    const QByteArray saved = mapBytes();
    const QImage everything = shownMap();
    // Each layer is hidden alone and then shown again. Showing it must give back the first image
    // exactly, so one pass cannot disturb the next.
    for (ViewLayer layer : {ViewLayer::ground, ViewLayer::upper, ViewLayer::grid}) {
        SCOPED_TRACE(static_cast<int>(layer));
        show(layer, false);
        EXPECT_NE(shownMap(), everything) << "the drawing changes";
        EXPECT_EQ(mapBytes(), saved) << "the map does not";
        EXPECT_FALSE(app->document()->isModified());
        show(layer, true);
        EXPECT_EQ(shownMap(), everything);
    }
    // The grid row stays checked here; only the centre pixel is sampled.
    show(ViewLayer::ground, false);
    show(ViewLayer::upper, false);
    const QImage bare = shownMap();
    EXPECT_EQ(bare.pixelColor(bare.width() / 2, bare.height() / 2), QColor(Qt::black))
        << "without ground and upper tiles the area colour shows";
}

// Ctrl+click takes the topmost tile under the pointer into the palette, status pane 1 and
// the open browser, as if it had been chosen there.
TEST_F(DesignerToolsTest, CtrlClickPicksTheTileIntoBrowserAndPanes) {
    // Log shape 2 is painted where the later Ctrl+click lands. The browser is opened before the
    // pick so that its title and its per-set shape can be checked.
    chooseTile(kAdobeLog, 2);
    const QPoint house(300, 200);
    QTest::mouseClick(view, Qt::LeftButton, {}, house);
    frame->tileSetBrowser().open();
    settle();
    // Grass 5 in the palette makes the pick's change visible: the palette goes from grass/5 to
    // log/2.
    chooseTile(kGrass, 5);
    const QByteArray before = mapBytes();
    // The frame is activated and the view focused before the Ctrl+click is sent.
    ASSERT_TRUE(UiTestDriver::activate(frame));
    view->setFocus();

    QTest::mouseClick(view, Qt::LeftButton, Qt::ControlModifier, house);
    settle();
    EXPECT_EQ(palette->currentTileSet, kAdobeLog);
    EXPECT_EQ(palette->currentShape, 2);
    EXPECT_EQ(frame->statusPanes()->paneText(1).toStdString(),
              TileCatalogue::tileSetName(kAdobeLog));
    EXPECT_EQ(frame->tileSetBrowser().windowTitle().toStdString(),
              TileCatalogue::tileSetName(kAdobeLog));
    EXPECT_EQ(frame->tileSetBrowser().shapeOfTileSet[kAdobeLog], 2);
    EXPECT_EQ(editor->getCurrentLayer(), 2);
    EXPECT_EQ(mapBytes(), before) << "picking paints nothing";

    // No log lies under this point, so the topmost tile is the ground grass and the palette
    // switches back to it.
    const QPoint grassOnly(100, 100);
    QTest::mouseClick(view, Qt::LeftButton, Qt::ControlModifier, grassOnly);
    settle();
    EXPECT_EQ(palette->currentTileSet, kGrass);
    EXPECT_EQ(palette->currentShape, 12);
}

// E, R, F and B choose the tools; each tool's action is one undo step that Ctrl+Z takes back.
TEST_F(DesignerToolsTest, ToolKeysChooseToolsWhoseEditsAreOneUndoStepEach) {
    // The bytes taken here are what the third Ctrl+Z must bring back.
    chooseTile(kGrass, 3);
    const QByteArray start = mapBytes();
    view->setFocus();

    QTest::keyClick(view, Qt::Key_R);
    EXPECT_EQ(editor->getTool().id(), "rectangle-fill");
    EXPECT_TRUE(tools->action("rectangle-fill")->isChecked());
    const QPoint from(150, 120), to(330, 260);
    // The drag goes from `from` to `to` in 6 steps. tileAt turns view points into tile
    // coordinates, so the two corners and their midpoint must all hold shape 3.
    leftDrag(straightPath(from, to, 6));
    settle();
    const QPoint a = tileAt(from), b = tileAt(to);
    for (QPoint tile : {a, b, QPoint((a.x() + b.x()) / 2, (a.y() + b.y()) / 2)})
        EXPECT_EQ(groundShape(tile), 3) << tile.x() << "," << tile.y();
    // The tile one column past the far corner keeps its shape 12.
    EXPECT_EQ(groundShape(QPoint(b.x() + 1, b.y())), 12) << "nothing beyond the box";
    const QByteArray boxed = mapBytes();
    EXPECT_TRUE(app->document()->isModified());

    QTest::keyClick(view, Qt::Key_F);
    EXPECT_EQ(editor->getTool().id(), "flood-fill");
    // The tool is switched first and the tile second, so the flood fill uses shape 7.
    chooseTile(kGrass, 7);
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(400, 60));
    settle();
    EXPECT_EQ(groundShape(tileAt(QPoint(400, 60))), 7);
    // The point (400, 60) lies outside the box, so the flood fills only the region around it.
    EXPECT_EQ(groundShape(a), 3) << "the box is another region";

    QTest::keyClick(view, Qt::Key_E);
    EXPECT_EQ(editor->getTool().id(), "eraser");
    // The ground row is made current so that the eraser acts on the ground layer.
    dock->list()->setCurrentRow(static_cast<int>(ViewLayer::ground));
    QTest::mouseClick(view, Qt::LeftButton, {}, from);
    settle();
    EXPECT_EQ(groundTileSet(a), 0) << "the eraser took the ground tile";

    // The three Undos go in reverse order: eraser, flood fill, box. Each result is compared with
    // the state before that step.
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_EQ(groundShape(a), 3);
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_EQ(mapBytes(), boxed) << "one Undo per flood fill";
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_EQ(mapBytes(), start) << "one Undo per box";

    QTest::keyClick(view, Qt::Key_B);
    EXPECT_EQ(editor->getTool().id(), "paint");
}

} // namespace
} // namespace shelltest
