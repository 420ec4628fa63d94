#pragma once

#include "engine/world/MapOverview.h"

#include <QDockWidget>
#include <QRect>
#include <QTimer>

#include <memory>

class CKVMapMakerView;
class EditorResources;
class MapDocumentSubscription;
class NYM_MapView;
class NYM_TiledMap;
class OverviewCanvas;
class QMainWindow;

// The overview dock: the whole current map, small, drawn by the engine off screen with the
// main view's visible area as a rectangle; a click or drag on it centres the main view
// there. After the document reports a change, it draws the parts the change reaches in short
// steps between frames, so the frame loop is never held up long.
class OverviewDock : public QDockWidget {
    Q_OBJECT

public:
    static const QString title;
    // The longest one drawing step may take before the event loop runs again.
    static constexpr int stepBudgetMs = 4;
    // The graphics system the overview draws through; the view and the browser have 0 and 1.
    static constexpr int overviewSystem = 2;

    // Docks itself in `frame` and adds its toggle to the frame's View menu; `view` is the
    // main view whose visible area it shows and moves.
    OverviewDock(EditorResources& resources, QMainWindow& frame, CKVMapMakerView& view);
    ~OverviewDock() override;

    // Takes in the map's changes at once and draws what they reach; what a change of the
    // document leads to.
    void refreshNow();
    // Draws whatever is still to be drawn, at once.
    void finishDrawing();
    // Centres the main view on a map pixel, as far as the view may scroll.
    void centreViewOn(QPoint mapPoint);

    OverviewCanvas* canvas() const { return picture; }
    // Null until the engine is up and the dock was first shown.
    const MapOverview* overview() const { return mapOverview.get(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addToggle(QMainWindow& frame);
    void drawStep();
    void followView();
    NYM_TiledMap* currentMap() const;
    NYM_MapView* currentMapView() const;
    static QRect visibleMapRect(const NYM_MapView& mapView);

    EditorResources& resources;
    OverviewCanvas* picture = nullptr;
    std::unique_ptr<MapOverview> mapOverview;
    CKVMapMakerView& mainView;
    // Changes of one event burst are taken in once.
    QTimer refreshTimer;
    QTimer stepTimer;
    std::unique_ptr<MapDocumentSubscription> documentEvents;
    // What the canvas was last told.
    QRect lastViewRect;
    const NYM_TiledMap* lastMap = nullptr;
};
