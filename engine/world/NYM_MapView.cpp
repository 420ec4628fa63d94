/*
 * Keeps one map view's scroll position, zoom and scroll limits, turns render-surface points into
 * map pixels and back, and draws the map into a drawing area at full zoom or scaled.
 * setDrawingArea makes the view the area's client and binds pointer events to handlers that find
 * the view again through that client, so each callback setter rebinds them. Map and animation
 * changes arrive through update() and are coalesced into one queued redraw request whose fire()
 * asks the area to redraw. The drag point and its remainders are static, so every view shares
 * them.
 */
#include "engine/world/NYM_MapView.h"

#include "engine/gfx/GraphicsSystem.h"
#include "engine/gfx/MGL_GraphicsSystem.h"
#include "engine/gfx/NYM_Color.h"
#include "engine/kit/KitSurface.h"
#include "engine/shapes/NYM_BaseShape.h"
#include "engine/widgets/NYM_DrawingArea.h"
#include "engine/world/AnimatedShapes.h"
#include "engine/world/NYM_BaseSprite.h"
#include "engine/world/NYM_TiledMap.h"

#include <algorithm>
#include <vector>

// Shared by all views; -1 means no right-button drag is in progress.
int NYM_MapView::dragX = -1;
int NYM_MapView::dragY = -1;
// Number of live views: raised by the constructor and lowered by the destructor.
int NYM_MapView::objectCount = 0;
// Remainders of earlier drag moves, in screen pixels times fullZoom; each right press that starts
// a drag clears them.
int NYM_MapView::dragRestX = 0;
int NYM_MapView::dragRestY = 0;

NYM_MapView::NYM_MapView() {
    ++objectCount;
}

namespace {

// Event codes passed to area->setCallback; installHandlers binds each one to one of the view's
// input methods.
constexpr int leftPressEvent = 41;
constexpr int leftReleaseEvent = 42;
constexpr int rightPressEvent = 43;
constexpr int rightReleaseEvent = 44;
constexpr int pointerMoveEvent = 45;

} // namespace

NYM_MapView::~NYM_MapView() {
    // Withdraws any queued redraw request, whose target is this view.
    redrawRequest.cancel();
    // Once the area has no client, viewOf returns null for it, so its installed handlers do
    // nothing.
    if (area != nullptr)
        area->setClient(nullptr);
    --objectCount;
    // The observer part unlinks the map, the followed sprite and every watched shape.
}

// ---- map, area, zoom and scrolling ----

NYM_ViewArea NYM_MapView::getArea() const {
    // Without an area the rectangle is the default one, so visibleWidth and visibleHeight give 0.
    if (area == nullptr)
        return {};
    return {area->x(), area->y(), area->width(), area->height()};
}

bool NYM_MapView::isShowing() const {
    GraphicsSystem* gs = GraphicsSystem::current();
    // The view counts as showing only while its area's top widget is the current root widget.
    return area != nullptr && gs != nullptr && area->top() == gs->getRootWidget();
}

void NYM_MapView::computeScrollLimits() {
    if (area == nullptr || map == nullptr)
        return;
    const NYM_ViewArea a = getArea();
    // Example: a map extent of 3200, an area 800 wide and zoom 50 show 800 * 100 / 50 = 1600 map
    // pixels, so the limit is 1600. A map narrower than the view gives 0.
    maxScrollX = std::max(0, map->tileExtentX() - a.width * fullZoom / zoomX);
    maxScrollY = std::max(0, map->tileExtentY() - a.height * fullZoom / zoomY);
}

int NYM_MapView::visibleWidth() const {
    // Area pixels become map pixels, rounded down: 800 pixels at zoom 200 show 400 map pixels.
    return getArea().width * fullZoom / zoomX;
}

int NYM_MapView::visibleHeight() const {
    return getArea().height * fullZoom / zoomY;
}

NYM_MapView::DrawnRegion NYM_MapView::drawnRegion() const {
    // While the zoom code draws one piece, the map is told about that piece instead of the whole
    // view.
    if (drawingPiece)
        return piece;
    return {scrollX, scrollY, visibleWidth(), visibleHeight()};
}

