#include "app/CDlgMapTiles.h"
#include "app/CommandIds.h"
#include "app/KitSurfaceWidget.h"
#include "app/TileSetCategory.h"
#include "app/ui/UiWindowPlacement.h"
#include "editor/StatusPanes.h"
#include "editor/catalogue/TileCatalogue.h"
#include "engine/widgets/NYM_Frame.h"
#include "tests/app/ShellTestSupport.h"

#include <QAction>

#include <QListWidget>
#include <QScreen>
#include <QToolBar>

#include <algorithm>

namespace shelltest {
namespace {

constexpr int bridgeRail = 171; // the second Ground entry by name
constexpr int adobeLog = 48;    // the second Houses entry by name
constexpr int scrubSet = 2;     // a Ground set

class BrowserTest : public ShellFixture {
protected:
    // The browser remembers its choices for the whole run; every test starts from the
    // memory it has when the program starts.
    void SetUp() override {
        ShellFixture::SetUp();
        browser().shapeOfTileSet.fill(0);
        browser().listPosOfCategory.fill(1);
        browser().currentCategory = TileSetCategory::buildings;
    }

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

    // Pictures in the first picture's row.
    int picturesInFirstRow() const {
        int count = 0;
        while (palette->pictureFrame(count) != nullptr &&
               palette->pictureFrame(count)->parent() == palette->pictureFrame(0)->parent())
            ++count;
        return count;
    }

    // A point of the browser's own surface, on none of its controls.
    QPoint browserBackground() {
        const QPoint corner(2, 2);
        EXPECT_EQ(browser().childAt(corner), nullptr);
        return corner;
    }

    CDlgMapTiles& openMapTiles() {
        frame->action(CommandIds::openMapTiles)->trigger();
        CDlgMapTiles& dialog = view->mapTilesDialog();
        EXPECT_EQ(dialog.isOpen, 1);
        return dialog;
    }

