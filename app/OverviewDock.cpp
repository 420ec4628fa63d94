#include "app/OverviewDock.h"

#include "app/CKVMapMakerView.h"
#include "app/OverviewCanvas.h"
#include "editor/EditorResources.h"
#include "editor/MapEditor.h"
#include "engine/world/NYM_IsoMap.h"
#include "engine/world/NYM_MapView.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

const QString OverviewDock::title = QStringLiteral("Overview");

namespace {

const QString kViewMenuTitle = QStringLiteral("&View");

// The frame's View menu, made when no other part of the shell has made it yet.
QMenu* viewMenu(QMainWindow& frame) {
    for (QAction* action : frame.menuBar()->actions())
        if (action->menu() != nullptr && action->text() == kViewMenuTitle)
            return action->menu();
    return frame.menuBar()->addMenu(kViewMenuTitle);
}

} // namespace

OverviewDock::OverviewDock(EditorResources& resources, QMainWindow& frame, CKVMapMakerView& view)
    : QDockWidget(title, &frame), resources(resources) {
    setObjectName(QStringLiteral("overviewDock"));
    picture = new OverviewCanvas(this);
    picture->setPointChosen([this](QPoint mapPoint) { centreViewOn(mapPoint); });
    setWidget(picture);
    refreshTimer.setInterval(refreshPeriodMs);
    connect(&refreshTimer, &QTimer::timeout, this, &OverviewDock::refreshNow);
    refreshTimer.start();
    stepTimer.setSingleShot(true);
    connect(&stepTimer, &QTimer::timeout, this, &OverviewDock::drawStep);
    QPointer<OverviewDock> self(this);
    view.frameLoop().addAfterFrame([self] {
        if (self != nullptr)
            self->followView();
    });
    frame.addDockWidget(Qt::RightDockWidgetArea, this);
    addToggle(frame);
}

void OverviewDock::addToggle(QMainWindow& frame) {
    QAction* toggle = toggleViewAction();
    toggle->setText(QStringLiteral("&Overview"));
    toggle->setStatusTip(QStringLiteral("Show or hide the overview of the whole map"));
    viewMenu(frame)->addAction(toggle);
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
    if (!isVisible() || !CKVMapMakerView::isInitialised())
        return;
    if (mapOverview == nullptr)
        mapOverview = std::make_unique<MapOverview>(overviewSystem);
    NYM_TiledMap* map = currentMap();
    const bool changed = mapOverview->sync(map);
    picture->setPicture(&mapOverview->picture(),
                        QSize(mapOverview->mapWidth(), mapOverview->mapHeight()));
    lastMap = map;
    lastMapCells = map != nullptr ? QSize(map->getCellCols(), map->getCellRows()) : QSize();
    if (changed && !stepTimer.isActive())
        stepTimer.start(0);
    followView();
}

void OverviewDock::drawStep() {
    NYM_TiledMap* map = currentMap();
    if (mapOverview == nullptr || map == nullptr || map != lastMap) {
        refreshNow();
        return;
    }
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

// After every frame: a new map is taken in at once, and the rectangle follows the view.
void OverviewDock::followView() {
    if (!isVisible())
        return;
    NYM_TiledMap* map = currentMap();
    const QSize cells = map != nullptr ? QSize(map->getCellCols(), map->getCellRows()) : QSize();
    if (map != lastMap || cells != lastMapCells) {
        refreshNow();
        return;
    }
    NYM_MapView* mapView = currentMapView();
    if (mapView == nullptr)
        return;
    const QRect shown = visibleMapRect(*mapView);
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
    if (mapView->getScrollX() != oldX || mapView->getScrollY() != oldY)
        mapView->requestRedraw();
    followView();
}
