/*
 * Runs the kit-based graphics system: the init functions start DisplayKit, place the window and
 * create the windowed, render and scratch surfaces. Drawing calls go to currentDC_ and record
 * dirty rectangles. updateFrame throttles frames: it draws a drag shape or tool-tip over the
 * render surface, copies the dirty area to the display surface and then restores the covered
 * pixels. beginLayer and endLayer route drawing through a cached layer surface guided by
 * LayerCache. Pixels are converted between the display format and the fixed RGB565 file format.
 */
#include "engine/gfx/MGL_GraphicsSystem.h"

#include "engine/gfx/NYM_Font.h"
#include "engine/kit/DisplayKit.h"
#include "engine/kit/KitBitmap.h"
#include "engine/kit/KitFont.h"
#include "engine/kit/KitImageWindow.h"
#include "engine/kit/KitSurface.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

constexpr int kOwnWindowWidth = 640;
constexpr int kOwnWindowHeight = 480;
constexpr uint32_t kHardwareFlagMask = 0xFFF0;
constexpr int kColorUnit = 128; // brighten/darken factors are in 1/128ths
// Shifting by 7 divides by 128, so a factor of 128 leaves a component unchanged.
constexpr int kColorShift = 7;
constexpr int kComponentMax = 255;
constexpr const char* kStandalonePath = "..\\..\\..\\";
constexpr const char* kStandaloneDrivers[] = {"PACK8.DRV",  "PACK15.DRV", "PACK16.DRV",
                                              "PACK24.DRV", "PACK32.DRV", "DDRAW16.DRV"};

template <typename... Args> std::string formatted(const char* format, Args... args) {
    // The first call only measures; the second writes into length characters plus the terminator
    // slot std::string keeps. An error or an empty result gives an empty string.
    const int length = std::snprintf(nullptr, 0, format, args...);
    if (length <= 0) {
        return {};
    }
    std::string text(static_cast<size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, format, args...);
    return text;
}

void printLine(const std::string& text) {
    // Flushing makes each line appear at once, even when stdout is buffered.
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

} // namespace

MGL_GraphicsSystem& MGL_GraphicsSystem::instance(int number) {
    // The systems are created once, on the first call; the first one also becomes current as
    // number 0 if no system is current yet.
    static const std::array<MGL_GraphicsSystem*, kSystemCount> systems = [] {
        std::array<MGL_GraphicsSystem*, kSystemCount> made{};
        for (auto& system : made) {
            system = new MGL_GraphicsSystem(); // lives until process exit
        }
        if (GraphicsSystem::current() == nullptr) {
            GraphicsSystem::makeCurrent(made[0], 0);
        }
        return made;
    }();
    // Any number other than 1 or 2 falls back to system 0.
    const int index = (number == 1 || number == 2) ? number : 0;
    return *systems[static_cast<size_t>(index)];
}

const KitPixelFormat& MGL_GraphicsSystem::filePixelFormat() {
    static const KitPixelFormat format = KitPixelFormat::rgb565();
    return format;
}

void selectGraphicsSystem(int kind) {
    const int number = (kind == 1 || kind == 2) ? kind : 0;
    MGL_GraphicsSystem& system = MGL_GraphicsSystem::instance(number);
    // DisplayKit is pointed at the selected system's current surface, which is null before that
    // system has created its surfaces.
    GraphicsSystem::makeCurrent(&system, number);
    DisplayKit::makeCurrent(system.getCurrentDC());
}

MGL_GraphicsSystem::MGL_GraphicsSystem() = default;

MGL_GraphicsSystem::~MGL_GraphicsSystem() = default;

// Example: factor 192 on (200, 100, 50) gives (300, 150, 75); the largest, 300, exceeds 255, so
// the result is (255, 127, 63).
void MGL_GraphicsSystem::scaleColor(int factor, int& red, int& green, int& blue) {
    red = (red * factor) >> kColorShift;
    green = (green * factor) >> kColorShift;
    blue = (blue * factor) >> kColorShift;
    const int largest = std::max({red, green, blue});
    if (largest > kComponentMax) {
        // Scale all three alike so the hue stays.
        red = red * kComponentMax / largest;
        green = green * kComponentMax / largest;
        blue = blue * kComponentMax / largest;
    }
}

// ----- surfaces -----

void* MGL_GraphicsSystem::getSurface(KitSurface* dc) {
    return dc != nullptr ? dc->surfaceAddress() : nullptr;
}

