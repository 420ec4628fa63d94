#pragma once

#include "engine/gfx/GraphicsConfig.h"
#include "engine/gfx/MGL_Color.h"
#include "engine/kit/KitPixelFormat.h"
#include "engine/kit/KitRect.h"

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class KitSurface;
class KitWindow;
class NYM_BaseShape;
class NYM_Bitmap;
class NYM_Font;
class NYM_Screen;
class NYM_Widget;

// The engine's single point of contact with the display: the surfaces it draws into, the
// dirty rectangle and frame updates, colours, the configuration and the hub between the host
// window and the widget toolkit. MGL_GraphicsSystem implements it on the display kit; three
// of them exist for the whole run and one is current (selectGraphicsSystem).
//
// Coordinates are render-surface pixels; rectangles given as left, top, right, bottom are
// inclusive.
class GraphicsSystem {
public:
    static inline int objectCount = 0;
    static constexpr int kFrameIntervalMs = 20;
    static constexpr const char* kLogFileName = "gs.log";
    // Where systems made from now on write their trace; kLogFileName in the working
    // directory unless a program says otherwise.
    static void setLogPath(const std::string& path);
    static const std::string& logPath();

    // The tool-tip drawn over the frame.
    struct ToolTip {
        std::optional<std::string> text;
        NYM_Font* font = nullptr;
        int x = 0;
        int y = 0;
        MGL_Color background;
        MGL_Color textColor;
        int width = 0;
        int height = 0;
        int textOffsetX = 0;
        int textOffsetY = 0;
    };

    // The inclusive dirty rectangle of the render surface.
    struct DirtyRect {
        int top = 0;
        int bottom = 0;
        int left = 0;
        int right = 0;
        bool valid = false;
    };

    // Shapes and bitmaps live in a layer above this one; it installs how to measure and draw
    // them (the drag shape and putBitmap).
    struct ShapeHooks {
        int (*width)(const NYM_BaseShape* shape) = nullptr;
        int (*height)(const NYM_BaseShape* shape) = nullptr;
        void (*draw)(NYM_BaseShape* shape, int x, int y) = nullptr;
        KitSurface* (*bitmapSurface)(NYM_Bitmap* bitmap) = nullptr;
    };
    static void setShapeHooks(const ShapeHooks& hooks);
    static const ShapeHooks& shapeHooks();

    // Milliseconds of a monotonic clock; replaceable so frame pacing can be tested.
    using TickSource = std::function<int64_t()>;

    // The current system (system 0 until another is selected) and its number.
    static GraphicsSystem* current();
    static int currentNumber();
    static void makeCurrent(GraphicsSystem* system, int number);

    GraphicsSystem();
    GraphicsSystem(const GraphicsSystem&) = delete;
    GraphicsSystem& operator=(const GraphicsSystem&) = delete;

