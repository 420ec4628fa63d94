/*
 * Owns the zoom level of the map view for the main window. It runs the Zoom submenu with its fixed
 * steps, the status-bar zoom pane, Ctrl+wheel zooming on the view, and the label overlay that must
 * be repainted on each change. Every change goes through zoomAtSurfacePoint, which clamps the
 * percent, applies it about a surface point, saves it with the window geometry and refreshes the
 * menu, pane and overview text. The level is kept in current as well as in the view, because a
 * replaced map brings a new view that is handed current before its first frame.
 */
#include "app/ViewZoom.h"

#include "app/CKVMapMakerView.h"
#include "app/FrameMenus.h"
#include "app/KeyBindings.h"
#include "app/MapLabelOverlay.h"
#include "app/OverviewCanvas.h"
#include "app/OverviewDock.h"
#include "app/Settings.h"
#include "app/WindowGeometry.h"
#include "editor/EditorResources.h"
#include "editor/MapDocumentSubscription.h"
#include "editor/MapEditor.h"
#include "engine/kit/KitSurface.h"
#include "engine/world/NYM_IsoMap.h"
#include "engine/world/NYM_MapView.h"
#include "engine/world/ZoomLevels.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

const QString ViewZoom::menuTitle = QStringLiteral("&Zoom");

namespace {

// One notch of a standard wheel.
constexpr int kWheelNotch = 120;

QString percentText(int percent) {
    return QStringLiteral("%1 %").arg(percent);
}

} // namespace

// Starts from the saved zoom, or the settings' default when none is saved, clamped to the known
// range.
ViewZoom::ViewZoom(EditorResources& resources, QMainWindow& frame, CKVMapMakerView& view)
    : QObject(&frame), resources(resources), frame(frame), view(view),
      current(ZoomLevels::clamped(WindowGeometry::restoreZoom(Settings().defaultZoom()))) {
    // The menu, the pane and the labels must all exist before giveNewViewTheZoom and showZoom run,
    // since both use them.
    buildMenu(frame);
    zoomPane = new QLabel(&frame);
    zoomPane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    zoomPane->setToolTip(QStringLiteral("Zoom of the map view (Ctrl+wheel)"));
    frame.statusBar()->addPermanentWidget(zoomPane);
    labels = new MapLabelOverlay(resources, view);
    view.installEventFilter(this);
    // A new map's view starts at 100 %: it takes the window's zoom before its first frame.
    documentEvents = std::make_unique<MapDocumentSubscription>(resources.document());
    documentEvents->onMapReplaced = [this] { giveNewViewTheZoom(); };
    giveNewViewTheZoom();
    showZoom();
}

ViewZoom::~ViewZoom() = default;

QAction* ViewZoom::addCommand(const QString& text, const QString& tip) {
    auto* command = new QAction(text, this);
    command->setStatusTip(tip);
    zoomMenu->addAction(command);
    return command;
}

void ViewZoom::buildMenu(QMainWindow& window) {
    zoomMenu = FrameMenus::viewMenu(window)->addMenu(menuTitle);
    QAction* in = addCommand(QStringLiteral("Zoom &In"), QStringLiteral("Show the map larger"));
    KeyBindings::bind(in, KeyBindings::zoomInAction);
    connect(in, &QAction::triggered, this, &ViewZoom::zoomIn);
    QAction* out = addCommand(QStringLiteral("Zoom &Out"), QStringLiteral("Show more of the map"));
    KeyBindings::bind(out, KeyBindings::zoomOutAction);
    connect(out, &QAction::triggered, this, &ViewZoom::zoomOut);
    QAction* actual =
        addCommand(QStringLiteral("&Actual Size"), QStringLiteral("Show the map at 100 %"));
    KeyBindings::bind(actual, KeyBindings::actualSizeAction);
    connect(actual, &QAction::triggered, this, &ViewZoom::actualSize);
    QAction* fit = addCommand(QStringLiteral("&Fit Map"), QStringLiteral("Show the whole map"));
    connect(fit, &QAction::triggered, this, &ViewZoom::fitMap);
    zoomMenu->addSeparator();
    steps = new QActionGroup(this);
    steps->setExclusive(true);
    for (int level : ZoomLevels::levels) {
        QAction* step = addCommand(percentText(level),
                                   QStringLiteral("Show the map at %1").arg(percentText(level)));
        step->setCheckable(true);
        steps->addAction(step);
        connect(step, &QAction::triggered, this, [this, level] { zoomTo(level); });
        stepActions[level] = step;
    }
}

QAction* ViewZoom::stepAction(int percent) const {
    const auto found = stepActions.find(percent);
    return found != stepActions.end() ? found->second : nullptr;
}

NYM_MapView* ViewZoom::mapView() const {
    MapEditor* editor = resources.mapScreen();
    return editor != nullptr ? editor->getMapView() : nullptr;
}

QPoint ViewZoom::surfaceCentre() const {
    NYM_MapView* shown = mapView();
    if (shown == nullptr)
        return {};
    const NYM_ViewArea area = shown->getArea();
    return {area.x + area.width / 2, area.y + area.height / 2};
}