void MGL_GraphicsSystem::useDC(KitSurface* dc) {
    lineBlend_.reset(); // it remembers which pixels of the old surface it mixed
    // Every surface switch goes through here, which keeps DisplayKit's current surface equal to
    // currentDC_.
    currentDC_ = dc;
    DisplayKit::makeCurrent(dc);
}

void MGL_GraphicsSystem::useScratchDC() {
    useDC(scratchDC_.get());
}

void MGL_GraphicsSystem::useRenderDC() {
    useDC(renderDC_.get());
}

void MGL_GraphicsSystem::beginDirectAccess() {
    // Direct access is bracketed on the surface current at the time; with none it does nothing.
    if (currentDC_ != nullptr) {
        currentDC_->beginDirectAccess();
    }
}

void MGL_GraphicsSystem::endDirectAccess() {
    if (currentDC_ != nullptr) {
        currentDC_->endDirectAccess();
    }
}

// Only records the size and moves the window; the surfaces are not recreated.
void MGL_GraphicsSystem::setWindowSize(int width, int height, KitWindow* window) {
    windowWidth_ = width;
    windowHeight_ = height;
    window_ = window;
    if (window != nullptr) {
        window->setGeometry(0, 0, width, height, true);
    }
}

int MGL_GraphicsSystem::getPixel(int x, int y) {
    // -1 means there is no current surface.
    return currentDC_ != nullptr ? currentDC_->getPixel(x, y) : -1;
}

// ----- pixel formats -----

const KitPixelFormat* MGL_GraphicsSystem::displayPixelFormat() const {
    // The windowed surface's format is preferred; the render surface's is used only when no
    // windowed surface exists.
    if (windowedDC_) {
        return &windowedDC_->pixelFormat();
    }
    if (renderDC_) {
        return &renderDC_->pixelFormat();
    }
    return nullptr;
}

void MGL_GraphicsSystem::convertPixels(uint16_t* pixels, int count, const KitPixelFormat& from,
                                       const KitPixelFormat& to) {
    // Converts in place, one 16-bit pixel at a time, through 8-bit components.
    for (int i = 0; i < count; ++i) {
        int red = 0;
        int green = 0;
        int blue = 0;
        from.unpack(pixels[i], red, green, blue);
        pixels[i] = static_cast<uint16_t>(to.pack(red, green, blue));
    }
}

void MGL_GraphicsSystem::toFilePixels(uint16_t* pixels, int count) {
    const KitPixelFormat* display = displayPixelFormat();
    // Nothing is converted when the formats already match or there is no surface to take a format
    // from.
    if (display == nullptr || pixels == nullptr || *display == filePixelFormat()) {
        return;
    }
    convertPixels(pixels, count, *display, filePixelFormat());
}

void MGL_GraphicsSystem::fromFilePixels(uint16_t* pixels, int count) {
    const KitPixelFormat* display = displayPixelFormat();
    if (display == nullptr || pixels == nullptr || *display == filePixelFormat()) {
        return;
    }
    convertPixels(pixels, count, filePixelFormat(), *display);
}

// ----- save buffer, drag shape, tool-tip -----

void MGL_GraphicsSystem::reserveSaveBuffer(int width, int height) {
    // An area centred on the mouse spans up to width + 1 by height + 1 pixels.
    const size_t needed = KitSurface::saveSize(width + 1, height + 1);
    // The buffer only ever grows, so it also fits every smaller area saved later.
    if (needed > saveBuffer_.size()) {
        saveBuffer_.resize(needed);
    }
}

void MGL_GraphicsSystem::setDragShape(NYM_BaseShape* shape) {
    dragShape_ = shape;
    const ShapeHooks& shapes = shapeHooks();
    // Reserving here lets drawOverlay save the area under the shape without growing the buffer; a
    // null shape only clears the drag state.
    if (shape != nullptr && shapes.width != nullptr && shapes.height != nullptr) {
        reserveSaveBuffer(shapes.width(shape), shapes.height(shape));
    }
}

// ----- lifecycle -----

void MGL_GraphicsSystem::shutdown() {
    // The kit is shut down at most once per start, while release runs on every call.
    if (kitInitialised_ && !kitShutDown_) {
        DisplayKit::shutdown();
        kitShutDown_ = true;
    }
    release();
}

