/*
 * Declares the display-kit graphics system: the GraphicsSystem overrides plus private helpers for
 * pixel-format conversion, colour effects, layers, overlays and copying to the display. The class
 * holds several surfaces. The windowed, render, scratch and layer surfaces are held by unique_ptr,
 * while the current and display surfaces are plain pointers; the overrides report or switch among
 * these. Layer queries pass straight through to the LayerCache member. lastFrameTime_ and
 * framesShown_ hold the timing state behind the throttled copy to the windowed surface described
 * in the class comment.
 */
#pragma once

#include "engine/gfx/GraphicsSystem.h"
#include "engine/gfx/LayerCache.h"
#include "engine/kit/KitLineBlend.h"
#include "engine/kit/KitPoint.h"
#include "engine/kit/KitRect.h"

#include <memory>
#include <optional>
#include <vector>

// Only declared here, so any code that deletes a KitImageWindow (ownWindow_) or a KitBitmap
// (palettePicture_) must see their full definitions.
class KitImageWindow;
struct KitBitmap;

// The graphics system on the display kit. Frames are composed in the render surface; only the
// dirty rectangle is copied to the windowed surface, at most every 20 ms unless an update was
// requested.
class MGL_GraphicsSystem : public GraphicsSystem {
public:
    // How many systems instance() hands out; valid numbers run from 0 to kSystemCount - 1.
    static constexpr int kSystemCount = 3;

    // The three program-wide systems, made together (0, 1, 2) on first use.
    static MGL_GraphicsSystem& instance(int number);

    // The fixed 5:6:5 pixel format of packed shape records.
    static const KitPixelFormat& filePixelFormat();

    MGL_GraphicsSystem();
    // Declared out of line: destroying the unique_ptr members needs the complete types of
    // KitImageWindow and KitBitmap, which this header only forward-declares.
    ~MGL_GraphicsSystem() override;

    void* getSurface(KitSurface* dc) override;
    const KitPixelFormat& getPixelFormat() override { return pixelFormat_; }
    KitSurface* getCurrentDC() override { return currentDC_; }
    // Lends the owned scratch surface without giving up ownership; it is null while scratchDC_ is
    // unset.
    KitSurface* getScratchDC() override { return scratchDC_.get(); }
    KitSurface* getDisplayDC() override { return displayDC_; }
    void useScratchDC() override;
    void useRenderDC() override;
    void beginDirectAccess() override;
    void endDirectAccess() override;
    void setWindowSize(int width, int height, KitWindow* window) override;
    int getPixel(int x, int y) override;
    void toFilePixels(uint16_t* pixels, int count) override;
    void fromFilePixels(uint16_t* pixels, int count) override;
    void reserveSaveBuffer(int width, int height) override;
    void shutdown() override;
    void release() override;
    void setDragShape(NYM_BaseShape* shape) override;
    void regAppInstance(void* instance, const std::string& className) override;
    void initOnWindow(int width, int height, KitWindow* window) override;
    void initOwnWindow(int width, int height) override;
    void initOnWindowAt(int renderWidth, int renderHeight, int windowWidth, int windowHeight, int x,
                        int y, KitWindow* window) override;
    void initOnWindowQuiet(int width, int height, KitWindow* window) override;
    void clearRender() override;
    void activatePalette(int flag) override;
    void openWindowDC(KitWindow* window, int unused1 = 0, int unused2 = 0) override;
    void resizeWindowDC(KitWindow* window) override;
    void paint() override;
    int hnd_WM_QUERYNEWPALETTE() override;
    void closeWindowDC() override;
    void flush() override;
    void setColor(const NYM_Color& colour) override;
    void setBackColor(const NYM_Color& colour) override;
    void getClipRect(int& left, int& top, int& right, int& bottom) override;
    void clipTo(int left, int top, int right, int bottom) override;
    void setClipRect(int left, int top, int right, int bottom) override;
    void fillRect(int left, int top, int right, int bottom) override;
    void fillTriangle(int x1, int y1, int x2, int y2, int x3, int y3) override;
    void fillDiamond(int left, int top, int right, int bottom) override;
    void putBitmap(int x, int y, NYM_Bitmap* bitmap) override;
    int textWidth(const std::string& text) override;
    int textHeight(const std::string& text) override;
    void drawText(int x, int y, const std::string& text) override;
    void drawLine(int x1, int y1, int x2, int y2) override;
    void beginBlendedLines(int opacityPercent) override;
    void endBlendedLines() override;
    int updateFrame() override;
    void brightenRect(int left, int top, int right, int bottom, int amount) override;
    void brightenRectSkipping(int left, int top, int right, int bottom, int amount,
                              int ignored) override;
    void darkenRect(int left, int top, int right, int bottom, int amount) override;
    void beginLayer(int key, int originX, int originY, int viewLeft, int viewTop, int viewWidth,
                    int viewHeight) override;
    void endLayer() override;
    KitSurface* createLayerDC() override;
    void resetLayer() override;
    // Turns LayerCache's bool into the 1/0 int that the base interface returns.
    int isLayerUnchanged() override { return layer_.isUnchanged() ? 1 : 0; }
    void reopenWindowDC() override;
    void openWindowDCFor(KitWindow* window) override;
    void initStandalone() override;
    int layerNeedsDraw(int x, int y, int width, int height) override;
    std::vector<KitRect> layerPartsToDraw() override { return layer_.partsToDraw(); }
    // Exposes the private useDC through the base interface, so external callers switch surfaces
    // the same way the class does internally.
    void useSurfaceDC(KitSurface* dc) override { useDC(dc); }