    // Clicks the entry of `tileSet` in the Map Tiles list, as a person would.
    void chooseInMapTiles(CDlgMapTiles& dialog, int tileSet) {
        const int position = tileSetListPosition(dialog, CDlgMapTiles::listId, tileSet);
        ASSERT_GE(position, 0);
        ASSERT_TRUE(UiTestDriver::activate(&dialog));
        testing::internal::CaptureStdout();
        UiTestDriver::clickListEntry(dialog.listBox(CDlgMapTiles::listId), position);
        testing::internal::GetCapturedStdout();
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

// A set the data tree has no pictures of is named, but never becomes the painting set: a map
// painted then would name a set the game cannot load, drawn with the last set's shapes.
TEST_F(BrowserTest, ASetTheTreeLacksIsNotPaintedWith) {
    openBrowser();
    clickPicture(2);
    QListWidget* list = browser().listBox(CDLGTileSet::listId);
    int missing = -1;
    for (int position = 0; position < list->count() && missing < 0; ++position) {
        const int set = browser().itemData(CDLGTileSet::listId, position);
        const auto& present = testTileSets();
        if (std::find(present.begin(), present.end(), set) == present.end())
            missing = position;
    }
    ASSERT_GE(missing, 0) << "the Ground list names sets the test tree lacks";
    ASSERT_TRUE(UiTestDriver::activate(&browser()));
    testing::internal::CaptureStdout();
    UiTestDriver::clickListEntry(list, missing);
    testing::internal::GetCapturedStdout();

    EXPECT_EQ(palette->currentTileSet, bridgeRail);
    EXPECT_EQ(palette->currentShape, 2);
    EXPECT_TRUE(frame->statusPanes()
                    ->paneText(StatusPanes::tileSetPane)
                    .endsWith(QStringLiteral("(not in this data tree)")));
}

// A larger window gives the pictures the room: the area grows, a row takes more pictures,
// the pick stays marked, and a click on a picture that was out of reach picks it.
TEST_F(BrowserTest, EnlargingTheWindowWidensThePictureRows) {
    openBrowser();
    clickPicture(2);
    KitSurfaceWidget* area = browser().pictureArea();
    const QSize before = area->size();
    const int firstRowBefore = picturesInFirstRow();

    const QSize added(500, 300);
    browser().resize(browser().size() + added);
    settle();

    // The buttons above share the width; the height is the area's alone.
    EXPECT_GE(area->width(), before.width() + added.width() / 2);
    EXPECT_EQ(area->height(), before.height() + added.height());
    EXPECT_GT(picturesInFirstRow(), firstRowBefore);
    EXPECT_EQ(palette->markedPicture, 2);
    const int lastOfFirstRow = picturesInFirstRow() - 1;
    clickPicture(lastOfFirstRow);
    EXPECT_EQ(palette->currentShape, lastOfFirstRow);

    browser().resize(browser().minimumSize());
    settle();
    EXPECT_EQ(picturesInFirstRow(), firstRowBefore);
}

// A left press anywhere over the browser, also beside the picture area, records the
// current shape for the current tile set; a move anywhere selects the palette's graphics
// system, and only one over the picture area reaches the palette.
TEST_F(BrowserTest, PressesAndMovesOverTheWholeBrowserReachThePalette) {
    openBrowser();
    clickPicture(2);
    CDlgMapTiles& mapTiles = openMapTiles();
    chooseInMapTiles(mapTiles, scrubSet);
    ASSERT_EQ(palette->currentTileSet, scrubSet);
    ASSERT_EQ(palette->currentShape, 2);
    browser().shapeOfTileSet[scrubSet] = 0;

    ASSERT_TRUE(UiTestDriver::activate(&browser()));
    const QPoint beside = browserBackground();
    QTest::mouseClick(browser().windowHandle(), Qt::LeftButton, {}, beside);
    EXPECT_EQ(browser().shapeOfTileSet[scrubSet], 2);
    EXPECT_EQ(palette->currentShape, 2);
    EXPECT_EQ(palette->markedPicture, -1);

    struct Move {
        const char* where;
        QPoint at;          // in the browser
        QPoint paletteSees; // the palette's pointer afterwards
    };
    KitSurfaceWidget* area = browser().pictureArea();
    const QPoint inside = area->mapTo(&browser(), area->contentsRect().topLeft() + QPoint(30, 12));
    const Move moves[] = {
        {"over the picture area", inside, QPoint(30, 12)},
        {"beside it", beside, QPoint(30, 12)},
    };
    MGL_GraphicsSystem& pictures = MGL_GraphicsSystem::instance(1);
    for (const Move& move : moves) {
        SCOPED_TRACE(move.where);
        selectGraphicsSystem(0);
        QTest::mouseMove(browser().windowHandle(), move.at);
        EXPECT_EQ(GraphicsSystem::currentNumber(), 1);
        EXPECT_EQ(QPoint(pictures.mouseX(), pictures.mouseY()), move.paletteSees);
    }
    selectGraphicsSystem(0);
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

// Whichever window chooses the tile set, the browser's caption and list, the palette and
// status pane 1 all show that set; a choice in Map Tiles leaves no picture marked.
TEST_F(BrowserTest, BothTileWindowsShowTheSameChoice) {
    openBrowser();
    clickPicture(2);
    CDlgMapTiles& mapTiles = openMapTiles();
    chooseInMapTiles(mapTiles, scrubSet);
    const auto expectShown = [&](int tileSet, const char* name) {
        EXPECT_EQ(palette->currentTileSet, tileSet);
        EXPECT_EQ(frame->statusPanes()->paneText(1), name);
        EXPECT_EQ(browser().windowTitle(), name);
        const int selected = browser().curSel(CDLGTileSet::listId);
        ASSERT_GE(selected, 0);
        EXPECT_EQ(browser().itemData(CDLGTileSet::listId, selected), tileSet);
        EXPECT_EQ(browser().currentCategory, TileCatalogue::tileSetCategory(tileSet));
        EXPECT_EQ(mapTiles.itemData(CDlgMapTiles::listId, mapTiles.curSel(CDlgMapTiles::listId)),
                  tileSet);
    };
    expectShown(scrubSet, "Scrub");
    EXPECT_EQ(palette->currentShape, 2);
    // The browser's refreshes mark nothing: shape 2 is a number of the previous set.
    QTest::qWait(3 * CDLGTileSet::refreshPeriodMs);
    EXPECT_EQ(palette->markedPicture, -1);

    // A choice in the browser shows in Map Tiles too.
    ASSERT_TRUE(UiTestDriver::activate(&browser()));
    const int bridgeRailEntry = tileSetListPosition(browser(), CDLGTileSet::listId, bridgeRail);
    testing::internal::CaptureStdout();
    UiTestDriver::clickListEntry(browser().listBox(CDLGTileSet::listId), bridgeRailEntry);
    testing::internal::GetCapturedStdout();
    expectShown(bridgeRail, "BridgeRail");
    EXPECT_EQ(palette->markedPicture, palette->currentShape);
}

// The browser opens 50 pixels above the frame's bottom edge where it fits, and just inside
// the screen where that would put it below the screen's edge.
TEST_F(BrowserTest, OpensBelowTheFrameButInsideTheScreen) {
    const QRect available = frame->screen()->availableGeometry();
    const QPoint framePlace = frame->pos();
    const int frameHeight = frame->frameGeometry().height();
    struct Case {
        const char* where;
        int frameTop;
        bool fits; // from top to bottom
    };
    const Case cases[] = {
        {"frame reaching only the upper part of the screen", available.top() - frameHeight / 2,
         true},
        {"frame at the bottom of the screen", available.bottom() - frameHeight + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        frame->move(available.left() + 20, c.frameTop);
        QApplication::processEvents(); // the window system reports the move back
        openBrowser();
        const QRect opened = browser().frameGeometry();
        const QRect frameEdges = frame->frameGeometry();
        const QRect asked(frameEdges.left(), frameEdges.bottom() + 1 - 50, opened.width(),
                          opened.height());
        EXPECT_EQ(opened, UiWindowPlacement::keptInside(asked, available));
        EXPECT_GE(opened.top(), available.top());
        EXPECT_LE(opened.bottom(), available.bottom());
        EXPECT_EQ(opened.top() == asked.top(), c.fits);
        browser().close();
        QApplication::processEvents();
    }
    frame->move(framePlace);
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