void MGL_GraphicsSystem::release() {
    deleteStandardColors();
    // currentDC_ is cleared only when it points at one of the surfaces released below, so it never
    // dangles afterwards.
    if (currentDC_ == windowedDC_.get() || currentDC_ == renderDC_.get() ||
        currentDC_ == scratchDC_.get()) {
        currentDC_ = nullptr;
    }
    displayDC_ = nullptr;
    windowedDC_.reset();
    renderDC_.reset();
    scratchDC_.reset();
}

void MGL_GraphicsSystem::regAppInstance(void* instance, const std::string& className) {
    log_ << "regAppInstance()\n";
    appInstance_ = instance;
    windowClassName_ = className;
}

void MGL_GraphicsSystem::startKit(bool announce) {
    // A missing base path starts the kit with an empty path and is logged as "(null)".
    const std::string path = config_.basePath.value_or("");
    if (announce) {
        printLine(formatted("MGL_initWindowed - mglPath = %s\n",
                            config_.basePath ? path.c_str() : "(null)"));
    }
    DisplayKit::initWindowed(path);
    kitInitialised_ = true;
    kitShutDown_ = false;
}

void MGL_GraphicsSystem::initOnWindow(int width, int height, KitWindow* window) {
    // Unlike the quiet variants, this one registers drivers, announces the start and pumps
    // messages so the host can answer the geometry change before the surfaces are made.
    regDrivers();
    windowWidth_ = width;
    windowHeight_ = height;
    startKit(true);
    window_ = window;
    if (window != nullptr) {
        window->setGeometry(0, 0, width, height, true);
    }
    pumpMessages();
    createSurfaces(width, height);
}

void MGL_GraphicsSystem::initOnWindowQuiet(int width, int height, KitWindow* window) {
    // Skips driver registration, the announcement and message pumping.
    windowWidth_ = width;
    windowHeight_ = height;
    startKit(false);
    window_ = window;
    if (window != nullptr) {
        window->setGeometry(0, 0, width, height, true);
    }
    createSurfaces(width, height);
}

void MGL_GraphicsSystem::initOnWindowAt(int renderWidth, int renderHeight, int windowWidth,
                                        int windowHeight, int x, int y, KitWindow* window) {
    // The render surfaces take the render size, while the window gets its own position and size.
    windowWidth_ = renderWidth;
    windowHeight_ = renderHeight;
    startKit(false);
    window_ = window;
    if (window != nullptr) {
        window->setGeometry(x, y, windowWidth, windowHeight, true);
    }
    createSurfaces(renderWidth, renderHeight);
}

void MGL_GraphicsSystem::initOwnWindow(int width, int height) {
    regDrivers();
    startKit(true);
    // The window is always 640 by 480, while the render surfaces take the size passed in.
    windowWidth_ = kOwnWindowWidth;
    windowHeight_ = kOwnWindowHeight;
    openOwnWindow();
    pumpMessages();
    createSurfaces(width, height);
}

void MGL_GraphicsSystem::initStandalone() {
    // Replaces any registered drivers with the fixed list and starts the kit at the fixed relative
    // path.
    DisplayKit::unregisterAllDrivers();
    for (const char* driver : kStandaloneDrivers) {
        DisplayKit::registerDriver(driver);
    }
    DisplayKit::initWindowed(kStandalonePath);
    kitInitialised_ = true;
    kitShutDown_ = false;
    windowWidth_ = kOwnWindowWidth;
    windowHeight_ = kOwnWindowHeight;
    openOwnWindow();
    pumpMessages();
    createSurfaces(kOwnWindowWidth, kOwnWindowHeight);
}

void MGL_GraphicsSystem::openOwnWindow() {
    // There is no desktop window to make here: the system draws into an image window of its
    // own, centred on the display.
    ownWindow_ = std::make_unique<KitImageWindow>();
    const DisplayKit::DisplayInfo display = DisplayKit::displayInfo();
    // Example: on a 1024 by 768 display the window sits at (192, 144); on a smaller display the
    // position clamps to 0.
    const int x = std::max((display.width - kOwnWindowWidth) / 2, 0);
    const int y = std::max((display.height - kOwnWindowHeight) / 2, 0);
    window_ = ownWindow_.get();
    window_->setGeometry(x, y, kOwnWindowWidth, kOwnWindowHeight, true);
}

