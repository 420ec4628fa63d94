#include "app/ViewZoom.h"
#include "app/EditToolActions.h"
#include "app/MapCheckDock.h"
#include "app/MapLabelOverlay.h"
#include "app/OverviewCanvas.h"
#include "app/OverviewDock.h"
#include "app/UnreachableOverlay.h"
#include "app/ViewScrolling.h"
#include "editor/LintFinding.h"
#include "editor/MapLint.h"
#include "editor/NpcSource.h"
#include "engine/gfx/MGL_Font.h"
#include "engine/widgets/NYM_DrawingArea.h"
#include "engine/world/ZoomLevels.h"
#include "tests/app/ShellTestSupport.h"

#include <QAction>
#include <QLabel>
#include <QSettings>
#include <QWheelEvent>

namespace shelltest {
namespace {

constexpr int kScrub = 2; // a ground tile set unlike the start map's Grass-Dirt

class ViewZoomTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        zoom = frame->findChild<ViewZoom*>();
        ASSERT_NE(zoom, nullptr);
        ASSERT_EQ(zoom->zoom(), 100);
        tools = frame->findChild<EditToolActions*>();
        ASSERT_NE(tools, nullptr);
    }

    void TearDown() override {
        zoom->actualSize();
        settle();
        ShellFixture::TearDown();
    }

    NYM_MapView* mapView() const { return editor->getMapView(); }

    // The map pixel under a point of the view.
    QPoint mapPointAt(QPoint viewPoint) const {
        const QPoint surface = view->surfacePoint(viewPoint);
        int mapX = 0, mapY = 0;
        mapView()->pointToMap(surface.x(), surface.y(), mapX, mapY);
        return {mapX, mapY};
    }

    void ctrlWheel(QPoint at, int notches) {
        QWheelEvent turn(at, view->mapToGlobal(at), QPoint(), QPoint(0, notches * 120),
                         Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &turn);
    }

    QPoint middle() const { return view->contentsRect().center(); }

    int countPixels(const QImage& image, QRgb colour) const {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) == colour ? 1 : 0;
        return count;
    }

    void undo() { QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier); }

    // A map wider and taller than the view at every zoom step.
    void showLargestMap() {
        editor->createMap(199, 199, 1);
        editor->fillMap();
        settle();
    }

    ViewZoom* zoom = nullptr;
    EditToolActions* tools = nullptr;
};

// Each notch zooms one step, and the map pixel under the pointer stays under it; without
// Ctrl the wheel scrolls as before.
TEST_F(ViewZoomTest, CtrlWheelZoomsAboutThePointer) {
    showLargestMap();
    // Far enough from the map's edges that no zoom step has to stop at a scroll limit.
    mapView()->scrollBy(3000, 1100);
    const QPoint pointer = middle() + QPoint(60, 40);
    const QPoint held = mapPointAt(pointer);
    const struct {
        int notches, zoom;
    } turns[] = {{1, 150}, {1, 200}, {2, 400}, {-3, 150}, {-2, 67}, {-2, 33}, {-1, 25}, {1, 33}};
    for (const auto& turn : turns) {
        ctrlWheel(pointer, turn.notches);
        EXPECT_EQ(zoom->zoom(), turn.zoom);
        EXPECT_EQ(mapView()->getZoomX(), turn.zoom);
        EXPECT_EQ(mapPointAt(pointer), held) << turn.zoom;
    }
    const int scrollY = mapView()->getScrollY();
    QWheelEvent plain(pointer, view->mapToGlobal(pointer), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &plain);
    EXPECT_EQ(zoom->zoom(), 33);
    EXPECT_EQ(mapView()->getScrollY(), scrollY + ViewScrolling::step * 100 / 33)
        << "a notch scrolls as far on screen at every zoom";
}

