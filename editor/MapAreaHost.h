#pragma once

#include "engine/widgets/NYM_DrawingAreaClient.h"
#include "engine/world/NYM_MapViewHost.h"

#include <functional>

class NYM_DrawingArea;
class NYM_MapView;

// Joins a map view to the toolkit's drawing area it draws in: the view learns the area's
// rectangle and whether it is showing, and the area's pointer events reach the view at
// points relative to the area. The area's expose callback is the `draw` given to attach.
class MapAreaHost : public NYM_MapViewHost, public NYM_DrawingAreaClient {
public:
    MapAreaHost(NYM_DrawingArea* area, NYM_MapView* view);
    MapAreaHost(const MapAreaHost&) = delete;
    MapAreaHost& operator=(const MapAreaHost&) = delete;
    // Takes the callbacks off the area and tells the view the area is gone.
    ~MapAreaHost() override;

    // Installs the pointer callbacks and `draw` as the area's expose callback, and gives
    // the view this host.
    void attach(std::function<void()> draw);

    NYM_ViewArea viewArea() const override;
    bool isShowing() const override;
    void requestAreaRedraw() override;
    bool isRightButtonHeld() const override;

    void drawingAreaResized(NYM_DrawingArea* area) override;
    void drawingAreaDestroyed(NYM_DrawingArea* area) override;

private:
    void detach();

    NYM_DrawingArea* area;
    NYM_MapView* view;
};