void MGL_GraphicsSystem::createSurfaces(int width, int height) {
    // A host that did not answer the size change still gets its windowed surface.
    if (!windowedDC_) {
        makeWindowedDC(window_);
    }
    // Render and scratch surfaces copy the windowed surface's depth and format, so copies between
    // them need no conversion.
    const KitPixelFormat format = windowedDC_->pixelFormat();
    const int bits = windowedDC_->bitsPerPixel();
    logPixelFormat(format);

    renderWidth_ = width;
    renderHeight_ = height;
    log_ << formatted("Creating render DC (%d x %d, %d bits)\n", width, height, bits);
    renderDC_ = KitSurface::create(width, height, bits, format);
    if (!renderDC_) {
        // Without a render surface nothing else here can work, so failure is fatal.
        DisplayKit::fatalError(
            formatted("Unable to create renderDC (%d,%d,%d) in memory!", width, height, bits));
    }
    log_ << formatted(
        "Render surface address = %llx\n",
        static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(renderDC_->surfaceAddress())));
    log_.flush();
    // displayDC_ is set only now because makeWindowedDC leaves it alone until a render surface
    // exists.
    displayDC_ = windowedDC_.get();
    useRenderDC();
    // Colour effects unpack and repack pixels with this format.
    pixelFormat_ = renderDC_->pixelFormat();

    scratchDC_ = KitSurface::create(width, height, bits, format);
    if (!scratchDC_) {
        DisplayKit::fatalError("Unable to create scratch memory DC!");
    }
    scratchDC_->setClipRect(scratchDC_->bounds());
    // Kit surfaces are never 8-bit, so there is no palette to load.

    renderLinear_ = renderDC_->hasLinearAccess() ? 1 : 0;
    renderHardwareFlags_ = renderDC_->hardwareFlags() & kHardwareFlagMask;
    createStandardColors();
}

void MGL_GraphicsSystem::logPixelFormat(const KitPixelFormat& f) {
    log_ << formatted("Pixel format - %d,%d,%d,%d\n", f.redMask, f.greenMask, f.blueMask,
                      f.rsvdMask);
    log_ << formatted("%d,%d  %d,%d  %d,%d  %d,%d\n", f.redPos, f.redAdjust, f.greenPos,
                      f.greenAdjust, f.bluePos, f.blueAdjust, f.rsvdPos, f.rsvdAdjust);
    log_.flush();
}

// ----- windowed surface -----

void MGL_GraphicsSystem::makeWindowedDC(KitWindow* window) {
    // Pointers to the old surface are cleared before it is destroyed so that neither is left
    // dangling.
    if (displayDC_ == windowedDC_.get()) {
        displayDC_ = nullptr;
    }
    if (currentDC_ == windowedDC_.get()) {
        currentDC_ = nullptr;
    }
    windowedDC_.reset();
    if (window != nullptr) {
        windowedDC_ = KitSurface::createForWindow(*window);
    }
    if (!windowedDC_) {
        // A null window or a failed creation is fatal: every later copy to the display needs this
        // surface.
        DisplayKit::fatalError("Unable to create Windowed DC!");
    }
    // maxX and maxY are the last coordinates, so 1 is added to get the size.
    windowedWidth_ = windowedDC_->maxX() + 1;
    windowedHeight_ = windowedDC_->maxY() + 1;
    log_ << formatted("WinSize = X[%d] Y[%d]\n", windowedWidth_, windowedHeight_);
    // Before the render surface exists, createSurfaces sets displayDC_ itself.
    if (renderDC_) {
        displayDC_ = windowedDC_.get();
    }
}

void MGL_GraphicsSystem::openWindowDC(KitWindow* window, int /*unused1*/, int /*unused2*/) {
    // Every open, resize and reopen variant rebuilds the windowed surface from scratch.
    resizeWindowDC(window);
}

void MGL_GraphicsSystem::resizeWindowDC(KitWindow* window) {
    makeWindowedDC(window);
}

void MGL_GraphicsSystem::reopenWindowDC() {
    makeWindowedDC(window_);
}

void MGL_GraphicsSystem::openWindowDCFor(KitWindow* window) {
    makeWindowedDC(window);
}

void MGL_GraphicsSystem::closeWindowDC() {
    // Unlike makeWindowedDC, this leaves no surface and raises no error; paint and flush then skip
    // the copy.
    if (displayDC_ == windowedDC_.get()) {
        displayDC_ = nullptr;
    }
    if (currentDC_ == windowedDC_.get()) {
        currentDC_ = nullptr;
    }
    windowedDC_.reset();
}

void MGL_GraphicsSystem::activatePalette(int /*flag*/) {
    // Only 8-bit windowed surfaces have a palette; the kit's are 16-bit.
}

