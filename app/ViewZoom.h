#pragma once

#include <memory>

#include <QObject>
#include <QPoint>

#include <map>

class CKVMapMakerView;
class EditorResources;
class MapDocumentSubscription;
class MapLabelOverlay;
class NYM_MapView;
class QAction;
class QActionGroup;
class QLabel;
class QMainWindow;
class QMenu;
class QWheelEvent;

// Zooming the map view: a View > Zoom submenu (Zoom In Ctrl++, Zoom Out Ctrl+-, Actual Size
// Ctrl+0, Fit Map and the zoom steps), Ctrl+wheel about the pointer, a status-bar pane, the
// zoom written in the overview's rectangle, and map labels drawn at screen size while zoomed.
// The engine's map view holds the zoom; the view of each new map, which starts at 100 %, is
// given the window's zoom before it is first drawn. The zoom is kept with the window's
// settings.
class ViewZoom : public QObject {
    Q_OBJECT

public:
    static const QString menuTitle;

    ViewZoom(EditorResources& resources, QMainWindow& frame, CKVMapMakerView& view);
    ~ViewZoom() override;

    int zoom() const { return current; }
    // Zoom about the middle of the view, or about a point of it (widget pixels) that keeps
    // showing the same map pixel.
    void zoomTo(int percent);
    void zoomAt(int percent, QPoint widgetPoint);
    void zoomIn();
    void zoomOut();
    void actualSize();
    // The largest zoom that shows the whole map, scrolled to its top-left corner.
    void fitMap();

    QMenu* menu() const { return zoomMenu; }
    // The menu entry of a zoom step, or null.
    QAction* stepAction(int percent) const;
    QLabel* pane() const { return zoomPane; }
    MapLabelOverlay* labelOverlay() const { return labels; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu(QMainWindow& frame);
    QAction* addCommand(const QString& text, const QString& tip);
    NYM_MapView* mapView() const;
    QPoint surfaceCentre() const;
    void zoomAtSurfacePoint(int percent, QPoint surfacePoint);
    // The smallest zoom whose off-screen picture of the view can still be made.
    int smallestZoomForView() const;
    void giveNewViewTheZoom();
    void showZoom();
    bool wheel(const QWheelEvent& event);

    EditorResources& resources;
    std::unique_ptr<MapDocumentSubscription> documentEvents;
    QMainWindow& frame;
    CKVMapMakerView& view;
    QMenu* zoomMenu = nullptr;
    QActionGroup* steps = nullptr;
    std::map<int, QAction*> stepActions;
    QLabel* zoomPane = nullptr;
    MapLabelOverlay* labels = nullptr;
    int current = 100;
    // Wheel turns smaller than a notch (fine-grained wheels and touchpads) add up.
    int wheelTurned = 0;
};