    // Slots, in order.
    virtual ~GraphicsSystem();
    virtual void* getSurface(KitSurface* dc) = 0;
    virtual const KitPixelFormat& getPixelFormat() = 0;
    virtual KitSurface* getCurrentDC() = 0;
    virtual KitSurface* getScratchDC() = 0;
    virtual KitSurface* getDisplayDC() = 0;
    virtual void useScratchDC() = 0;
    virtual void useRenderDC() = 0;
    virtual void beginDirectAccess() = 0;
    virtual void endDirectAccess() = 0;
    virtual void setWindowSize(int width, int height, KitWindow* window) = 0;
    virtual int getPixel(int x, int y) = 0;
    virtual void toFilePixels(uint16_t* pixels, int count) = 0;
    virtual void fromFilePixels(uint16_t* pixels, int count) = 0;
    virtual void reserveSaveBuffer(int width, int height) = 0;
    virtual void shutdown() = 0;
    virtual void release() = 0;
    virtual void setDragShape(NYM_BaseShape* shape) = 0;
    virtual void regAppInstance(void* instance, const std::string& className) = 0;
    virtual void initOnWindow(int width, int height, KitWindow* window) = 0;
    virtual void initOwnWindow(int width, int height) = 0;
    virtual void initOnWindowAt(int renderWidth, int renderHeight, int windowWidth,
                                int windowHeight, int x, int y, KitWindow* window) = 0;
    virtual void initOnWindowQuiet(int width, int height, KitWindow* window) = 0;
    virtual void clearRender() = 0;
    virtual void activatePalette(int flag) = 0;
    virtual void openWindowDC(KitWindow* window, int unused1 = 0, int unused2 = 0) = 0;
    virtual void resizeWindowDC(KitWindow* window) = 0;
    virtual void paint() = 0;
    virtual int hnd_WM_QUERYNEWPALETTE() = 0;
    virtual void closeWindowDC() = 0;
    virtual void flush() = 0;
    virtual void setColor(const NYM_Color& colour) = 0;
    virtual void setBackColor(const NYM_Color& colour) = 0;
    virtual void getClipRect(int& left, int& top, int& right, int& bottom) = 0;
    virtual void clipTo(int left, int top, int right, int bottom) = 0;
    virtual void setClipRect(int left, int top, int right, int bottom) = 0;
    virtual void fillRect(int left, int top, int right, int bottom) = 0;
    virtual void fillTriangle(int x1, int y1, int x2, int y2, int x3, int y3) = 0;
    virtual void fillDiamond(int left, int top, int right, int bottom) = 0;
    virtual void putBitmap(int x, int y, NYM_Bitmap* bitmap) = 0;
    virtual int textWidth(const std::string& text) = 0;
    virtual int textHeight(const std::string& text) = 0;
    virtual void drawText(int x, int y, const std::string& text) = 0;
    virtual void drawLine(int x1, int y1, int x2, int y2) = 0;
    // Until endBlendedLines, lines mix the colour at `opacityPercent` into what lies under
    // them, each pixel of the clip rectangle once; a system without blending draws them solid.
    virtual void beginBlendedLines(int /*opacityPercent*/) {}
    virtual void endBlendedLines() {}
    virtual int updateFrame() = 0;
    virtual void brightenRect(int /*left*/, int /*top*/, int /*right*/, int /*bottom*/,
                              int /*amount*/) {}
    virtual void brightenRectSkipping(int /*left*/, int /*top*/, int /*right*/, int /*bottom*/,
                                      int /*amount*/, int /*ignored*/) {}
    virtual void darkenRect(int /*left*/, int /*top*/, int /*right*/, int /*bottom*/,
                            int /*amount*/) {}
    virtual void beginLayer(int key, int originX, int originY, int viewLeft, int viewTop,
                            int viewWidth, int viewHeight) = 0;
    virtual void endLayer() = 0;
    virtual KitSurface* createLayerDC() = 0;
    virtual void resetLayer() = 0;
    virtual int isLayerUnchanged() = 0;
    virtual void reopenWindowDC() = 0;
    virtual void openWindowDCFor(KitWindow* window) = 0;
    virtual void initStandalone() = 0;
    // Whether a tile rectangle (x, y, width, height) must be drawn into the current layer.
    virtual int layerNeedsDraw(int /*x*/, int /*y*/, int /*width*/, int /*height*/) { return 1; }
    // The parts of the current layer's viewport that must be drawn in this pass.
    virtual std::vector<KitRect> layerPartsToDraw() { return {}; }
    // Makes `dc` (a memory surface the caller keeps) the target of all drawing until another
    // surface is made current; null draws nowhere.
    virtual void useSurfaceDC(KitSurface* dc) = 0;

    // Dirty rectangle and update request.
    void addDirtyRect(int left, int top, int right, int bottom);
    void invalidateAll();
    const DirtyRect& dirtyRect() const { return dirty_; }
    void clearDirty() { dirty_.valid = false; }
    void requestUpdate() { updateRequested_ = true; }
    bool isUpdateRequested() const { return updateRequested_; }
    void clearUpdateRequest() { updateRequested_ = false; }

    // Window helpers.
    void pumpMessages();
    bool isShiftDown() const { return shiftDown_ != 0; }
    bool isCtrlDown() const { return ctrlDown_ != 0; }
    bool isAltDown() const { return altDown_ != 0; }
    void regDrivers();

    // Widget toolkit state (routing and redraw processing build on it).
    // --- Input routing and redraw lists (widgets/GraphicsSystemInput.cpp) ---
    // Event codes passed on to screens and widgets: the window message numbers.
    static constexpr int kKeyDownMessage = 256;
    static constexpr int kKeyUpMessage = 257;
    static constexpr int kCharMessage = 258;
    static constexpr int kShiftKey = 16;
    static constexpr int kCtrlKey = 17;
    static constexpr int kAltKey = 18;
    // Input entries of the host window's handlers.
    void keyChar(int character, int flags);
    void keyDown(int key, int flags);
    void keyUp(int key, int flags);
    void leftButtonDown(int x, int y);
    void leftButtonUp(int x, int y);
    void rightButtonDown(int x, int y);
    void rightButtonUp(int x, int y);
    void mouseMove(int x, int y);
    // The host window lost the focus: a release may never come.
    void resetLeftButton() { leftButtonDown_ = 0; }
    bool isLeftButtonDown() const { return leftButtonDown_ != 0; }
    bool isRightButtonDown() const { return rightButtonDown_ != 0; }
    // Lays out the update list, draws the redraw list; whether either had entries.
    int processRedraws();
    void queueRedraw(NYM_Widget* widget);
    void queueUpdate(NYM_Widget* widget);
    // Drops the widget from both lists and from the popup, root, focus and pointer roles.
    void removeWidget(NYM_Widget* widget);
    bool isQueuedForRedraw(const NYM_Widget* widget) const;
    bool isQueuedForUpdate(const NYM_Widget* widget) const;
    // removeWidget on every graphics system alive (a widget being destroyed).
    static void forgetWidget(NYM_Widget* widget);
    // The system that draws the tree whose top is `top` (it is that system's root or popup),
    // else the current one: the system a widget of the tree is queued on.
    static GraphicsSystem* drawing(const NYM_Widget* top);
    // Forgets a screen being destroyed on every graphics system alive.
    static void forgetScreen(NYM_Screen* screen);
    // Shows `widget` over the root at (x, y); none hides the popup.
    void setPopup(NYM_Widget* widget, int x, int y);
    NYM_Widget* getPopup() const { return popupWidget_; }
    // Tells the old focus widget focusOut and the new one focusIn.
    void setFocus(NYM_Widget* widget);
    NYM_Widget* getFocus() const { return focusWidget_; }
    void setRootWidget(NYM_Widget* widget);
    NYM_Widget* getRootWidget() const { return rootWidget_; }
    // Shows a screen: no focus, its root widget becomes the root, queued for redraw.
    void setScreen(NYM_Screen* screen);
    NYM_Screen* getScreen() const { return currentScreen_; }
    // The primitive the pointer is inside (told checkLeave on every move).
    void setPointerWidget(NYM_Widget* widget) { pointerWidget_ = widget; }
    NYM_Widget* getPointerWidget() const { return pointerWidget_; }
    // --- end of input routing ---
    void setFont(NYM_Font* font);
    NYM_Font* getFont() const { return currentFont_; }
    // Copies the record; without text the whole frame is redrawn to remove the old one.
    void setToolTip(const ToolTip& toolTip);
    const ToolTip& toolTip() const { return toolTip_; }
    // Mouse position as the input entries record it.
    void setMousePosition(int x, int y) {
        mouseX_ = x;
        mouseY_ = y;
    }
    NYM_BaseShape* dragShape() const { return dragShape_; }