    // Copies a whole surface (a bitmap's) to (x, y) of the render surface.
    void putSurface(int x, int y, const KitSurface& surface);

    // The four corners fillDiamond fills between: the midpoints of the rectangle's sides.
    static std::vector<KitPoint> diamondPoints(int left, int top, int right, int bottom);

    // Multiplies 8-bit components by factor/128; when one exceeds 255 all three are scaled
    // down alike, which keeps the hue.
    static void scaleColor(int factor, int& red, int& green, int& blue);

    // Accessors.
    int windowedWidth() const { return windowedWidth_; }
    int windowedHeight() const { return windowedHeight_; }
    KitSurface* getRenderDC() const { return renderDC_.get(); }
    KitSurface* getWindowedDC() const { return windowedDC_.get(); }
    KitSurface* getLayerDC() const { return layerDC_.get(); }
    const std::string* namedColors() const;
    const std::string* stringTable() const;
    const MGL_Color& currentColor() const { return currentColor_; }
    const MGL_Color& backColor() const { return backColor_; }
    size_t saveBufferSize() const { return saveBuffer_.size(); }
    bool isKitInitialised() const { return kitInitialised_; }

private:
    // Which overlay drawOverlay put on the frame; the result is handed to restoreOverlay so that
    // it undoes that same one.
    enum class Overlay { None, DragShape, ToolTip };

    void startKit(bool announce);
    void openOwnWindow();
    void createSurfaces(int width, int height);
    void logPixelFormat(const KitPixelFormat& format);
    void seedLayerFromRender();
    const KitPixelFormat* displayPixelFormat() const;
    static void convertPixels(uint16_t* pixels, int count, const KitPixelFormat& from,
                              const KitPixelFormat& to);
    void applyColorEffect(int left, int top, int right, int bottom, int factor,
                          bool skipRowsLikeTopLeft);
    Overlay drawOverlay();
    void restoreOverlay(Overlay overlay);
    void copyDirtyToDisplay(KitSurface& display);
    void makeWindowedDC(KitWindow* window);
    void useDC(KitSurface* dc);

    // Starts as 5:6:5; convertPixels takes explicit source and target formats, so pixels can be
    // moved between formats that differ.
    KitPixelFormat pixelFormat_ = KitPixelFormat::rgb565();
    std::unique_ptr<KitBitmap> palettePicture_;
    int windowedWidth_ = 0;
    int windowedHeight_ = 0;
    // Raw bytes whose size saveBufferSize reports.
    std::vector<uint8_t> saveBuffer_;
    // Borrowed, not owned: it may point at a surface a caller passed to useSurfaceDC, so that
    // surface must outlive its use here.
    KitSurface* currentDC_ = nullptr;
    std::unique_ptr<KitSurface> windowedDC_;
    // Also a plain pointer, and so not freed along with the unique_ptr surfaces.
    KitSurface* displayDC_ = nullptr;
    std::unique_ptr<KitSurface> renderDC_;
    std::unique_ptr<KitSurface> scratchDC_;
    std::unique_ptr<KitSurface> layerDC_;
    std::unique_ptr<KitImageWindow> ownWindow_;
    std::unique_ptr<KitLineBlend> lineBlend_; // while lines are drawn see-through
    MGL_Color currentColor_;
    MGL_Color backColor_;
    bool kitInitialised_ = false;
    // Kept apart from kitInitialised_, so "never started" and "started then shut down" can be told
    // apart.
    bool kitShutDown_ = false;
    // Answers isLayerUnchanged and layerPartsToDraw directly.
    LayerCache layer_;
    int64_t lastFrameTime_ = 0; // tick of the last frame shown
    // Starts false, so until a frame is shown lastFrameTime_ is only its initial 0.
    bool framesShown_ = false;
};

// Makes graphics system 1 or 2 current for kind 1 or 2, system 0 for any other kind.
void selectGraphicsSystem(int kind);