void NYM_MapView::refreshVisibleRange() {
    // Called after scroll, map and area changes so the map recomputes the cell and tile ranges for
    // this view.
    if (map != nullptr)
        map->computeVisibleRange(this);
}

void NYM_MapView::setMap(NYM_TiledMap* newMap) {
    if (newMap == map)
        return;
    if (map != nullptr)
        detach(map);
    map = newMap;
    // The kept shrunk picture shows the old map, so it is dropped.
    zoomedPicture.release();
    computeScrollLimits();
    // The new limits are computed first; the scroll position then starts at the map's origin.
    scrollX = scrollY = 0;
    refreshVisibleRange();
    // Attaching makes the new map's changes reach update(), which queues redraws.
    if (map != nullptr)
        attach(map);
}

void NYM_MapView::setDrawingArea(NYM_DrawingArea* newArea) {
    // Re-setting the same area keeps it hooked; only a different old area loses its client.
    if (area != nullptr && area != newArea)
        area->setClient(nullptr);
    area = newArea;
    if (area != nullptr) {
        area->setClient(this);
        // Handlers live on the area, so a new area needs them bound again.
        installHandlers();
    }
    computeScrollLimits();
    refreshVisibleRange();
}

void NYM_MapView::drawingAreaResized(NYM_DrawingArea*) {
    computeScrollLimits();
    // Shrinking limits must not leave the scroll position beyond them.
    scrollBy(0, 0);
    centreOnFollowed();
}

void NYM_MapView::drawingAreaDestroyed(NYM_DrawingArea* destroyed) {
    // The area is going away, so its pointer is only dropped; setClient is not called on it.
    if (destroyed == area)
        area = nullptr;
}

void NYM_MapView::setZoom(int zx, int zy) {
    // Zoom is a divisor in every conversion, so zero or negative values are ignored.
    if (zx <= 0 || zy <= 0)
        return;
    zoomX = zx;
    zoomY = zy;
    computeScrollLimits();
    // Back at full zoom, the scaled surface and the kept picture are no longer used.
    if (isFullZoom()) {
        zoomSurface.reset();
        zoomedPicture.release();
    }
}

void NYM_MapView::zoomAbout(int zoom, int x, int y) {
    if (zoom <= 0)
        return;
    int mapX = 0, mapY = 0;
    // The map pixel under (x, y) is taken before the zoom changes. Example: area at 0, x 400,
    // scroll 0 and zoom 100 give mapX 400. At zoom 200 the scroll becomes 400 - 400 * 100 / 200 =
    // 200, and pointToMap(400) again gives 400 * 100 / 200 + 200 = 400.
    pointToMap(x, y, mapX, mapY);
    setZoom(zoom, zoom);
    const NYM_ViewArea a = getArea();
    scrollBy(mapX - (x - a.x) * fullZoom / zoomX - scrollX,
             mapY - (y - a.y) * fullZoom / zoomY - scrollY);
}

void NYM_MapView::centreOn(int mapX, int mapY) {
    // Example: 800 visible map pixels and mapX 1000 give scroll 600, clamped to the limits.
    scrollBy(mapX - visibleWidth() / 2 - scrollX, mapY - visibleHeight() / 2 - scrollY);
}

void NYM_MapView::scrollBy(int dx, int dy) {
    // std::clamp needs max >= 0, which computeScrollLimits keeps by flooring the limits at 0.
    scrollX = std::clamp(scrollX + dx, 0, maxScrollX);
    scrollY = std::clamp(scrollY + dy, 0, maxScrollY);
    refreshVisibleRange();
}

void NYM_MapView::mapToScreen(int x, int y, int& sx, int& sy) const {
    const NYM_ViewArea a = getArea();
    // The offset from the scroll position is added 1:1, without zoom scaling.
    sx = a.x - scrollX + x;
    sy = a.y - scrollY + y;
}

void NYM_MapView::screenToTile(int x, int y, int& col, int& row) {
    // With no map, col and row are left as the caller passed them.
    if (map != nullptr)
        map->screenToTile(x, y, col, row);
}