int MGL_GraphicsSystem::hnd_WM_QUERYNEWPALETTE() {
    log_ << "hnd_WM_QUERYNEWPALETTE()\n";
    return 0;
}

void MGL_GraphicsSystem::copyDirtyToDisplay(KitSurface& display) {
    if (!dirty_.valid || !renderDC_) {
        return;
    }
    // The dirty rectangle is kept with inclusive edges and is converted before use; the pixels
    // keep their positions from render to display.
    const KitRect area =
        KitRect::fromInclusive(dirty_.left, dirty_.top, dirty_.right, dirty_.bottom);
    display.copyRect(*renderDC_, area, area.left, area.top);
    display.present(area);
}

void MGL_GraphicsSystem::paint() {
    // Only paints when the window is in use; the dirty state is left for flush to clear.
    if (config_.useWindow == 0 || !windowedDC_) {
        return;
    }
    copyDirtyToDisplay(*windowedDC_);
}

void MGL_GraphicsSystem::flush() {
    if (displayDC_ != nullptr) {
        copyDirtyToDisplay(*displayDC_);
    }
    // The request and the dirty area are cleared even when there is no display surface to copy to.
    updateRequested_ = false;
    dirty_.valid = false;
}

// ----- frames -----

int MGL_GraphicsSystem::updateFrame() {
    const int64_t now = tickCount();
    // The first frame always shows; after that a frame is skipped unless an update was requested
    // or kFrameIntervalMs has passed.
    if (!updateRequested_ && framesShown_ && now - lastFrameTime_ < kFrameIntervalMs) {
        return 0;
    }
    framesShown_ = true;
    lastFrameTime_ = now;
    KitSurface* previous = currentDC_;
    useRenderDC();
    // The overlay is drawn into the render surface, shown, and then removed, so it never stays in
    // the rendered image.
    const Overlay overlay = drawOverlay();
    flush();
    restoreOverlay(overlay);
    // The surface that was current before the frame is made current again.
    useDC(previous);
    return 1;
}

MGL_GraphicsSystem::Overlay MGL_GraphicsSystem::drawOverlay() {
    const ShapeHooks& shapes = shapeHooks();
    if (!renderDC_) {
        return Overlay::None;
    }
    // A drag shape takes priority over a tool-tip; only one overlay is drawn, since both use the
    // single save buffer.
    if (dragShape_ != nullptr && shapes.width != nullptr && shapes.height != nullptr &&
        shapes.draw != nullptr) {
        const int w = shapes.width(dragShape_);
        const int h = shapes.height(dragShape_);
        // Example: a 10 by 6 shape at mouse (50, 40) covers 45..55 by 37..43, which is 11 by 7
        // pixels and the reason reserveSaveBuffer adds 1.
        const int left = mouseX_ - w / 2;
        const int top = mouseY_ - h / 2;
        const int right = mouseX_ + w / 2;
        const int bottom = mouseY_ + h / 2;
        renderDC_->saveRect(KitRect::fromInclusive(left, top, right, bottom), saveBuffer_);
        addDirtyRect(left, top, right, bottom);
        shapes.draw(dragShape_, left, top);
        return Overlay::DragShape;
    }
    if (toolTip_.text) {
        const ToolTip& tip = toolTip_;
        const int right = tip.x + tip.width - 1;
        const int bottom = tip.y + tip.height - 1;
        renderDC_->saveRect(KitRect::fromInclusive(tip.x, tip.y, right, bottom), saveBuffer_);
        const KitRect savedClip = renderDC_->clipRect();
        // In updateFrame the current surface is the render surface, so fillRect and drawText below
        // also draw there and record their own dirty rectangles.
        clipTo(tip.x, tip.y, right, bottom);
        const MGL_Color previousColor = currentColor_;
        setColor(tip.background);
        fillRect(tip.x, tip.y, right, bottom);
        if (tip.font != nullptr) {
            tip.font->use();
        }
        setColor(tip.textColor);
        drawText(tip.x + tip.textOffsetX, tip.y + tip.textOffsetY, *tip.text);
        // The previous colour and font are restored so the overlay does not change the caller's
        // drawing state.
        setColor(previousColor);
        if (currentFont_ != nullptr) {
            currentFont_->use();
        }
        renderDC_->setClipRect(savedClip);
        return Overlay::ToolTip;
    }
    return Overlay::None;
}

