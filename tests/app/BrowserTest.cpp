#include "app/CDlgMapTiles.h"
#include "app/CommandIds.h"
#include "app/KitSurfaceWidget.h"
#include "engine/widgets/NYM_Frame.h"
#include "tests/app/ShellTestSupport.h"

#include <QAction>
#include <QListWidget>
#include <QToolBar>

namespace shelltest {
namespace {

constexpr int bridgeRail = 171; // the second Ground entry by name
constexpr int adobeLog = 48;    // the second Houses entry by name

class BrowserTest : public ShellFixture {
protected:
    CDLGTileSet& browser() { return frame->tileSetBrowser(); }

    void clickToolButton(int commandId) {
        QWidget* button = frame->toolBar()->widgetForAction(frame->action(commandId));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    void openBrowser() {
        testing::internal::CaptureStdout();
        clickToolButton(CommandIds::openTileSetBrowser);
        settle();
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(browser().isOpen, 1);
    }

    // Alt+letter on the main frame, where the accelerators live.
    void pressAlt(Qt::Key key) {
        ASSERT_TRUE(UiTestDriver::activate(frame));
        view->setFocus();
        testing::internal::CaptureStdout();
        QTest::keyClick(view, key, Qt::AltModifier);
        testing::internal::GetCapturedStdout();
    }

    // Clicks the palette picture `picture` inside the browser's picture area.
    void clickPicture(int picture) {
        NYM_Frame* pictureFrame = palette->pictureFrame(picture);
        ASSERT_NE(pictureFrame, nullptr);
        KitSurfaceWidget* area = browser().pictureArea();
        const QPoint inside =
            area->contentsRect().topLeft() + QPoint(pictureFrame->x() + 4, pictureFrame->y() + 4);
        QTest::mouseMove(area, inside);
        QTest::mouseClick(area, Qt::LeftButton, {}, inside);
    }
};

TEST_F(BrowserTest, OpensOnGroundWithItsSecondEntry) {
    openBrowser();
    EXPECT_EQ(browser().currentCategory, 3);
    EXPECT_EQ(browser().curSel(CDLGTileSet::listId), 1);
    EXPECT_EQ(browser().itemText(CDLGTileSet::listId, 1), "BridgeRail");
    EXPECT_EQ(browser().itemData(CDLGTileSet::listId, 1), bridgeRail);
    EXPECT_EQ(browser().itemCount(CDLGTileSet::listId), 14);
    EXPECT_EQ(palette->currentTileSet, bridgeRail);
    EXPECT_EQ(palette->currentShape, 0);
    EXPECT_EQ(palette->markedPicture, 0);
    EXPECT_EQ(frame->statusPanes()->paneText(1), "BridgeRail");
    EXPECT_EQ(browser().windowTitle(), "BridgeRail");
    EXPECT_EQ(CDLGTileSet::browserBound, 1);
    EXPECT_NE(MGL_GraphicsSystem::instance(1).getWindowedDC(), nullptr);

    // The palette is drawn into the picture area by the frame loop.
    const QImage shown = browser().pictureArea()->grab().toImage();
    int coloured = 0;
    for (int y = 0; y < shown.height(); y += 4)
        for (int x = 0; x < shown.width(); x += 4)
            if (shown.pixelColor(x, y) != QColor(Qt::black))
                ++coloured;
    EXPECT_GT(coloured, 20);

    // A second press opens nothing new.
    CDLGTileSet* before = &browser();
    clickToolButton(CommandIds::openTileSetBrowser);
    EXPECT_EQ(&browser(), before);
    EXPECT_EQ(browser().curSel(CDLGTileSet::listId), 1);
}

TEST_F(BrowserTest, PickingAPictureMakesItsShapeCurrent) {
    openBrowser();
    clickPicture(2);
    EXPECT_EQ(palette->currentShape, 2);
    EXPECT_EQ(palette->markedPicture, 2);
    EXPECT_EQ(browser().shapeOfTileSet[bridgeRail], 2);
}

TEST_F(BrowserTest, AltHThenAltGRestoresTheGroundChoiceAndItsShape) {
    openBrowser();
    clickPicture(2);
    ASSERT_EQ(palette->currentShape, 2);

    pressAlt(Qt::Key_H);
    EXPECT_EQ(browser().currentCategory, 1);
    EXPECT_EQ(browser().curSel(CDLGTileSet::listId), 1);
    EXPECT_EQ(palette->currentTileSet, adobeLog);
    EXPECT_EQ(palette->currentShape, 0);

    pressAlt(Qt::Key_G);
    EXPECT_EQ(browser().currentCategory, 3);
    EXPECT_EQ(browser().curSel(CDLGTileSet::listId), 1);
    EXPECT_EQ(palette->currentTileSet, bridgeRail);
    EXPECT_EQ(palette->currentShape, 2);
    EXPECT_EQ(palette->markedPicture, 2);
}

TEST_F(BrowserTest, AltGWithTheBrowserClosedDoesNothing) {
    ASSERT_EQ(browser().isOpen, 0);
    const int category = browser().currentCategory;
    pressAlt(Qt::Key_G);
    EXPECT_EQ(browser().isOpen, 0);
    EXPECT_EQ(browser().currentCategory, category);
    EXPECT_EQ(palette->currentTileSet, 1);
    EXPECT_EQ(palette->currentShape, 12);
    EXPECT_FALSE(browser().isVisible());
}

TEST_F(BrowserTest, ClosingShowsTheMapScreenOnSystemZeroAgain) {
    openBrowser();
    browser().close();
    QApplication::processEvents();
    EXPECT_EQ(browser().isOpen, 0);
    EXPECT_EQ(CDLGTileSet::browserBound, 0);
    EXPECT_EQ(GraphicsSystem::currentNumber(), 0);
    EXPECT_EQ(resources->currentScreen(), editor);
    EXPECT_EQ(MGL_GraphicsSystem::instance(1).getWindowedDC(), nullptr);
    // Reopening binds again and starts in Ground with what was chosen there.
    openBrowser();
    EXPECT_EQ(CDLGTileSet::browserBound, 1);
    EXPECT_EQ(browser().currentCategory, 3);
}

TEST_F(BrowserTest, MapTilesDialogChoosesASetAndKeepsTheShape) {
    ASSERT_NE(frame->action(CommandIds::openMapTiles), nullptr);
    frame->action(CommandIds::openMapTiles)->trigger();
    CDlgMapTiles& dialog = view->mapTilesDialog();
    ASSERT_EQ(dialog.isOpen, 1);
    EXPECT_EQ(dialog.windowTitle(), "Map Tiles");
    EXPECT_EQ(dialog.itemCount(CDlgMapTiles::listId), 14);
    EXPECT_EQ(dialog.curSel(CDlgMapTiles::listId), -1);
    const int scrub =
        dialog.listBox(CDlgMapTiles::listId)
            ->row(
                dialog.listBox(CDlgMapTiles::listId)->findItems("Scrub", Qt::MatchExactly).front());
    ASSERT_TRUE(UiTestDriver::activate(&dialog));
    testing::internal::CaptureStdout();
    UiTestDriver::clickListEntry(dialog.listBox(CDlgMapTiles::listId), scrub);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(palette->currentTileSet, 2);
    EXPECT_EQ(palette->currentShape, 12);
    EXPECT_EQ(palette->markedPicture, -1);
    EXPECT_EQ(frame->statusPanes()->paneText(1), "Scrub");
    // A second open changes nothing.
    frame->action(CommandIds::openMapTiles)->trigger();
    EXPECT_EQ(dialog.curSel(CDlgMapTiles::listId), scrub);
}

TEST_F(BrowserTest, SecondCreateNewMapPressOpensNoSecondDialog) {
    clickToolButton(CommandIds::createNewMap);
    CDlgCreateMap* dialog = frame->createMapDialog();
    ASSERT_EQ(dialog->isOpen, 1);
    auto openDialogs = [] {
        int count = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->windowTitle() == "Create New Map")
                ++count;
        return count;
    };
    EXPECT_EQ(openDialogs(), 1);
    ASSERT_TRUE(UiTestDriver::activate(frame));
    clickToolButton(CommandIds::createNewMap);
    EXPECT_EQ(openDialogs(), 1);
    EXPECT_EQ(frame->createMapDialog(), dialog);
}

} // namespace
} // namespace shelltest