void NYM_MapView::screenToCell(int x, int y, int& col, int& row) {
    if (map != nullptr)
        map->screenToCell(x, y, col, row);
}

// ---- input ----

NYM_MapView* NYM_MapView::viewOf(NYM_Widget* widget) {
    // Only a drawing area whose client is a map view yields a view; any other widget gives null.
    auto* drawingArea = dynamic_cast<NYM_DrawingArea*>(widget);
    if (drawingArea == nullptr)
        return nullptr;
    return dynamic_cast<NYM_MapView*>(drawingArea->client());
}

namespace {

// Handlers installed on the drawing area; each finds its view through the area, so none
// outlives the view it serves.
template <void (NYM_MapView::*handler)(int, int)>
NYM_WidgetCallback areaHandler(NYM_MapView* (*viewOf)(NYM_Widget*)) {
    // The lambda captures only the lookup function and no view pointer. The intptr_t arguments are
    // narrowed to int.
    return [viewOf](NYM_Widget* widget, std::intptr_t x, std::intptr_t y) {
        if (NYM_MapView* view = viewOf(widget))
            (view->*handler)(static_cast<int>(x), static_cast<int>(y));
    };
}

} // namespace

void NYM_MapView::installHandlers() {
    if (area == nullptr)
        return;
    // Left events are bound only while the matching callback is set.
    if (leftPressCallback != nullptr)
        area->setCallback(leftPressEvent, areaHandler<&NYM_MapView::leftPress>(&viewOf));
    if (leftReleaseCallback != nullptr)
        area->setCallback(leftReleaseEvent, areaHandler<&NYM_MapView::leftRelease>(&viewOf));
    // Right-button and move events belong to dragging while drag scrolling is on.
    if (dragScroll) {
        area->setCallback(rightPressEvent, areaHandler<&NYM_MapView::rightPress>(&viewOf));
        area->setCallback(rightReleaseEvent, areaHandler<&NYM_MapView::rightRelease>(&viewOf));
        area->setCallback(pointerMoveEvent, areaHandler<&NYM_MapView::pointerMove>(&viewOf));
    } else {
        area->setCallback(rightPressEvent, nullptr);
        area->setCallback(rightReleaseEvent, nullptr);
        // Without dragging, moves are bound only while a pointer callback exists; an empty
        // callback clears the event.
        area->setCallback(pointerMoveEvent, pointerCallback != nullptr
                                                ? areaHandler<&NYM_MapView::pointerMove>(&viewOf)
                                                : NYM_WidgetCallback());
    }
    // A right-press callback installed after drag scrolling replaces the drag start.
    if (rightPressCallback != nullptr && (!dragScroll || rightPressOverridesDrag))
        area->setCallback(rightPressEvent, areaHandler<&NYM_MapView::rightPress>(&viewOf));
}

void NYM_MapView::setDragScroll(int flag) {
    // An unchanged flag returns early, so the override below is not reset.
    if (flag == dragScroll)
        return;
    dragScroll = flag;
    // Turning drag on gives the right press back to dragging until a right-press callback is set
    // again.
    if (flag)
        rightPressOverridesDrag = false;
    installHandlers();
}

void NYM_MapView::setPointerCallback(PositionCallback fn) {
    pointerCallback = fn;
    installHandlers();
}

void NYM_MapView::setLeftPressCallback(PositionCallback fn) {
    leftPressCallback = fn;
    installHandlers();
}

void NYM_MapView::setLeftReleaseCallback(PositionCallback fn) {
    leftReleaseCallback = fn;
    installHandlers();
}

void NYM_MapView::setRightPressCallback(PositionCallback fn) {
    rightPressCallback = fn;
    // The callback then wins over drag scrolling in both installHandlers and rightPress.
    rightPressOverridesDrag = true;
    installHandlers();
}

void NYM_MapView::pointToMap(int x, int y, int& mapX, int& mapY) const {
    const NYM_ViewArea a = getArea();
    // Example: area x 100, point 300, zoom 50 and scroll 40 give 200 * 100 / 50 + 40 = 440.
    // Division truncates toward zero.
    mapX = (x - a.x) * fullZoom / zoomX + scrollX;
    mapY = (y - a.y) * fullZoom / zoomY + scrollY;
}