void MGL_GraphicsSystem::restoreOverlay(Overlay overlay) {
    if (overlay == Overlay::None || !renderDC_) {
        return;
    }
    if (overlay == Overlay::DragShape) {
        const ShapeHooks& shapes = shapeHooks();
        const int w = shapes.width(dragShape_);
        const int h = shapes.height(dragShape_);
        // The next frame shows the restored pixels.
        addDirtyRect(mouseX_ - w / 2, mouseY_ - h / 2, mouseX_ + w / 2, mouseY_ + h / 2);
    }
    // Puts back the pixels drawOverlay saved, so it must follow the matching drawOverlay with the
    // save buffer untouched in between.
    renderDC_->restoreRect(saveBuffer_);
}

// ----- colours and clipping -----

void MGL_GraphicsSystem::setColor(const NYM_Color& colour) {
    // Kit surfaces are 16-bit, so the value is always a packed pixel.
    DisplayKit::setColor(colour.value());
    currentColor_.setValue(colour.value());
}

void MGL_GraphicsSystem::setBackColor(const NYM_Color& colour) {
    // An unchanged back colour is not sent to DisplayKit again.
    if (colour.value() == backColor_.value()) {
        return;
    }
    DisplayKit::setBackColor(colour.value());
    backColor_.setValue(colour.value());
}

void MGL_GraphicsSystem::getClipRect(int& left, int& top, int& right, int& bottom) {
    const KitRect clip = currentDC_ != nullptr ? currentDC_->clipRect() : KitRect();
    left = clip.left;
    top = clip.top;
    // The surface clip has exclusive right and bottom edges; callers get inclusive ones.
    right = clip.right - 1;
    bottom = clip.bottom - 1;
}

void MGL_GraphicsSystem::clipTo(int left, int top, int right, int bottom) {
    if (currentDC_ != nullptr) {
        // The new rectangle is intersected with the current clip, so clipTo can only narrow it,
        // while setClipRect replaces it.
        currentDC_->setClipRect(
            KitRect::fromInclusive(left, top, right, bottom).intersected(currentDC_->clipRect()));
    }
}

void MGL_GraphicsSystem::setClipRect(int left, int top, int right, int bottom) {
    if (currentDC_ != nullptr) {
        currentDC_->setClipRect(KitRect::fromInclusive(left, top, right, bottom));
    }
}

// ----- drawing -----

void MGL_GraphicsSystem::clearRender() {
    if (currentDC_ != nullptr) {
        currentDC_->clear(DisplayKit::backColor());
    }
    // An update is requested even when there is no surface to clear.
    requestUpdate();
}

void MGL_GraphicsSystem::fillRect(int left, int top, int right, int bottom) {
    if (currentDC_ != nullptr) {
        currentDC_->fillRect(KitRect::fromInclusive(left, top, right, bottom), DisplayKit::color());
    }
    // Edges are inclusive, and the dirty area is recorded even without a current surface.
    addDirtyRect(left, top, right, bottom);
}

void MGL_GraphicsSystem::fillTriangle(int x1, int y1, int x2, int y2, int x3, int y3) {
    if (currentDC_ != nullptr) {
        currentDC_->fillPolygon({{x1, y1}, {x2, y2}, {x3, y3}}, DisplayKit::color());
    }
    // The dirty area is the triangle's bounding box.
    addDirtyRect(std::min({x1, x2, x3}), std::min({y1, y2, y3}), std::max({x1, x2, x3}),
                 std::max({y1, y2, y3}));
}

std::vector<KitPoint> MGL_GraphicsSystem::diamondPoints(int left, int top, int right, int bottom) {
    // Half sizes round down; for example, left 0 and right 10 give hw 5, so the points lie at x 5,
    // 10, 5 and 0.
    const int hw = (right - left + 1) / 2;
    const int hh = (bottom - top + 1) / 2;
    return {
        {left + hw, top}, {left + 2 * hw, top + hh}, {left + hw, top + 2 * hh}, {left, top + hh}};
}

void MGL_GraphicsSystem::fillDiamond(int left, int top, int right, int bottom) {
    const std::vector<KitPoint> points = diamondPoints(left, top, right, bottom);
    if (currentDC_ != nullptr) {
        currentDC_->fillPolygon(points, DisplayKit::color());
    }
    // The dirty area ends at the polygon's rightmost and lowest points rather than at the given
    // right and bottom.
    addDirtyRect(left, top, points[1].x, points[2].y);
}

