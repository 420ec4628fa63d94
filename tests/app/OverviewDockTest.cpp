/*
 * Drives the overview dock in the shell's main window through its real widgets. Before each test
 * the fixture finds the dock, shows it and forces a complete picture. Each test then acts on the
 * map view and reads the result in two places: the canvas's geometry (picture rectangle, view
 * rectangle and the mapping from map to widget) and the pixels grabbed from the canvas. The scroll
 * helper scrolls, asks for a redraw, tells the view it moved and settles events, in that order, so
 * the canvas has taken in the move before anything is read.
 */
#include "app/OverviewDock.h"
#include "app/OverviewCanvas.h"
#include "app/WindowGeometry.h"
#include "tests/app/ShellTestSupport.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace shelltest {
namespace {

// Long enough for the overview to take in an edit and draw it step by step.
constexpr int kSoon = 1200;

class OverviewDockTest : public ShellFixture {
protected:
    // The dock is shown and events settled before the refresh, so the picture is drawn for a
    // visible dock. refreshNow followed by finishDrawing completes it at once, so the asserts need
    // no wait, unlike the edit test, which has to poll.
    void SetUp() override {
        ShellFixture::SetUp();
        dock = frame->findChild<OverviewDock*>();
        ASSERT_NE(dock, nullptr);
        canvas = dock->canvas();
        dock->show();
        settle();
        dock->refreshNow();
        dock->finishDrawing();
        ASSERT_NE(dock->overview(), nullptr);
        ASSERT_TRUE(dock->overview()->isComplete());
    }

    // A test may move the dock to the left area or hide it, as the View menu test does. Putting it
    // back on the right and showing it restores that place and visibility before the fixture's own
    // teardown.
    void TearDown() override {
        if (dock != nullptr) {
            frame->addDockWidget(Qt::RightDockWidgetArea, dock);
            dock->show();
        }
        ShellFixture::TearDown();
    }

    NYM_MapView* mapView() const { return editor->getMapView(); }
    // Reads the pixels the canvas paints now, not the overview's own picture.
    QImage shown() const { return canvas->grab().toImage(); }

    // Scrolls by the difference from the current position, so x and y are absolute targets. The
    // view may clamp them, which is why callers read the scroll back instead of reusing x and y.
    void scrollTo(int x, int y) {
        mapView()->scrollBy(x - mapView()->getScrollX(), y - mapView()->getScrollY());
        mapView()->requestRedraw();
        view->noticeViewMove();
        settle();
    }

    // Gives the canvas widget point where a map pixel is drawn, for aiming clicks and reading
    // pixels.
    QPoint widgetPointOf(int x, int y) const { return canvas->widgetPointOf(QPoint(x, y)); }

    // Looks only in the menu titled "&View" and matches the item text exactly, ampersand included.
    // Returns null when nothing matches, which callers assert against.
    QAction* viewMenuAction(const QString& text) const {
        for (QAction* menu : frame->menuBar()->actions())
            if (menu->menu() != nullptr && menu->text() == QStringLiteral("&View"))
                for (QAction* item : menu->menu()->actions())
                    if (item->text() == text)
                        return item;
        return nullptr;
    }

