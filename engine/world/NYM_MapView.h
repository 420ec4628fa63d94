#pragma once

// How a drawing area hosts a map view (the view knows nothing of widgets):
//  - implement NYM_MapViewHost (area position and size, whether it is showing, the redraw
//    list, the right button state, popups) and call view.setDrawingArea(&host);
//  - call view.areaResized() whenever the area's position, width or height changes;
//  - call view.draw() when the area is redrawn; it draws through the current graphics
//    system, clipped to the area;
//  - forward mouse events with points relative to the area's top-left corner:
//    onLeftPress / onLeftRelease (events 41, 42), onRightPress / onRightRelease (43, 44)
//    and onPointerMove (45);
//  - call view.setDrawingArea(nullptr) before the area goes away.

#include "engine/base/NYM_Callback.h"
#include "engine/base/NYM_Observer.h"
#include "engine/base/NYM_Rect.h"
#include "engine/base/NYM_String.h"
#include "engine/base/NYM_TimeReq.h"
#include "engine/world/NYM_MapViewHost.h"
#include "engine/world/NYM_ViewArea.h"

class MGL_Color;
class NYM_BaseShape;
class NYM_BaseSprite;
class NYM_Color;
class NYM_Font;
class NYM_TiledMap;

// Shows one map in a drawing area: scroll position and zoom, the visible cell and tile
// ranges, right-button drag scrolling, pointer positions in map pixels for the application,
// and one coalesced redraw request whenever the map or an animation drawn on it changes.
class NYM_MapView : public NYM_Observer, public NYM_Callback {
public:
    using DrawHook = void (*)();
    using PositionCallback = void (*)(int mapX, int mapY);
    static constexpr int fullZoom = 100;
    static constexpr int infoLineCount = 3;
    static constexpr int infoLineSpacing = 15;

    enum CaptionCorner { topRight = 0, topLeft = 1, bottomRight = 2, bottomLeft = 3 };

    NYM_MapView();
    ~NYM_MapView() override;

    void update(NYM_Subject* subject) override;
    void subjectDestroyed(NYM_Subject* subject) override;
    virtual void scrollBy(int dx, int dy);
    void fire(std::int32_t param) override;

    void setMap(NYM_TiledMap* newMap);
    void setDrawingArea(NYM_MapViewHost* host);
    // The area moved or changed size: new limits and ranges, and the followed sprite kept
    // centred when it is followed.
    void areaResized();
    void setZoom(int zx, int zy);
    void setDragScroll(int flag);
    void setPointerCallback(PositionCallback fn);
    void setLeftPressCallback(PositionCallback fn);
    void setLeftReleaseCallback(PositionCallback fn);
    void setRightPressCallback(PositionCallback fn);
    void setPreDrawHook(DrawHook hook) { preDrawHook = hook; }

    void draw();
    void requestRedraw();
    void watchShape(NYM_BaseShape* shape);
    void follow(NYM_BaseSprite* sprite, int x, int y);
    void centreOnFollowed();
    void mapToScreen(int x, int y, int& sx, int& sy) const;
    void screenToTile(int x, int y, int& col, int& row);
    void screenToCell(int x, int y, int& col, int& row);

    // Mouse input from the drawing area, (x, y) relative to the area's top-left corner.
    void onLeftPress(int x, int y);
    void onLeftRelease(int x, int y);
    void onRightPress(int x, int y);
    void onRightRelease(int x, int y);
    void onPointerMove(int x, int y);
    // The map pixel under an area-relative point.
    void areaToMap(int x, int y, int& mapX, int& mapY) const;

    void setCaption(const char* text) { caption = text; }
    void setCaptionVisible(int flag) { captionVisible = flag; }
    void setCaptionCorner(int corner) { captionCorner = corner; }
    void setCaptionOffset(int x, int y);
    void setCaptionFont(NYM_Font* font) { captionFont = font; }
    void setCaptionColour(const NYM_Color* colour) { captionColour = colour; }
    void setInfoLine(int i, const char* text);
    void setInfoVisible(int flag) { infoVisible = flag; }
    void setInfoPosition(int x, int y);
    void setInfoFont(NYM_Font* font) { infoFont = font; }
    void setInfoColour(const NYM_Color* colour) { infoColour = colour; }

    NYM_TiledMap* getMap() const { return map; }
    NYM_MapViewHost* getDrawingArea() const { return area; }
    bool hasDrawingArea() const { return area != nullptr; }
    NYM_ViewArea getArea() const;
    int getZoomX() const { return zoomX; }
    int getZoomY() const { return zoomY; }
    int getScrollX() const { return scrollX; }
    int getScrollY() const { return scrollY; }
    int getMaxScrollX() const { return maxScrollX; }
    int getMaxScrollY() const { return maxScrollY; }
    int getDragScroll() const { return dragScroll; }
    NYM_Rect& getCellRange() { return cellRange; }
    NYM_Rect& getTileRange() { return tileRange; }
    const NYM_TimeReq& getRedrawRequest() const { return redrawRequest; }
    int isFollowing() const { return following; }
    NYM_BaseSprite* getFollowed() const { return followed; }

    // The one drag point of the program (screen pixels), -1 when no drag is in progress.
    static int dragX;
    static int dragY;
    static int objectCount;

private:
    // What a right press does: the handler installed last wins.
    enum class RightPressAction { none, startDrag, callback };

    void computeScrollLimits();
    void refreshVisibleRange();
    void scrollToFollowed();
    void reportPosition(PositionCallback fn, int x, int y) const;
    void endDrag();
    void drawCaption(int areaX, int areaY, int areaWidth, int areaHeight);
    void drawInfoLines(int areaX, int areaY);
    const NYM_Color* effectiveCaptionColour() const;

    NYM_TiledMap* map = nullptr;
    int zoomX = fullZoom;
    int zoomY = fullZoom;
    NYM_MapViewHost* area = nullptr;
    int scrollX = 0;
    int scrollY = 0;
    int maxScrollX = 0;
    int maxScrollY = 0;
    NYM_Rect cellRange;
    NYM_Rect tileRange;
    int dragScroll = 0;
    NYM_TimeReq redrawRequest;
    DrawHook preDrawHook = nullptr;
    PositionCallback pointerCallback = nullptr;
    PositionCallback leftPressCallback = nullptr;
    PositionCallback leftReleaseCallback = nullptr;
    PositionCallback rightPressCallback = nullptr;
    int following = 0;
    NYM_BaseSprite* followed = nullptr;
    int followX = 0;
    int followY = 0;
    int captionVisible = 0;
    int captionCorner = topRight;
    NYM_String caption;
    int captionX = 0;
    int captionY = 0;
    int infoVisible = 0;
    NYM_String infoLines[infoLineCount];
    int infoX = 0;
    int infoY = 0;
    NYM_Font* captionFont = nullptr;
    // Null means the current graphics system's white.
    const NYM_Color* captionColour = nullptr;
    NYM_Font* infoFont = nullptr;
    const NYM_Color* infoColour = nullptr;
    RightPressAction rightPressAction = RightPressAction::none;
};