void MGL_GraphicsSystem::putBitmap(int x, int y, NYM_Bitmap* bitmap) {
    const ShapeHooks& shapes = shapeHooks();
    // A bitmap draws only when the hook can turn it into a kit surface; otherwise the call does
    // nothing.
    KitSurface* surface = (bitmap != nullptr && shapes.bitmapSurface != nullptr)
                              ? shapes.bitmapSurface(bitmap)
                              : nullptr;
    if (surface == nullptr) {
        return;
    }
    printLine(formatted("putBitmap - %d,%d\n", x, y));
    putSurface(x, y, *surface);
}

void MGL_GraphicsSystem::putSurface(int x, int y, const KitSurface& surface) {
    // Always draws into the render surface, whatever surface is current.
    if (!renderDC_) {
        return;
    }
    renderDC_->copyRect(surface, surface.bounds(), x, y);
    addDirtyRect(x, y, x + surface.width() - 1, y + surface.height() - 1);
    requestUpdate();
}

int MGL_GraphicsSystem::textWidth(const std::string& text) {
    // Both measures use DisplayKit's current font and give 0 without one; the height ignores the
    // text.
    const KitFont* font = DisplayKit::currentFont();
    return font != nullptr ? font->textWidth(text) : 0;
}

int MGL_GraphicsSystem::textHeight(const std::string& /*text*/) {
    const KitFont* font = DisplayKit::currentFont();
    return font != nullptr ? font->height() : 0;
}

void MGL_GraphicsSystem::drawText(int x, int y, const std::string& text) {
    const KitFont* font = DisplayKit::currentFont();
    if (font == nullptr || currentDC_ == nullptr) {
        return;
    }
    const KitRect bounds = currentDC_->drawText(x, y, text, *font, DisplayKit::color());
    // The drawn bounds have exclusive edges and are made inclusive for the dirty area.
    addDirtyRect(bounds.left, bounds.top, bounds.right - 1, bounds.bottom - 1);
    requestUpdate();
}