    OverviewDock* dock = nullptr;
    OverviewCanvas* canvas = nullptr;
};

// The whole start map shows (its grass nowhere the dock's background), and the rectangle
// of the view's visible area follows a scroll.
TEST_F(OverviewDockTest, ShowsTheWholeMapAndTheVisibleAreaFollowsAScroll) {
    const QRect picture = canvas->pictureRect();
    ASSERT_FALSE(picture.isEmpty());
    // Each of the 50 rows adds half a tile height, so the map's height is 50 times half a tile.
    EXPECT_EQ(dock->overview()->mapWidth(), 50 * MapEditor::tileWidth);
    EXPECT_EQ(dock->overview()->mapHeight(), 50 * MapEditor::tileHeight / 2);
    // Scrolling to the origin fixes where the view rectangle sits, so its outline can be left out
    // of the sampling.
    scrollTo(0, 0);
    const QRect frameRect = canvas->widgetRectOf(canvas->viewRect());
    const QImage image = shown();
    const QRgb background = canvas->palette().color(QPalette::Dark).rgb();
    int samples = 0, mapPixels = 0;
    // Samples every third pixel, starting two pixels inside the picture's edges. Pixels within two
    // of the view rectangle are skipped because its outline is drawn over the map.
    for (int y = picture.top() + 2; y < picture.bottom() - 1; y += 3)
        for (int x = picture.left() + 2; x < picture.right() - 1; x += 3) {
            if (frameRect.adjusted(-2, -2, 2, 2).contains(x, y))
                continue;
            ++samples;
            const QRgb colour = image.pixel(x, y);
            // A sample counts as map when it differs from the dock's Dark palette colour and its
            // gray is above 10. Every sample must count.
            mapPixels += colour != background && qGray(colour) > 10 ? 1 : 0;
        }
    // For example, a 60 by 40 picture gives 19 columns by 12 rows, 228 samples, before the view
    // rectangle's area is taken off.
    ASSERT_GT(samples, 100);
    EXPECT_EQ(mapPixels, samples);

    const NYM_ViewArea area = mapView()->getArea();
    // The last scroll lies far past the limits, so the view clamps it. The expected rectangle is
    // built from the scroll read back, so the check is that the canvas follows the clamped place.
    const struct { int x, y; } scrolls[] = {{0, 0}, {1500, 400}, {100000, 100000}};
    for (const auto& scroll : scrolls) {
        scrollTo(scroll.x, scroll.y);
        const QRect expected(mapView()->getScrollX(), mapView()->getScrollY(), area.width,
                             area.height);
        EXPECT_EQ(canvas->viewRect(), expected) << scroll.x;
        const QRect drawn = canvas->widgetRectOf(expected);
        ASSERT_FALSE(drawn.isEmpty());
        // The middle of the drawn rectangle's top edge lies on its outline, so it must have the
        // outline colour.
        EXPECT_EQ(QColor(shown().pixel(drawn.center().x(), drawn.top())),
                  OverviewCanvas::viewRectColour)
            << scroll.x;
    }
}

// A click centres the view on the map pixel under it as far as the view may scroll; a drag
// keeps moving it.
TEST_F(OverviewDockTest, ClickAndDragCentreTheViewWithinItsScrollLimits) {
    // Each expected scroll puts the map point at the view's centre: the point less half the view's
    // span, clamped to the range from 0 to the maximum. The corner cases therefore land on the
    // limits.
    const int spanX = mapView()->getArea().width;
    const int spanY = mapView()->getArea().height;
    const int maxX = mapView()->getMaxScrollX();
    const int maxY = mapView()->getMaxScrollY();
    ASSERT_GT(maxX, 0);
    ASSERT_GT(maxY, 0);
    const struct {
        const char* what;
        QPoint mapPoint;
        QPoint scroll;
    } cases[] = {
        {"middle", {2400, 600}, {2400 - spanX / 2, 600 - spanY / 2}},
        {"top left corner", {5, 5}, {0, 0}},
        {"bottom right corner", {4790, 1195}, {maxX, maxY}},
        {"left edge", {10, 700}, {0, 700 - spanY / 2}},
    };
    // One widget pixel of the picture covers this many map pixels.
    const int tolerance = dock->overview()->mapWidth() / canvas->pictureRect().width() + 1;

    for (const auto& c : cases) {
        // Every case starts from the same middling scroll, so a click that moved nothing shows as
        // a miss.
        scrollTo(1000, 300);
        QTest::mouseClick(canvas, Qt::LeftButton, {},
                          widgetPointOf(c.mapPoint.x(), c.mapPoint.y()));
        EXPECT_NEAR(mapView()->getScrollX(), c.scroll.x(), tolerance) << c.what;
        EXPECT_NEAR(mapView()->getScrollY(), c.scroll.y(), tolerance) << c.what;
        EXPECT_GE(mapView()->getScrollX(), 0) << c.what;
        EXPECT_LE(mapView()->getScrollX(), maxX) << c.what;
        EXPECT_LE(mapView()->getScrollY(), maxY) << c.what;
    }

    // The press alone centres on the first point. The move while the button is held must recentre
    // at once, before the release.
    QTest::mousePress(canvas, Qt::LeftButton, {}, widgetPointOf(1200, 500));
    QTest::mouseMove(canvas, widgetPointOf(3000, 700));
    EXPECT_NEAR(mapView()->getScrollX(), 3000 - spanX / 2, tolerance);
    EXPECT_NEAR(mapView()->getScrollY(), 700 - spanY / 2, tolerance);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, widgetPointOf(3000, 700));
    // After the release and a settle, the canvas's rectangle must have caught up with where the
    // drag left the view.
    settle();
    EXPECT_EQ(canvas->viewRect().topLeft(),
              QPoint(mapView()->getScrollX(), mapView()->getScrollY()));
}

