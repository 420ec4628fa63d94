/*
 * Keeps an engine-drawn overview of the current map in an OverviewCanvas and ties it to the main
 * view both ways. Document events start refreshTimer at zero delay. refreshNow syncs the
 * MapOverview with the current map, and if sync reports a change it starts stepTimer. drawStep
 * then draws for up to stepBudgetMs and queues itself again while work is left. View moves update
 * the canvas rectangle, and clicks on the canvas scroll the main view.
 */
#include "app/OverviewDock.h"

#include "app/CKVMapMakerView.h"
#include "app/FrameMenus.h"
#include "app/OverviewCanvas.h"
#include "editor/EditorResources.h"
#include "editor/MapDocumentSubscription.h"
#include "editor/MapEditor.h"
#include "engine/world/NYM_IsoMap.h"
#include "engine/world/NYM_MapView.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

const QString OverviewDock::title = QStringLiteral("Overview");


OverviewDock::OverviewDock(EditorResources& resources, QMainWindow& frame, CKVMapMakerView& view)
    : QDockWidget(title, &frame), resources(resources), mainView(view) {
    setObjectName(QStringLiteral("overviewDock"));
    picture = new OverviewCanvas(this);
    picture->setPointChosen([this](QPoint mapPoint) { centreViewOn(mapPoint); });
    setWidget(picture);
    refreshTimer.setSingleShot(true);
    connect(&refreshTimer, &QTimer::timeout, this, &OverviewDock::refreshNow);
    stepTimer.setSingleShot(true);
    connect(&stepTimer, &QTimer::timeout, this, &OverviewDock::drawStep);
    connect(&view, &CKVMapMakerView::viewMoved, this, &OverviewDock::followView);
    documentEvents = std::make_unique<MapDocumentSubscription>(resources.document());
    documentEvents->onContentChanged = [this] { refreshTimer.start(0); };
    documentEvents->onViewSwitchesChanged = [this] { refreshTimer.start(0); };
    documentEvents->onMapReplaced = [this] { refreshTimer.start(0); };
    frame.addDockWidget(Qt::RightDockWidgetArea, this);
    addToggle(frame);
}

OverviewDock::~OverviewDock() = default;

void OverviewDock::addToggle(QMainWindow& frame) {
    QAction* toggle = toggleViewAction();
    toggle->setText(QStringLiteral("&Overview"));
    toggle->setStatusTip(QStringLiteral("Show or hide the overview of the whole map"));
    FrameMenus::viewMenu(frame)->addAction(toggle);
}

NYM_TiledMap* OverviewDock::currentMap() const {
    MapEditor* editor = resources.mapScreen();
    return editor != nullptr ? editor->getMap() : nullptr;
}

NYM_MapView* OverviewDock::currentMapView() const {
    MapEditor* editor = resources.mapScreen();
    return editor != nullptr ? editor->getMapView() : nullptr;
}

void OverviewDock::showEvent(QShowEvent* event) {
    QDockWidget::showEvent(event);
    refreshNow();
}

void OverviewDock::refreshNow() {
    // Does nothing while hidden or before the view's engine is up; showEvent calls it again when
    // the dock appears.
    if (!isVisible() || !CKVMapMakerView::isInitialised())
        return;
    if (mapOverview == nullptr)
        mapOverview = std::make_unique<MapOverview>(overviewSystem);
    NYM_TiledMap* map = currentMap();
    const bool changed = mapOverview->sync(map);
    picture->setPicture(&mapOverview->picture(),
                        QSize(mapOverview->mapWidth(), mapOverview->mapHeight()));
    // Remembered so that drawStep can tell whether the map was replaced since this sync.
    lastMap = map;
    if (changed && !stepTimer.isActive())
        stepTimer.start(0);
    followView();
}

void OverviewDock::drawStep() {
    NYM_TiledMap* map = currentMap();
    // A map switched or closed between steps is synced again first instead of being drawn into the
    // old overview.
    if (mapOverview == nullptr || map == nullptr || map != lastMap) {
        refreshNow();
        return;
    }
    // True from drawSome means work is left, so another zero-delay step is queued; the canvas
    // repaints after each step to show the progress.
    if (mapOverview->drawSome(*map, std::chrono::milliseconds(stepBudgetMs)))
        stepTimer.start(0);
    picture->update();
}

void OverviewDock::finishDrawing() {
    stepTimer.stop();
    NYM_TiledMap* map = currentMap();
    if (mapOverview != nullptr && map != nullptr && map == lastMap)
        mapOverview->drawAll(*map);
    picture->update();
}

// The rectangle follows the view.
void OverviewDock::followView() {
    NYM_MapView* mapView = currentMapView();
    if (!isVisible() || mapView == nullptr)
        return;
    const QRect shown = visibleMapRect(*mapView);
    // Compared with the last rectangle sent, so an unmoved view triggers no canvas update.
    if (shown != lastViewRect) {
        lastViewRect = shown;
        picture->setViewRect(shown);
    }
}

QRect OverviewDock::visibleMapRect(const NYM_MapView& mapView) {
    return {mapView.getScrollX(), mapView.getScrollY(), mapView.visibleWidth(),
            mapView.visibleHeight()};
}

void OverviewDock::centreViewOn(QPoint mapPoint) {
    NYM_MapView* mapView = currentMapView();
    if (mapView == nullptr)
        return;
    const int oldX = mapView->getScrollX();
    const int oldY = mapView->getScrollY();
    mapView->centreOn(mapPoint.x(), mapPoint.y());
    // A redraw is requested only when centreOn actually scrolled, which it does not when the view
    // is already at its limit.
    if (mapView->getScrollX() != oldX || mapView->getScrollY() != oldY)
        mapView->requestRedraw();
    // The main view is told of the move in any case, and then the rectangle is brought up to date.
    mainView.noticeViewMove();
    followView();
}