void MGL_GraphicsSystem::drawLine(int x1, int y1, int x2, int y2) {
    // Lines blend while beginBlendedLines is active on this surface; otherwise they are drawn
    // solid.
    if (currentDC_ != nullptr && lineBlend_ != nullptr) {
        lineBlend_->drawLine(*currentDC_, x1, y1, x2, y2,
                             static_cast<std::uint16_t>(DisplayKit::color()));
    } else if (currentDC_ != nullptr) {
        currentDC_->drawLine(x1, y1, x2, y2, DisplayKit::color());
    }
    addDirtyRect(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
}

void MGL_GraphicsSystem::beginBlendedLines(int opacityPercent) {
    lineBlend_.reset();
    // An opacity at or above kOpaquePercent draws ordinary lines. The blend is tied to the surface
    // current now, and useDC drops it on any switch.
    if (currentDC_ != nullptr && opacityPercent < KitLineBlend::kOpaquePercent)
        lineBlend_ = std::make_unique<KitLineBlend>(*currentDC_, opacityPercent);
}

void MGL_GraphicsSystem::endBlendedLines() {
    lineBlend_.reset();
}

// ----- colour effects -----

void MGL_GraphicsSystem::brightenRect(int left, int top, int right, int bottom, int amount) {
    // amount is in 1/128ths; for example, amount 32 gives factor 160, a gain of 1.25.
    applyColorEffect(left, top, right, bottom, kColorUnit + amount, false);
}

void MGL_GraphicsSystem::brightenRectSkipping(int left, int top, int right, int bottom, int amount,
                                              int /*ignored*/) {
    applyColorEffect(left, top, right, bottom, kColorUnit + amount, true);
}

void MGL_GraphicsSystem::darkenRect(int left, int top, int right, int bottom, int amount) {
    applyColorEffect(left, top, right, bottom, kColorUnit - amount, false);
}

void MGL_GraphicsSystem::applyColorEffect(int left, int top, int right, int bottom, int factor,
                                          bool skipRowsLikeTopLeft) {
    // The area is marked dirty before the surface check, so it is recorded even when nothing is
    // changed.
    addDirtyRect(left, top, right, bottom);
    KitSurface* dc = currentDC_;
    if (dc == nullptr) {
        return;
    }
    beginDirectAccess();
    int probeX = left;
    bool lastSet = false;
    uint32_t last = 0;
    for (int y = top; y <= bottom; ++y) {
        // In the top row the probe is the top-left pixel itself, so this mode always skips that
        // row; later rows compare the pixel just right of the area.
        if (skipRowsLikeTopLeft) {
            const int probe = dc->getPixel(probeX, y);
            const int reference = dc->getPixel(left, top);
            printLine(formatted("rgb[%d] rgb1[%d]\n", probe, reference));
            if (probe == reference) {
                printLine("Found Equal\n");
                continue;
            }
        }
        for (int x = left; x <= right; ++x) {
            const int pixel = dc->getPixel(x, y);
            // Negative values mean no pixel could be read, and those positions are left as they
            // are.
            if (pixel < 0) {
                continue;
            }
            int red = 0;
            int green = 0;
            int blue = 0;
            pixelFormat_.unpack(static_cast<uint32_t>(pixel), red, green, blue);
            scaleColor(factor, red, green, blue);
            last = DisplayKit::packColor(pixelFormat_, red, green, blue);
            lastSet = true;
            dc->putPixel(x, y, last);
        }
        probeX = right + 1;
    }
    // The last colour written becomes the current drawing colour, a side effect callers may see.
    if (lastSet) {
        setColor(MGL_Color(last));
    }
    endDirectAccess();
    requestUpdate();
}

// ----- layer cache -----

KitSurface* MGL_GraphicsSystem::createLayerDC() {
    // The layer matches the render size and format, so copies between them need no conversion.
    layerDC_ =
        KitSurface::create(renderWidth_, renderHeight_, KitSurface::kBitsPerPixel, pixelFormat_);
    if (!layerDC_) {
        DisplayKit::fatalError("Unable to create layer 0 DC!");
    }
    return layerDC_.get();
}

void MGL_GraphicsSystem::beginLayer(int key, int originX, int originY, int viewLeft, int viewTop,
                                    int viewWidth, int viewHeight) {
    const bool sizeChanged =
        layerDC_ && (layerDC_->width() != renderWidth_ || layerDC_->height() != renderHeight_);
    // A layer surface of the wrong size is replaced, and the cache is reset because the new
    // surface holds nothing.
    if (!layerDC_ || sizeChanged) {
        createLayerDC();
        layer_.reset();
    }
    useDC(layerDC_.get());
    // begin must run before seeding, since partsToDraw depends on the state begin sets, and a
    // scroll moves pixels inside the layer.
    layer_.begin(*layerDC_, key, originX, originY,
                 KitRect::ofSize(viewLeft, viewTop, viewWidth, viewHeight));
    seedLayerFromRender();
}

void MGL_GraphicsSystem::seedLayerFromRender() {
    // What is drawn into the layer goes over what the frame held there, as it would without
    // a layer: where nothing covers it, the frame keeps its pixels.
    if (!renderDC_) {
        return;
    }
    const KitRect savedClip = layerDC_->clipRect();
    // The clip is opened to the whole surface so the copy is not cut by an earlier clip, then
    // restored.
    layerDC_->setClipRect(layerDC_->bounds());
    for (const KitRect& part : layer_.partsToDraw()) {
        layerDC_->copyRect(*renderDC_, part, part.left, part.top);
    }
    layerDC_->setClipRect(savedClip);
}

void MGL_GraphicsSystem::endLayer() {
    if (layerDC_ && renderDC_) {
        const KitRect view = layer_.viewport();
        const KitRect savedClip = renderDC_->clipRect();
        renderDC_->setClipRect(renderDC_->bounds());
        // The whole viewport is copied back, whether or not anything was drawn into the layer this
        // pass.
        renderDC_->copyRect(*layerDC_, view, view.left, view.top);
        renderDC_->setClipRect(savedClip);
        addDirtyRect(view.left, view.top, view.right - 1, view.bottom - 1);
    }
    requestUpdate();
    // Drawing returns to the render surface, and the cache stays disabled until the next
    // beginLayer.
    useRenderDC();
    layer_.end();
}

void MGL_GraphicsSystem::resetLayer() {
    // Dropping the key makes the next beginLayer redraw the whole viewport.
    layer_.reset();
}

int MGL_GraphicsSystem::layerNeedsDraw(int x, int y, int width, int height) {
    return layer_.needsDraw(KitRect::ofSize(x, y, width, height)) ? 1 : 0;
}

const std::string* MGL_GraphicsSystem::namedColors() const {
    // Null when the configuration has no table.
    return config_.namedColors ? &*config_.namedColors : nullptr;
}

const std::string* MGL_GraphicsSystem::stringTable() const {
    return config_.stringTable ? &*config_.stringTable : nullptr;
}