// Tiles painted in the editor show in the overview soon after, drawn in short steps.
TEST_F(OverviewDockTest, FollowsAnEditSoonAfter) {
    int mapX = 0, mapY = 0;
    // The tile's screen position plus half a tile is the map pixel at its middle. Dividing by the
    // overview's scale finds the same spot in the overview picture.
    editor->getMap()->tileToScreen(30, 20, mapX, mapY);
    const QPoint centre(mapX + MapEditor::tileWidth / 2, mapY + MapEditor::tileHeight / 2);
    const QRgb before = dock->overview()->picture().pixel(centre / dock->overview()->scale());
    chooseTile(2, 1);
    // A 7 by 7 block of placements around the centre, so the change is large enough to show in the
    // scaled-down picture.
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            editor->placeTile(centre.x() + dx * MapEditor::tileWidth,
                              centre.y() + dy * MapEditor::tileHeight, MapEditor::placeWithUndo);
    // Polls for up to kSoon. isComplete must hold too, so a half-drawn picture is never taken as
    // the result.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return dock->overview()->isComplete() &&
                   dock->overview()->picture().pixel(centre / dock->overview()->scale()) != before;
        },
        kSoon))
        << "the painted block never showed";
    // The canvas on screen must differ as well, not only the overview's picture.
    EXPECT_NE(shown().pixel(widgetPointOf(centre.x(), centre.y())), QColor(before).rgb());
}

// The View menu shows and hides the dock; its place and visibility are kept with the
// frame's other settings.
TEST_F(OverviewDockTest, ViewMenuTogglesItAndItsPlaceIsRemembered) {
    QAction* toggle = viewMenuAction(QStringLiteral("&Overview"));
    ASSERT_NE(toggle, nullptr);
    ASSERT_TRUE(dock->isVisible());
    toggle->trigger();
    EXPECT_FALSE(dock->isVisible());
    toggle->trigger();
    EXPECT_TRUE(dock->isVisible());

    // Saves with the dock on the left and hidden, then moves it right and shows it. restoreDocks
    // therefore has to bring back the saved state, not the current one.
    frame->addDockWidget(Qt::LeftDockWidgetArea, dock);
    dock->hide();
    WindowGeometry::saveDocks(*frame);
    frame->addDockWidget(Qt::RightDockWidgetArea, dock);
    dock->show();
    ASSERT_TRUE(WindowGeometry::restoreDocks(*frame));
    EXPECT_EQ(frame->dockWidgetArea(dock), Qt::LeftDockWidgetArea);
    EXPECT_TRUE(dock->isHidden());
}

} // namespace
} // namespace shelltest