// The keys zoom about the middle of the view; the menu's steps, the status pane, the
// overview's rectangle and the settings all follow.
TEST_F(ViewZoomTest, KeysAndMenuStepsZoomAboutTheMiddle) {
    showLargestMap();
    mapView()->scrollBy(1500, 500);
    const QPoint held = mapPointAt(middle());
    const struct {
        QKeyCombination keys;
        int zoom;
    } presses[] = {
        {Qt::ControlModifier | Qt::Key_Minus, 67}, {Qt::ControlModifier | Qt::Key_Minus, 50},
        {Qt::ControlModifier | Qt::Key_Plus, 67},  {Qt::ControlModifier | Qt::Key_Equal, 100},
        {Qt::ControlModifier | Qt::Key_Plus, 150}, {Qt::ControlModifier | Qt::Key_0, 100},
    };
    for (const auto& press : presses) {
        QTest::keyClick(view, press.keys.key(), press.keys.keyboardModifiers());
        EXPECT_EQ(zoom->zoom(), press.zoom);
        const QPoint now = mapPointAt(middle());
        EXPECT_LE((now - held).manhattanLength(), 2 * 100 / press.zoom + 2) << press.zoom;
    }
    zoom->stepAction(25)->trigger();
    EXPECT_EQ(mapView()->getZoomX(), 25);
    EXPECT_TRUE(zoom->stepAction(25)->isChecked());
    EXPECT_FALSE(zoom->stepAction(100)->isChecked());
    EXPECT_EQ(zoom->pane()->text().trimmed(), QStringLiteral("Zoom 25 %"));
    EXPECT_EQ(frame->findChild<OverviewDock*>()->canvas()->zoomText(), QStringLiteral("25 %"));
    EXPECT_EQ(QSettings().value(QStringLiteral("MainFrame/zoom")).toInt(), 25);
}

// Fit Map: the largest zoom at which the view shows all of the map, from its corner.
TEST_F(ViewZoomTest, FitMapShowsTheWholeMap) {
    mapView()->scrollBy(900, 300);
    zoom->fitMap();
    settle();
    NYM_IsoMap* map = editor->getMap();
    const int mapWidth = map->getTileCols() * map->getTileWidth();
    const int mapHeight = map->getTileRows() * map->getTileHeight() / 2;
    const int fitted = zoom->zoom();
    EXPECT_GE(mapView()->visibleWidth(), mapWidth);
    EXPECT_GE(mapView()->visibleHeight(), mapHeight);
    EXPECT_EQ(mapView()->getScrollX(), 0);
    EXPECT_EQ(mapView()->getScrollY(), 0);
    const NYM_ViewArea area = mapView()->getArea();
    EXPECT_TRUE(area.width * 100 / (fitted + 1) < mapWidth ||
                area.height * 100 / (fitted + 1) < mapHeight)
        << "one percent more would cut the map";
    // The last tile of the map is drawn, and only black lies beyond it.
    const QImage shown = view->grab().toImage();
    int x = 0, y = 0;
    mapView()->mapToPoint(mapWidth - map->getTileWidth() / 2, mapHeight - 12, x, y);
    const QPoint lastTile = QPoint(x, y) + view->contentsRect().topLeft();
    EXPECT_NE(shown.pixelColor(lastTile), QColor(Qt::black));
    mapView()->mapToPoint(mapWidth + 8, mapHeight + 8, x, y);
    const QPoint beyond = QPoint(x, y) + view->contentsRect().topLeft();
    if (view->contentsRect().contains(beyond)) {
        EXPECT_EQ(shown.pixelColor(beyond), QColor(Qt::black));
    }
}

// Painted at 50 %, the tile is where the pointer was: zoomed in on that point, the pixels
// under the pointer are the painted tile's, and undoing changes them back.
TEST_F(ViewZoomTest, ATilePaintedZoomedOutIsWhereItWasPaintedZoomedIn) {
    zoom->zoomTo(50);
    settle();
    const QPoint pointer = middle() + QPoint(-70, 30);
    const QPoint tile = tileAt(pointer);
    chooseTile(kScrub, 3);
    QTest::mouseMove(view, pointer);
    QTest::mouseClick(view, Qt::LeftButton, {}, pointer);
    settle();
    ASSERT_EQ(groundTileSet(tile), kScrub);
    zoom->zoomAt(200, pointer);
    settle();
    EXPECT_EQ(tileAt(pointer), tile);
    const QImage painted = view->grab().toImage();
    undo();
    settle();
    EXPECT_EQ(groundTileSet(tile), 1);
    const QImage before = view->grab().toImage();
    // Most pixels around the pointer change back: the painted tile lay under it.
    int changed = 0;
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx)
            changed +=
                painted.pixel(pointer + QPoint(dx, dy)) != before.pixel(pointer + QPoint(dx, dy))
                    ? 1
                    : 0;
    EXPECT_GT(changed, 40);
}