void NYM_MapView::mapToPoint(int mapX, int mapY, int& x, int& y) const {
    const NYM_ViewArea a = getArea();
    // The first screen pixel pointToMap takes to mapX or beyond: offset * zoom / 100, rounded up.
    auto toScreen = [](int offset, int zoom) {
        const long long scaled = static_cast<long long>(offset) * zoom;
        // Example: offset 3 at zoom 50 gives (150 + 99) / 100 = 2, and pointToMap(2) is 4, the
        // first value at or past 3. At zoom 200 it gives 6, and pointToMap(6) is 3. Negative
        // values are rounded toward zero, and long long keeps the product from overflowing.
        return static_cast<int>(scaled >= 0 ? (scaled + fullZoom - 1) / fullZoom
                                            : -((-scaled) / fullZoom));
    };
    x = a.x + toScreen(mapX - scrollX, zoomX);
    y = a.y + toScreen(mapY - scrollY, zoomY);
}

void NYM_MapView::reportPosition(PositionCallback fn, int x, int y) const {
    // Without a callback, no conversion is done.
    if (fn == nullptr)
        return;
    int mapX = 0, mapY = 0;
    pointToMap(x, y, mapX, mapY);
    fn(mapX, mapY);
}

void NYM_MapView::leftPress(int x, int y) {
    reportPosition(leftPressCallback, x, y);
}

void NYM_MapView::leftRelease(int x, int y) {
    reportPosition(leftReleaseCallback, x, y);
}

void NYM_MapView::rightPress(int x, int y) {
    // A right-press callback takes the event when drag scrolling is off or the callback overrides
    // the drag; otherwise the press starts a drag.
    if (rightPressCallback != nullptr && (!dragScroll || rightPressOverridesDrag)) {
        reportPosition(rightPressCallback, x, y);
        return;
    }
    if (dragScroll) {
        dragX = x;
        dragY = y;
        dragRestX = dragRestY = 0;
    }
}

void NYM_MapView::rightRelease(int, int) {
    if (dragScroll)
        endDrag();
}

void NYM_MapView::endDrag() {
    dragX = -1;
    dragY = -1;
}

void NYM_MapView::pointerMove(int x, int y) {
    // With no drag in progress, a move is only reported.
    if (!dragScroll || dragX < 0) {
        reportPosition(pointerCallback, x, y);
        return;
    }
    GraphicsSystem* gs = GraphicsSystem::current();
    // Without a graphics system, the button is treated as still held.
    if (gs != nullptr && !gs->isRightButtonDown()) {
        // The button went up outside the window: the drag is over, only report.
        endDrag();
        reportPosition(pointerCallback, x, y);
        return;
    }
    // At full zoom nothing is left over, and each move scrolls by exactly what it moved.
    const int movedX = (dragX - x) * fullZoom + dragRestX;
    const int movedY = (dragY - y) * fullZoom + dragRestY;
    // Example at zoom 300: each 1-pixel move adds 100, so the first two moves scroll 0 with
    // remainders 100 and 200, and the third scrolls 1 with remainder 0.
    const int dx = movedX / zoomX;
    const int dy = movedY / zoomY;
    // % truncates, so the remainder keeps the sign of the movement.
    dragRestX = movedX % zoomX;
    dragRestY = movedY % zoomY;
    dragX = x;
    dragY = y;
    scrollBy(dx, dy);
    reportPosition(pointerCallback, x, y);
    // A drag redraws at once instead of through the queued request.
    requestRedraw();
}

// ---- redraw scheduling ----

void NYM_MapView::update(NYM_Subject*) {
    // While a request is queued, further updates are dropped, which coalesces them into one
    // redraw; a view that is not showing schedules nothing.
    if (area == nullptr || !isShowing() || redrawRequest.isQueued())
        return;
    // Due at once: a delay of zero from now (an absolute 0 would lie in the future once the
    // tick count has wrapped).
    NYM_TimeVal now;
    now.set(0, 0);
    // The delay is zero, so fire() comes as soon as the request runs.
    redrawRequest.queue(now, this, 0);
}

