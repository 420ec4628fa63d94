#include "engine/world/NYM_MapView.h"

#include "engine/gfx/GraphicsSystem.h"
#include "engine/gfx/MGL_GraphicsSystem.h"
#include "engine/gfx/NYM_Color.h"
#include "engine/shapes/NYM_BaseShape.h"
#include "engine/world/AnimatedShapes.h"
#include "engine/world/NYM_BaseSprite.h"
#include "engine/world/NYM_TiledMap.h"

#include <algorithm>
#include <vector>

int NYM_MapView::dragX = -1;
int NYM_MapView::dragY = -1;
int NYM_MapView::objectCount = 0;

NYM_MapView::NYM_MapView() {
    ++objectCount;
}

NYM_MapView::~NYM_MapView() {
    redrawRequest.cancel();
    --objectCount;
    // The observer part unlinks the map, the followed sprite and every watched shape.
}

// ---- map, area, zoom and scrolling ----

NYM_ViewArea NYM_MapView::getArea() const {
    return area != nullptr ? area->viewArea() : NYM_ViewArea{};
}

void NYM_MapView::computeScrollLimits() {
    if (area == nullptr || map == nullptr)
        return;
    const NYM_ViewArea a = area->viewArea();
    maxScrollX = std::max(0, map->tileExtentX() - a.width * fullZoom / zoomX);
    maxScrollY = std::max(0, map->tileExtentY() - a.height * fullZoom / zoomY);
}

void NYM_MapView::refreshVisibleRange() {
    if (map != nullptr)
        map->computeVisibleRange(this);
}

void NYM_MapView::setMap(NYM_TiledMap* newMap) {
    if (newMap == map)
        return;
    if (map != nullptr)
        detach(map);
    map = newMap;
    computeScrollLimits();
    scrollX = scrollY = 0;
    refreshVisibleRange();
    if (map != nullptr)
        attach(map);
}

void NYM_MapView::setDrawingArea(NYM_MapViewHost* host) {
    area = host;
    computeScrollLimits();
    refreshVisibleRange();
}

void NYM_MapView::areaResized() {
    computeScrollLimits();
    // Shrinking limits must not leave the scroll position beyond them.
    scrollBy(0, 0);
    centreOnFollowed();
}

void NYM_MapView::setZoom(int zx, int zy) {
    if (zx <= 0 || zy <= 0)
        return;
    zoomX = zx;
    zoomY = zy;
    computeScrollLimits();
}

void NYM_MapView::scrollBy(int dx, int dy) {
    scrollX = std::clamp(scrollX + dx, 0, maxScrollX);
    scrollY = std::clamp(scrollY + dy, 0, maxScrollY);
    refreshVisibleRange();
}

void NYM_MapView::mapToScreen(int x, int y, int& sx, int& sy) const {
    const NYM_ViewArea a = getArea();
    sx = a.x - scrollX + x;
    sy = a.y - scrollY + y;
}

void NYM_MapView::screenToTile(int x, int y, int& col, int& row) {
    if (map != nullptr)
        map->screenToTile(x, y, col, row);
}

void NYM_MapView::screenToCell(int x, int y, int& col, int& row) {
    if (map != nullptr)
        map->screenToCell(x, y, col, row);
}

// ---- input ----

void NYM_MapView::setDragScroll(int flag) {
    if (flag == dragScroll)
        return;
    dragScroll = flag;
    rightPressAction = flag ? RightPressAction::startDrag : RightPressAction::none;
}

void NYM_MapView::setPointerCallback(PositionCallback fn) {
    pointerCallback = fn;
}

void NYM_MapView::setLeftPressCallback(PositionCallback fn) {
    leftPressCallback = fn;
}

void NYM_MapView::setLeftReleaseCallback(PositionCallback fn) {
    leftReleaseCallback = fn;
}

void NYM_MapView::setRightPressCallback(PositionCallback fn) {
    rightPressCallback = fn;
    rightPressAction = RightPressAction::callback;
}

void NYM_MapView::areaToMap(int x, int y, int& mapX, int& mapY) const {
    mapX = x * fullZoom / zoomX + scrollX;
    mapY = y * fullZoom / zoomY + scrollY;
}

void NYM_MapView::reportPosition(PositionCallback fn, int x, int y) const {
    if (fn == nullptr)
        return;
    int mapX = 0, mapY = 0;
    areaToMap(x, y, mapX, mapY);
    fn(mapX, mapY);
}

void NYM_MapView::onLeftPress(int x, int y) {
    reportPosition(leftPressCallback, x, y);
}

void NYM_MapView::onLeftRelease(int x, int y) {
    reportPosition(leftReleaseCallback, x, y);
}

void NYM_MapView::onRightPress(int x, int y) {
    if (rightPressAction == RightPressAction::callback) {
        reportPosition(rightPressCallback, x, y);
    } else if (rightPressAction == RightPressAction::startDrag) {
        const NYM_ViewArea a = getArea();
        dragX = a.x + x;
        dragY = a.y + y;
    }
}

void NYM_MapView::onRightRelease(int, int) {
    if (dragScroll)
        endDrag();
}