// Paint, Shift-erase, the fills and the picker all act on the tile under the pointer.
TEST_F(ViewZoomTest, ToolsActOnTheTileUnderThePointerAtEveryZoom) {
    for (int level : {25, 33, 67, 300}) {
        SCOPED_TRACE(level);
        zoom->zoomTo(level);
        mapView()->scrollBy(700 - mapView()->getScrollX(), 300 - mapView()->getScrollY());
        settle();
        const QPoint first = middle() + QPoint(-40, -20);
        const QPoint second = middle() + QPoint(50, 35);
        chooseTile(1, 3);
        leftDrag({first});
        EXPECT_EQ(groundShape(tileAt(first)), 3) << "paint";
        leftDrag({first}, Qt::ShiftModifier);
        EXPECT_EQ(groundTileSet(tileAt(first)), 0) << "Shift erases";
        chooseTile(1, 5);
        tools->action("rectangle-fill")->trigger();
        leftDrag(straightPath(first, second, 6));
        tools->action("paint")->trigger();
        EXPECT_EQ(groundShape(tileAt(first)), 5) << "box from";
        EXPECT_EQ(groundShape(tileAt(second)), 5) << "box to";
        chooseTile(1, 12);
        QTest::mouseClick(view, Qt::LeftButton, Qt::ControlModifier, second);
        EXPECT_EQ(palette->currentShape, 5) << "the picker";
        undo();
        undo();
        undo();
    }
}

// Check Map's "centre on finding" and the overlay's cells use the zoomed view too.
TEST_F(ViewZoomTest, CentringOnAFindingAndOverlayCellsFollowTheZoom) {
    showLargestMap();
    auto* npc = new NpcSource(); // without a name: a finding on its tile
    npc->x = 60;
    npc->y = 60;
    editor->getNpcSources().addHead(npc);
    auto* dock = frame->findChild<MapCheckDock*>();
    dock->checkMap();
    const std::vector<LintFinding>& findings = dock->currentFindings();
    const auto found = std::find_if(findings.begin(), findings.end(), [](const LintFinding& f) {
        return f.rule == MapLint::npcWithoutName;
    });
    ASSERT_NE(found, findings.end());
    const LintFinding& finding = *found;
    int left = 0, bottom = 0;
    editor->getMap()->cellToScreen(finding.col, finding.row, left, bottom);
    const QPoint cellMiddle(left + MapEditor::cellWidth / 2, bottom - MapEditor::cellHeight / 2);
    for (int level : {25, 50, 200}) {
        zoom->zoomTo(level);
        dock->showFinding(static_cast<int>(found - findings.begin()));
        settle();
        const int pixel = 100 / level + 1;
        EXPECT_LE((mapPointAt(middle()) - cellMiddle).manhattanLength(), 2 * pixel) << level;
        const QPoint drawnAt =
            dock->unreachableOverlay()->widgetPoint(cellMiddle.x(), cellMiddle.y());
        EXPECT_LE((mapPointAt(drawnAt) - cellMiddle).manhattanLength(), 2 * pixel) << level;
    }
    dock->unreachableOverlay()->markCell(-1, -1);
    dock->hide();
}

// Labels are drawn by the engine at 100 %, at their own size by the shell from 50 % up, and
// not at all further out.
TEST_F(ViewZoomTest, LabelsShowFromHalfZoomUpOnly) {
    const QPoint tile = tileAt(middle());
    const QRgb labelColour = qRgb(255, 255, 0);
    editor->getMap()->addLabel(tile.x(), tile.y(), "Gate", resources->labelFont(),
                               NYM_Color(0xFFE0));
    editor->getMap()->changed();
    const struct {
        int zoom;
        bool shown;
    } cases[] = {{100, true}, {200, true}, {67, true}, {50, true}, {33, false}, {25, false}};
    for (const auto& c : cases) {
        zoom->zoomAt(c.zoom, middle());
        settle();
        const int labelPixels = countPixels(view->grab().toImage(), labelColour);
        if (c.shown)
            EXPECT_GT(labelPixels, 10) << c.zoom;
        else
            EXPECT_EQ(labelPixels, 0) << c.zoom;
        EXPECT_EQ(MapLabelOverlay::drawsAt(*mapView()), c.zoom != 100 && c.shown) << c.zoom;
    }
    editor->getMap()->removeLabel(tile.x(), tile.y());
}

// A new map is shown at the window's zoom, as is the next start of the editor.
TEST_F(ViewZoomTest, ANewMapKeepsTheZoom) {
    zoom->zoomTo(33);
    editor->createMap(60, 60, 1);
    settle();
    EXPECT_EQ(mapView()->getZoomX(), 33);
    EXPECT_EQ(mapView()->getZoomY(), 33);
    EXPECT_EQ(QSettings().value(QStringLiteral("MainFrame/zoom")).toInt(), 33);
}

} // namespace
} // namespace shelltest