void NYM_MapView::fire(std::int32_t) {
    requestRedraw();
}

void NYM_MapView::requestRedraw() {
    if (area != nullptr)
        area->redraw();
}

void NYM_MapView::subjectDestroyed(NYM_Subject* subject) {
    // Both sides are compared as NYM_Subject pointers, the type the observer receives.
    if (map != nullptr && subject == static_cast<NYM_Subject*>(map))
        setMap(nullptr);
    else if (followed != nullptr && subject == static_cast<NYM_Subject*>(followed))
        follow(nullptr, 0, 0);
}

void NYM_MapView::watchShape(NYM_BaseShape* shape) {
    if (shape == nullptr)
        return;
    // Starts the shape's animation and observes it so its changes queue redraws.
    AnimatedShapes::start(shape);
    attach(shape);
    // Marks the current piece as animated; renderPiece returns this flag.
    if (drawingPiece)
        pieceAnimated = true;
}

// ---- following a sprite ----

void NYM_MapView::follow(NYM_BaseSprite* sprite, int x, int y) {
    // Following depends only on whether a sprite is given.
    following = sprite != nullptr ? 1 : 0;
    // Attach and detach happen only on a change, so following the same sprite again keeps a single
    // attachment.
    if (sprite != followed) {
        if (followed != nullptr)
            detach(static_cast<NYM_Subject*>(followed));
        followed = sprite;
        if (followed != nullptr)
            attach(static_cast<NYM_Subject*>(followed));
    }
    // The point in the view where the sprite should sit; scrollToFollowed scrolls so it is there.
    followX = x;
    followY = y;
    if (following)
        scrollToFollowed();
    if (sprite != nullptr)
        requestRedraw();
}

void NYM_MapView::scrollToFollowed() {
    if (followed == nullptr)
        return;
    // The scroll becomes the sprite's position minus the offset, clamped by scrollBy.
    scrollBy(followed->getX() - followX - scrollX, followed->getY() - followY - scrollY);
}

void NYM_MapView::centreOnFollowed() {
    if (!following || followed == nullptr || area == nullptr || map == nullptr)
        return;
    const NYM_ViewArea a = getArea();
    // Centring uses area pixels: half the area, less half a map cell across and half the sprite's
    // shape height down.
    followX = a.width / 2 - map->getCellWidth() / 2;
    followY = a.height / 2 - followed->shapeHeight() / 2;
    scrollToFollowed();
}

// ---- caption and info lines ----

void NYM_MapView::setCaptionOffset(int x, int y) {
    captionX = x;
    captionY = y;
}

void NYM_MapView::setInfoLine(int i, const char* text) {
    // An index outside the info lines is ignored.
    if (i >= 0 && i < infoLineCount)
        infoLines[i] = text;
}

void NYM_MapView::setInfoPosition(int x, int y) {
    infoX = x;
    infoY = y;
}

const NYM_Color* NYM_MapView::effectiveCaptionColour() const {
    // With no graphics system this is null, and drawCaption then draws nothing.
    if (captionColour != nullptr)
        return captionColour;
    GraphicsSystem* gs = GraphicsSystem::current();
    return gs != nullptr ? gs->white() : nullptr;
}

void NYM_MapView::drawCaption(int areaX, int areaY, int areaWidth, int areaHeight) {
    GraphicsSystem* gs = GraphicsSystem::current();
    const NYM_Color* colour = effectiveCaptionColour();
    if (!captionVisible || captionFont == nullptr || colour == nullptr || gs == nullptr)
        return;
    gs->setFont(captionFont);
    const std::string text = caption.c_str();
    const int w = gs->textWidth(text);
    const int h = gs->textHeight(text);
    const bool left = captionCorner == topLeft || captionCorner == bottomLeft;
    const bool top = captionCorner == topLeft || captionCorner == topRight;
    // Right corners count captionX in from the right edge: area x 0, width 800, offset 10 and text
    // width 100 give x 690.
    const int x = left ? areaX + captionX : areaX + areaWidth - captionX - w;
    const int y = top ? areaY + captionY : areaY + areaHeight - captionY - h;
    // A black shadow under the text keeps it readable on any ground.
    if (gs->black() != nullptr) {
        gs->setColor(*gs->black());
        // The shadow is drawn at (x, y) and the text one pixel up and left of it, so the shadow
        // shows below and to the right.
        gs->drawText(x, y, text);
    }
    gs->setColor(*colour);
    gs->drawText(x - 1, y - 1, text);
}

