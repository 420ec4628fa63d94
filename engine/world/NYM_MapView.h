#pragma once

// How the view meets its drawing area (NYM_DrawingArea):
//  - setDrawingArea(area) makes the view the area's client (resizes and the area's end
//    reach the view) and installs the pointer handlers for events 41 to 45 that the view's
//    settings call for; the handlers find the view again through area->client();
//  - whoever builds the screen installs on the area a draw callback (event 48) that calls
//    view.draw(): requestRedraw() only puts the area on the redraw list, and the next frame
//    draws it;
//  - draw() paints through the current graphics system, clipped to the area, and only
//    while the area belongs to the current root widget.

#include "engine/base/NYM_Callback.h"
#include "engine/base/NYM_Observer.h"
#include "engine/base/NYM_Rect.h"
#include "engine/base/NYM_String.h"
#include "engine/base/NYM_TimeReq.h"
#include "engine/widgets/NYM_DrawingAreaClient.h"
#include "engine/world/NYM_ViewArea.h"
#include "engine/world/ZoomedPicture.h"

#include <memory>

class KitSurface;
class MGL_Color;
class NYM_BaseShape;
class NYM_BaseSprite;
class NYM_Color;
class NYM_Font;
class NYM_TiledMap;
class NYM_Widget;

// Shows one map in a drawing area: scroll position and zoom, the visible cell and tile
// ranges, right-button drag scrolling, pointer positions in map pixels for the application,
// and one coalesced redraw request whenever the map or an animation drawn on it changes.
class NYM_MapView : public NYM_Observer, public NYM_Callback, public NYM_DrawingAreaClient {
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
    void setDrawingArea(NYM_DrawingArea* newArea);
    // The area changed size: new limits and ranges, and a followed sprite kept centred.
    void drawingAreaResized(NYM_DrawingArea* resized) override;
    void drawingAreaDestroyed(NYM_DrawingArea* destroyed) override;
    void setZoom(int zx, int zy);
    // Zooms to `zoom` percent keeping the map pixel under render-surface point (x, y) there,
    // as far as the scroll limits allow.
    void zoomAbout(int zoom, int x, int y);
    // Scrolls so that a map pixel lies in the middle of the area, as far as the limits allow.
    void centreOn(int mapX, int mapY);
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

    // Pointer input as the area's handlers deliver it, (x, y) in render-surface pixels.
    void leftPress(int x, int y);
    void leftRelease(int x, int y);
    void rightPress(int x, int y);
    void rightRelease(int x, int y);
    void pointerMove(int x, int y);
    // The map pixel under a render-surface point.
    void pointToMap(int x, int y, int& mapX, int& mapY) const;
    // The render-surface point where a map pixel shows at the view's zoom (its top-left
    // corner when zoomed in).
    void mapToPoint(int mapX, int mapY, int& x, int& y) const;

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
    NYM_DrawingArea* getDrawingArea() const { return area; }
    bool hasDrawingArea() const { return area != nullptr; }
    NYM_ViewArea getArea() const;
    int getZoomX() const { return zoomX; }
    int getZoomY() const { return zoomY; }
    bool isFullZoom() const { return zoomX == fullZoom && zoomY == fullZoom; }
    // Whether the map may keep this view's ground in the graphics system's layer between
    // frames; a view drawing into a surface of its own (a picture of the map) must not.
    void setGroundKept(bool kept) { groundKept = kept; }
    bool keepsGround() const { return groundKept; }
    // How many map pixels the area shows across and down at the view's zoom.
    int visibleWidth() const;
    int visibleHeight() const;
    // The map pixels the view draws now: the ones it shows, or while a zoomed frame is drawn
    // piece by piece (bands, kept chunks), the piece's.
    struct DrawnRegion {
        int x = 0, y = 0, width = 0, height = 0;
    };
    DrawnRegion drawnRegion() const;
    // The next frame at 50 % or 25 % draws every chunk of its kept picture again, as the
    // first one after a zoom does.
    void forgetZoomedPicture() { zoomedPicture.forget(); }
    // How many chunks of the kept zoomed picture the last frame drew (0 at other zooms).
    int zoomedChunksDrawn() const { return zoomedPicture.chunksDrawn(); }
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
    // The view behind a drawing area's callback, or null.
    static NYM_MapView* viewOf(NYM_Widget* widget);
    void installHandlers();
    bool isShowing() const;
    void computeScrollLimits();
    void refreshVisibleRange();
    void scrollToFollowed();
    void reportPosition(PositionCallback fn, int x, int y) const;
    void endDrag();
    void drawCaption(int areaX, int areaY, int areaWidth, int areaHeight);
    void drawInfoLines(int areaX, int areaY);
    void renderZoomed(const NYM_ViewArea& a);
    bool renderKept(const NYM_ViewArea& a);
    void renderBand(KitSurface& surface, int firstRow, int rows);
    // Draws map pixels `region` 1:1 into `surface` from its top-left corner; true when an
    // animation was drawn.
    bool renderPiece(KitSurface& surface, const DrawnRegion& region);
    KitSurface* zoomSurfaceOf(int width, int height);
    const NYM_Color* effectiveCaptionColour() const;

    NYM_TiledMap* map = nullptr;
    int zoomX = fullZoom;
    int zoomY = fullZoom;
    bool groundKept = true;
    NYM_DrawingArea* area = nullptr;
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
    // A right-press callback set after drag scrolling was turned on takes event 43.
    bool rightPressOverridesDrag = false;
    // Away from full zoom the map is drawn 1:1 into this surface of the visible map pixels
    // and shown scaled in the area.
    std::unique_ptr<KitSurface> zoomSurface;
    // While a piece of a zoomed frame is drawn: its map pixels, and whether it showed an
    // animation.
    bool drawingPiece = false;
    DrawnRegion piece;
    bool pieceAnimated = false;
    // At 50 % and 25 %, the shrunk picture kept between frames.
    ZoomedPicture zoomedPicture;
    // What a drag's moves left over of a map pixel, in screen pixels times 100, so that the
    // map follows the pointer at any zoom.
    static int dragRestX;
    static int dragRestY;
};
