/*
 * Joins a toolkit drawing area to a map view. attach makes this object the area's client, routes
 * five pointer callbacks to the view's handlers at points relative to the area, installs `draw` as
 * the expose callback and gives the view this host. detach undoes all of that and is run by the
 * destructor. drawingAreaDestroyed drops the area pointer, so the later calls that check it do
 * nothing.
 */
#include "editor/MapAreaHost.h"

#include "engine/gfx/GraphicsSystem.h"
#include "engine/widgets/NYM_DrawingArea.h"
#include "engine/widgets/WidgetAttributes.h"
#include "engine/world/NYM_MapView.h"

namespace WA = WidgetAttributes;

MapAreaHost::MapAreaHost(NYM_DrawingArea* area, NYM_MapView* view) : area(area), view(view) {}

MapAreaHost::~MapAreaHost() {
    detach();
}

void MapAreaHost::attach(std::function<void()> draw) {
    // Without an area nothing is installed, and the view never gets this host.
    if (area == nullptr)
        return;
    area->setClient(this);
    // Pointer events arrive at render-surface points; the view wants them area-relative.
    auto forward = [this](void (NYM_MapView::*handler)(int, int)) {
        return [this, handler](NYM_Widget*, std::intptr_t x, std::intptr_t y) {
            (view->*handler)(static_cast<int>(x) - area->x(), static_cast<int>(y) - area->y());
        };
    };
    area->setCallback(WA::kAreaPress, forward(&NYM_MapView::onLeftPress));
    area->setCallback(WA::kAreaRelease, forward(&NYM_MapView::onLeftRelease));
    area->setCallback(WA::kAreaRightPress, forward(&NYM_MapView::onRightPress));
    area->setCallback(WA::kAreaRightRelease, forward(&NYM_MapView::onRightRelease));
    area->setCallback(WA::kAreaPointerMove, forward(&NYM_MapView::onPointerMove));
    area->setCallback(WA::kAreaDraw, [draw](NYM_Widget*, std::intptr_t, std::intptr_t) { draw(); });
    view->setDrawingArea(this);
}

void MapAreaHost::detach() {
    if (view != nullptr)
        view->setDrawingArea(nullptr);
    if (area == nullptr)
        return;
    // Clears every attribute value from kAreaPress through kAreaDraw, the range attach fills.
    for (int attribute = WA::kAreaPress; attribute <= WA::kAreaDraw; ++attribute)
        area->setCallback(attribute, nullptr);
    area->setClient(nullptr);
    // Nulling the area makes a second detach, such as the destructor's after an earlier one, touch
    // only the view.
    area = nullptr;
}

NYM_ViewArea MapAreaHost::viewArea() const {
    if (area == nullptr)
        return {};
    return NYM_ViewArea{area->x(), area->y(), area->width(), area->height()};
}

bool MapAreaHost::isShowing() const {
    GraphicsSystem* system = GraphicsSystem::current();
    // The area counts as showing only while its top widget is the current system's root widget.
    return area != nullptr && system != nullptr && area->top() == system->getRootWidget();
}

void MapAreaHost::requestAreaRedraw() {
    if (area != nullptr)
        area->redraw();
}

bool MapAreaHost::isRightButtonHeld() const {
    GraphicsSystem* system = GraphicsSystem::current();
    return system != nullptr && system->isRightButtonDown();
}

void MapAreaHost::drawingAreaResized(NYM_DrawingArea*) {
    if (view != nullptr)
        view->areaResized();
}

void MapAreaHost::drawingAreaDestroyed(NYM_DrawingArea*) {
    // The area is already gone, so its callbacks are not removed; the pointer is only dropped.
    area = nullptr;
    if (view != nullptr)
        view->setDrawingArea(nullptr);
}