void NYM_MapView::drawInfoLines(int areaX, int areaY) {
    GraphicsSystem* gs = GraphicsSystem::current();
    if (!infoVisible || infoFont == nullptr || infoColour == nullptr || gs == nullptr)
        return;
    gs->setFont(infoFont);
    const int x = areaX + infoX;
    const int y = areaY + infoY;
    for (int k = 0; k < infoLineCount; ++k) {
        const std::string text = infoLines[k].c_str();
        const int lineY = y + infoLineSpacing * k;
        if (gs->black() != nullptr) {
            gs->setColor(*gs->black());
            gs->drawText(x, lineY, text);
        }
        gs->setColor(*infoColour);
        gs->drawText(x - 1, lineY - 1, text);
    }
}

// ---- drawing ----

void NYM_MapView::draw() {
    if (area == nullptr)
        return;
    const NYM_ViewArea a = getArea();
    GraphicsSystem* gs = GraphicsSystem::current();
    if (map == nullptr) {
        // With no map, the area is filled with the main graphics system's black, even before the
        // showing check.
        GraphicsSystem* main = &MGL_GraphicsSystem::instance(0);
        if (gs != nullptr && main->black() != nullptr) {
            gs->setColor(*main->black());
            gs->fillRect(a.x, a.y, a.x + a.width - 1, a.y + a.height - 1);
        }
        return;
    }
    if (!isShowing())
        return;
    // Scrolling happens before rendering so the frame shows the sprite's current position.
    if (following)
        scrollToFollowed();
    if (preDrawHook != nullptr)
        preDrawHook();

    // Animations stay observed only while some view draws them; the ones no view draws
    // this time are stopped below so they cost no timer work.
    std::vector<NYM_BaseShape*> unwatched;
    // A copy is iterated because detach changes the subject list.
    const std::vector<NYM_Subject*> observed = subjectList();
    for (NYM_Subject* subject : observed) {
        NYM_BaseShape* animation = AnimatedShapes::asAnimation(subject);
        if (animation == nullptr)
            continue;
        detach(subject);
        // Shapes no other view observes are candidates; they are checked again after rendering,
        // since watchShape may attach them again.
        if (animation->observerCount() == 0)
            unwatched.push_back(animation);
    }

    int clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;
    // The previous clip is saved here and restored after the caption and info lines are drawn.
    gs->getClipRect(clipLeft, clipTop, clipRight, clipBottom);
    gs->clipTo(a.x, a.y, a.x + a.width - 1, a.y + a.height - 1);

    // At full zoom the map renders directly; otherwise the kept picture is tried first, and
    // renderZoomed draws the frame when it declines.
    if (isFullZoom())
        map->render(this, scrollX, scrollY, a, zoomX, zoomY);
    else if (!renderKept(a))
        renderZoomed(a);

    for (NYM_BaseShape* animation : unwatched) {
        if (animation->observerCount() == 0)
            AnimatedShapes::stop(animation);
    }
    drawCaption(a.x, a.y, a.width, a.height);
    drawInfoLines(a.x, a.y);

    gs->setClipRect(clipLeft, clipTop, clipRight, clipBottom);
    gs->addDirtyRect(a.x, a.y, a.x + a.width - 1, a.y + a.height - 1);
    // A popup of another tree stays on top of the map.
    NYM_Widget* popup = gs->getPopup();
    // Compared by top widget, so only a popup from another tree is drawn again over the map.
    if (popup != nullptr && popup->top() != area->top())
        popup->draw();
}