int ViewZoom::smallestZoomForView() const {
    NYM_MapView* shown = mapView();
    const NYM_ViewArea area = shown != nullptr ? shown->getArea() : NYM_ViewArea{};
    const int side = std::max(area.width, area.height);
    // The ceiling of side × fullZoom / kMaxDimension: the smallest zoom at which the map area
    // behind the view, side × fullZoom / zoom pixels, fits the kit surface's largest dimension.
    // For example, a side of 1.5 × kMaxDimension needs 1.5 × fullZoom, rounded up. With no view
    // the area is empty and smallestFitted wins.
    const int needed =
        (side * ZoomLevels::fullZoom + KitSurface::kMaxDimension - 1) / KitSurface::kMaxDimension;
    return std::max(ZoomLevels::smallestFitted, needed);
}

void ViewZoom::zoomTo(int percent) {
    zoomAtSurfacePoint(percent, surfaceCentre());
}

void ViewZoom::zoomAt(int percent, QPoint widgetPoint) {
    zoomAtSurfacePoint(percent, view.surfacePoint(widgetPoint));
}

void ViewZoom::zoomAtSurfacePoint(int percent, QPoint surfacePoint) {
    // Takes the larger of the clamped request and the view's lower bound, so a step can land on a
    // value that matches no menu entry.
    current = std::max(ZoomLevels::clamped(percent), smallestZoomForView());
    if (NYM_MapView* shown = mapView()) {
        shown->zoomAbout(current, surfacePoint.x(), surfacePoint.y());
        shown->requestRedraw();
    }
    // Saved even when no map view exists, so the next view takes it up.
    WindowGeometry::saveZoom(current);
    showZoom();
}

void ViewZoom::zoomIn() {
    zoomTo(ZoomLevels::zoomedIn(current));
}

void ViewZoom::zoomOut() {
    zoomTo(ZoomLevels::zoomedOut(current));
}

void ViewZoom::actualSize() {
    zoomTo(ZoomLevels::fullZoom);
}

void ViewZoom::fitMap() {
    MapEditor* editor = resources.mapScreen();
    NYM_IsoMap* map = editor != nullptr ? editor->getMap() : nullptr;
    NYM_MapView* shown = mapView();
    if (map == nullptr || shown == nullptr)
        return;
    // The map's pixels run from (0, 0) to the far edges of its last tile column and row.
    const NYM_ViewArea area = shown->getArea();
    // The width is columns × tileWidth, but the height is rows × half a tile height, matching rows
    // that overlap by half a tile.
    const int fitted =
        ZoomLevels::fitting(map->getTileCols() * map->getTileWidth(),
                            map->getTileRows() * map->getTileHeight() / 2, area.width, area.height);
    zoomTo(fitted);
    // zoomTo keeps the old centre; this then scrolls back to (0, 0) so the map's top-left corner
    // is shown.
    shown->scrollBy(-shown->getScrollX(), -shown->getScrollY());
    shown->requestRedraw();
}

// A new map's view starts at 100 %: it gets the window's zoom before its first frame.
void ViewZoom::giveNewViewTheZoom() {
    NYM_MapView* shown = mapView();
    // Nothing to do when there is no view, or when it already shows current on both axes.
    if (shown == nullptr || (shown->getZoomX() == current && shown->getZoomY() == current))
        return;
    shown->setZoom(current, current);
    shown->scrollBy(0, 0);
    shown->requestRedraw();
    showZoom();
}

void ViewZoom::showZoom() {
    zoomPane->setText(QStringLiteral(" Zoom %1 ").arg(percentText(current)));
    // A level that has a menu step checks that step. Any other level, such as a fitted one,
    // unchecks the previously checked step so no wrong percent stays ticked.
    if (QAction* step = stepAction(current))
        step->setChecked(true);
    else if (QAction* checked = steps->checkedAction())
        checked->setChecked(false);
    // The overview dock may be absent; when it is there, its canvas repeats the percent.
    if (auto* overview = frame.findChild<OverviewDock*>())
        overview->canvas()->setZoomText(percentText(current));
    labels->update();
}

bool ViewZoom::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &view && event->type() == QEvent::Wheel)
        return wheel(*static_cast<QWheelEvent*>(event));
    return QObject::eventFilter(watched, event);
}

// Ctrl+wheel zooms about the pointer, one step a notch; any other wheel scrolls as before.
bool ViewZoom::wheel(const QWheelEvent& event) {
    if (!event.modifiers().testFlag(Qt::ControlModifier) || mapView() == nullptr)
        return false;
    // Turns add up across events, so smooth wheels with small deltas still zoom: two events of 60
    // make one step in, and 300 makes two steps and keeps 60. The event is swallowed even before a
    // full notch, so the view does not scroll in the meantime.
    wheelTurned += event.angleDelta().y();
    while (std::abs(wheelTurned) >= kWheelNotch) {
        const bool in = wheelTurned > 0;
        wheelTurned += in ? -kWheelNotch : kWheelNotch;
        // Each notch zooms about the pointer, starting from the level the previous notch left.
        zoomAt(in ? ZoomLevels::zoomedIn(current) : ZoomLevels::zoomedOut(current),
               event.position().toPoint());
    }
    return true;
}