void NYM_MapView::endDrag() {
    dragX = -1;
    dragY = -1;
}

void NYM_MapView::onPointerMove(int x, int y) {
    if (!dragScroll || dragX < 0) {
        reportPosition(pointerCallback, x, y);
        return;
    }
    if (area != nullptr && !area->isRightButtonHeld()) {
        // The button went up outside the window: the drag is over, only report.
        endDrag();
        reportPosition(pointerCallback, x, y);
        return;
    }
    const NYM_ViewArea a = getArea();
    const int screenX = a.x + x;
    const int screenY = a.y + y;
    const int dx = (dragX - screenX) * fullZoom / zoomX;
    const int dy = (dragY - screenY) * fullZoom / zoomY;
    dragX = screenX;
    dragY = screenY;
    scrollBy(dx, dy);
    reportPosition(pointerCallback, x, y);
    requestRedraw();
}

// ---- redraw scheduling ----

void NYM_MapView::update(NYM_Subject*) {
    if (area == nullptr || !area->isShowing() || redrawRequest.isQueued())
        return;
    // Due at once: a delay of zero from now (an absolute 0 would lie in the future once the
    // tick count has wrapped).
    NYM_TimeVal now;
    now.set(0, 0);
    redrawRequest.queue(now, this, 0);
}

void NYM_MapView::fire(std::int32_t) {
    requestRedraw();
}

void NYM_MapView::requestRedraw() {
    if (area != nullptr)
        area->requestAreaRedraw();
}

void NYM_MapView::subjectDestroyed(NYM_Subject* subject) {
    if (map != nullptr && subject == static_cast<NYM_Subject*>(map))
        setMap(nullptr);
    else if (followed != nullptr && subject == static_cast<NYM_Subject*>(followed))
        follow(nullptr, 0, 0);
}

void NYM_MapView::watchShape(NYM_BaseShape* shape) {
    if (shape == nullptr)
        return;
    AnimatedShapes::start(shape);
    attach(shape);
}

// ---- following a sprite ----

void NYM_MapView::follow(NYM_BaseSprite* sprite, int x, int y) {
    following = sprite != nullptr ? 1 : 0;
    if (sprite != followed) {
        if (followed != nullptr)
            detach(static_cast<NYM_Subject*>(followed));
        followed = sprite;
        if (followed != nullptr)
            attach(static_cast<NYM_Subject*>(followed));
    }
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
    scrollBy(followed->getX() - followX - scrollX, followed->getY() - followY - scrollY);
}

void NYM_MapView::centreOnFollowed() {
    if (!following || followed == nullptr || area == nullptr || map == nullptr)
        return;
    const NYM_ViewArea a = area->viewArea();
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
    if (i >= 0 && i < infoLineCount)
        infoLines[i] = text;
}

void NYM_MapView::setInfoPosition(int x, int y) {
    infoX = x;
    infoY = y;
}

const NYM_Color* NYM_MapView::effectiveCaptionColour() const {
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
    const int x = left ? areaX + captionX : areaX + areaWidth - captionX - w;
    const int y = top ? areaY + captionY : areaY + areaHeight - captionY - h;
    // A black shadow under the text keeps it readable on any ground.
    if (gs->black() != nullptr) {
        gs->setColor(*gs->black());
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
    const NYM_ViewArea a = area->viewArea();
    GraphicsSystem* gs = GraphicsSystem::current();
    if (map == nullptr) {
        GraphicsSystem* main = &MGL_GraphicsSystem::instance(0);
        if (gs != nullptr && main->black() != nullptr) {
            gs->setColor(*main->black());
            gs->fillRect(a.x, a.y, a.x + a.width - 1, a.y + a.height - 1);
        }
        return;
    }
    if (!area->isShowing() || gs == nullptr)
        return;
    if (following)
        scrollToFollowed();
    if (preDrawHook != nullptr)
        preDrawHook();

    // Animations stay observed only while some view draws them; the ones no view draws
    // this time are stopped below so they cost no timer work.
    std::vector<NYM_BaseShape*> unwatched;
    const std::vector<NYM_Subject*> observed = subjectList();
    for (NYM_Subject* subject : observed) {
        NYM_BaseShape* animation = AnimatedShapes::asAnimation(subject);
        if (animation == nullptr)
            continue;
        detach(subject);
        if (animation->observerCount() == 0)
            unwatched.push_back(animation);
    }

    int clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;
    gs->getClipRect(clipLeft, clipTop, clipRight, clipBottom);
    gs->clipTo(a.x, a.y, a.x + a.width - 1, a.y + a.height - 1);

    map->render(this, scrollX, scrollY, a, zoomX, zoomY);

    for (NYM_BaseShape* animation : unwatched) {
        if (animation->observerCount() == 0)
            AnimatedShapes::stop(animation);
    }
    drawCaption(a.x, a.y, a.width, a.height);
    drawInfoLines(a.x, a.y);

    gs->setClipRect(clipLeft, clipTop, clipRight, clipBottom);
    gs->addDirtyRect(a.x, a.y, a.x + a.width - 1, a.y + a.height - 1);
    area->drawPopupOver();
}