    // Sizes and state.
    int windowWidth() const { return windowWidth_; }
    int windowHeight() const { return windowHeight_; }
    int renderWidth() const { return renderWidth_; }
    int renderHeight() const { return renderHeight_; }
    int mouseX() const { return mouseX_; }
    int mouseY() const { return mouseY_; }
    KitWindow* window() const { return window_; }
    GraphicsConfig& config() { return config_; }
    const GraphicsConfig& config() const { return config_; }
    std::ostream& log() { return log_; }

    // The seven colours (none before initialisation).
    MGL_Color* white() const { return white_.get(); }
    MGL_Color* black() const { return black_.get(); }
    MGL_Color* blue() const { return blue_.get(); }
    MGL_Color* red() const { return red_.get(); }
    MGL_Color* green() const { return green_.get(); }
    MGL_Color* yellow() const { return yellow_.get(); }
    MGL_Color* grey() const { return grey_.get(); }

    void setTickSource(TickSource source) { tickSource_ = std::move(source); }
    int64_t tickCount() const;

protected:
    // Takes the colours named "white", "black", "green", "red", "blue", "yellow", "grey".
    void createStandardColors();
    void deleteStandardColors();

    int ctrlDown_ = 0;
    int altDown_ = 0;
    int shiftDown_ = 0;
    std::ofstream log_;
    int windowWidth_ = 0;
    int windowHeight_ = 0;
    int renderWidth_ = 0;
    int renderHeight_ = 0;
    int mouseX_ = 0;
    int mouseY_ = 0;
    int leftButtonDown_ = 0;
    int rightButtonDown_ = 0;
    int leftPressX_ = 0;
    int leftPressY_ = 0;
    int rightPressX_ = 0;
    int rightPressY_ = 0;
    int renderLinear_ = 0;
    uint32_t renderHardwareFlags_ = 0;
    std::string windowClassName_;
    void* appInstance_ = nullptr;
    int clientLeft_ = 0;
    int clientTop_ = 0;
    int clientRight_ = 0;
    int clientBottom_ = 0;
    KitWindow* window_ = nullptr;
    GraphicsConfig config_;
    NYM_Widget* popupWidget_ = nullptr;
    NYM_Widget* rootWidget_ = nullptr;
    NYM_Widget* focusWidget_ = nullptr;
    std::vector<NYM_Widget*> redrawList_;
    std::vector<NYM_Widget*> updateList_;
    NYM_Screen* currentScreen_ = nullptr;
    NYM_Font* currentFont_ = nullptr;
    bool updateRequested_ = false;
    DirtyRect dirty_;
    NYM_BaseShape* dragShape_ = nullptr;
    ToolTip toolTip_;
    std::unique_ptr<MGL_Color> white_;
    std::unique_ptr<MGL_Color> black_;
    std::unique_ptr<MGL_Color> blue_;
    std::unique_ptr<MGL_Color> red_;
    std::unique_ptr<MGL_Color> green_;
    std::unique_ptr<MGL_Color> yellow_;
    std::unique_ptr<MGL_Color> grey_;
    TickSource tickSource_;

    // Input routing state (widgets/GraphicsSystemInput.cpp): the pointer's primitive, and this
    // system's entry in the list of live systems that destroyed widgets are removed from.
    NYM_Widget* pointerWidget_ = nullptr;
    struct LiveEntry {
        explicit LiveEntry(GraphicsSystem* system);
        ~LiveEntry();
        LiveEntry(const LiveEntry&) = delete;
        LiveEntry& operator=(const LiveEntry&) = delete;
        GraphicsSystem* system;
    };
    LiveEntry liveEntry_{this};
    // Every graphics system alive, in the order they were made.
    static std::vector<GraphicsSystem*>& liveSystems();
};
