/*
 * Serves as the map window: a surface widget bound to graphics system mapSystem that starts the
 * engine on the first initial update and then feeds it keys, mouse buttons, moves and modifiers
 * taken from Qt events. Before that start, the mouse handlers do nothing and key presses go to the
 * base widget, while afterEngineStart queues callbacks until the engine is up. Scrolling by key,
 * wheel or right-drag, mouse releases and resizes all call noticeViewMove, which emits viewMoved
 * only when the scroll position or visible area changed. After each frame of the loop, the status
 * panes show the current graphics system and the undo and redo counts.
 */
#include "app/CKVMapMakerView.h"

#include "app/CommandIds.h"
#include "app/QtKeyTranslation.h"
#include "app/ViewScrolling.h"
#include "editor/EditorResources.h"
#include "editor/MapEditor.h"
#include "editor/MapEditor1.h"
#include "editor/StatusPanes.h"
#include "editor/catalogue/TileCatalogue.h"
#include "engine/gfx/GraphicsSelection.h"
#include "engine/gfx/MGL_GraphicsSystem.h"
#include "engine/kit/DisplayKit.h"
#include "engine/world/NYM_MapView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cstdio>
#include <string>

namespace {

// These are the ids onCommand reports as handled without acting on them itself.
constexpr int acceptedCommands[] = {1002, 1003, 1004, 1005, 1006, 1009, 1017};

CKVMapMakerView* liveView = nullptr;
// The flag is process-wide rather than per view: once any view has started the engine, every later
// onInitialUpdate returns at once.
bool initialised = false;

MGL_GraphicsSystem& mapGraphics() {
    return MGL_GraphicsSystem::instance(CKVMapMakerView::mapSystem);
}

} // namespace

CKVMapMakerView::CKVMapMakerView(EditorResources& resources, QWidget* parent)
    : KitSurfaceWidget(parent), resources(resources) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setMinimumSize(1, 1);
    setSurfaceSource([] { return mapGraphics().getWindowedDC(); });
    loop.addAfterFrame([this] { writeFramePanes(); });
    liveView = this;
}

CKVMapMakerView::~CKVMapMakerView() {
    // The loop stops first, so no after-frame callback calls writeFramePanes on a view being
    // destroyed.
    loop.stop();
    if (liveView == this)
        liveView = nullptr;
}

CKVMapMakerView* CKVMapMakerView::instance() {
    return liveView;
}

bool CKVMapMakerView::isInitialised() {
    return initialised;
}

void CKVMapMakerView::onInitialUpdate(bool redirectTrace) {
    if (initialised)
        return;
    if (redirectTrace)
        redirectTraceFiles();
    // The flag is set before startEngine, so a callback added during startup runs at once instead
    // of being pushed onto engineStarted while that list is being walked.
    initialised = true;
    startEngine();
    showStartMap();
    for (const std::function<void()>& callback : engineStarted)
        callback();
    // Cleared so that each queued callback runs only once.
    engineStarted.clear();
}

// Called after the start, the callback runs at once. Called before it, the callback waits in
// engineStarted and runs in queue order once the start map shows.
void CKVMapMakerView::afterEngineStart(std::function<void()> callback) {
    if (initialised)
        callback();
    else
        engineStarted.push_back(std::move(callback));
}

void CKVMapMakerView::redirectTraceFiles() {
    // Failures are not fatal: the trace then stays where it was.
    std::fflush(stdout);
    std::fflush(stderr);
    // freopen points the existing stream at the file, so later printf output, such as the display
    // size in startEngine, goes into the trace file.
    if (std::freopen(traceFileName, "w", stdout) == nullptr)
        std::perror(traceFileName);
    if (std::freopen(errorFileName, "w", stderr) == nullptr)
        std::perror(errorFileName);
}

void CKVMapMakerView::startEngine() {
    const DisplayKit::DisplayInfo desktop = DisplayKit::displayInfo();
    std::printf("X = %d, Y = %d\n", desktop.width, desktop.height);
    std::fflush(stdout);
    MGL_GraphicsSystem& system = mapGraphics();
    selectGraphicsSystem(mapSystem);
    // The render surface is sized from the whole desktop plus extra room, not from the widget.
    system.initOnWindow(desktop.width + extraRenderWidth, desktop.height + extraRenderHeight, this);
    system.flush();
    resources.loadColours();
    resources.initializeShapeTables();
    resources.loadFonts();
    resources.showScreen(resources.mapScreen(), mapSystem);
    objectDialogs.install(*resources.mapScreen());
    loop.start();
}

void CKVMapMakerView::showStartMap() {
    MapEditor* editor = resources.mapScreen();
    MapEditor1* palette = resources.paletteScreen();
    {
        // The palette's pictures belong to the browser's graphics system.
        const GraphicsSelection palettePictures(1);
        palette->showTileSet(startTileSet);
    }
    StatusPanes::write(StatusPanes::tileSetPane, TileCatalogue::tileSetName(startTileSet));
    editor->createMap(startMapSize, startMapSize, startMapReserved);
    {
        const GraphicsSelection palettePictures(1);
        // A pick whose start and end are both startShape chooses that one shape, and it is made
        // before fillMap runs.
        palette->pickPicture(startShape, startShape);
    }
    editor->fillMap();
    // The editor's view starts at the widget's client size, since resizeEvent ignores resizes made
    // before the engine starts.
    editor->resize(clientWidth(), clientHeight());
}

void CKVMapMakerView::writeFramePanes() {
    StatusPanes::write(StatusPanes::systemPane, std::to_string(GraphicsSystem::currentNumber()));
    const MapEditor* editor = resources.mapScreen();
    // Writes 0 while no map screen exists.
    StatusPanes::write(StatusPanes::undoPane, std::to_string(editor != nullptr ? editor->undoRecordCount() : 0));
    StatusPanes::write(StatusPanes::redoPane,
                       std::to_string(resources.document().history().redoRecordCount()));
}

bool CKVMapMakerView::onCommand(int id) {
    if (id == CommandIds::openMapTiles) {
        mapTiles.open();
        return true;
    }
    if (id == CommandIds::refreshImpassables) {
        refreshImpassables();
        return true;
    }
    for (int accepted : acceptedCommands)
        if (accepted == id)
            return true;
    return false;
}

void CKVMapMakerView::noticeViewMove() {
    const MapEditor* editor = resources.mapScreen();
    const NYM_MapView* mapView = editor != nullptr ? editor->getMapView() : nullptr;
    if (mapView == nullptr)
        return;
    const NYM_ViewArea area = mapView->getArea();
    // Nothing is emitted when both scroll values and the area's width and height match the last
    // values seen, so listeners hear only real moves.
    if (mapView->getScrollX() == lastScrollX && mapView->getScrollY() == lastScrollY &&
        area.width == lastAreaWidth && area.height == lastAreaHeight)
        return;
    lastScrollX = mapView->getScrollX();
    lastScrollY = mapView->getScrollY();
    lastAreaWidth = area.width;
    lastAreaHeight = area.height;
    emit viewMoved();
}

void CKVMapMakerView::endStroke() {
    if (MapEditor* editor = resources.mapScreen())
        editor->endStroke();
}

void CKVMapMakerView::refreshImpassables() {
    if (MapEditor* editor = resources.mapScreen())
        editor->refreshImpassables();
}

// The engine learns of Shift, Ctrl and Alt from key messages; a click made while a modifier
// was already held (pressed over another window) must still count.
void CKVMapMakerView::syncModifiers(Qt::KeyboardModifiers modifiers) {
    MGL_GraphicsSystem& system = mapGraphics();
    // Each entry pairs Qt's modifier flag with the engine's own state and key code, so only
    // differences are sent: Shift held in the event but up in the engine sends keyDown(kShiftKey,
    // 1), and Ctrl released in the event but down in the engine sends keyUp(kCtrlKey, 1).
    const struct {
        Qt::KeyboardModifier modifier;
        bool down;
        int key;
    } keys[] = {{Qt::ShiftModifier, system.isShiftDown(), GraphicsSystem::kShiftKey},
                {Qt::ControlModifier, system.isCtrlDown(), GraphicsSystem::kCtrlKey},
                {Qt::AltModifier, system.isAltDown(), GraphicsSystem::kAltKey}};
    for (const auto& entry : keys) {
        const bool held = modifiers.testFlag(entry.modifier);
        if (held && !entry.down)
            system.keyDown(entry.key, 1);
        else if (!held && entry.down)
            system.keyUp(entry.key, 1);
    }
}

void CKVMapMakerView::keyPressEvent(QKeyEvent* event) {
    if (!initialised)
        return KitSurfaceWidget::keyPressEvent(event);
    // The engine gets a repeat count of 2 for auto-repeated presses and 1 for a first press.
    const int repeat = event->isAutoRepeat() ? 2 : 1;
    // Either translation may give 0, meaning no virtual key or no character, and that call is then
    // skipped.
    if (const int key = QtKeyTranslation::virtualKey(*event))
        mapGraphics().keyDown(key, repeat);
    if (const int character = QtKeyTranslation::character(*event))
        mapGraphics().keyChar(character, repeat);
    // A scrolling key has already been passed to the engine; scrolling only keeps the event from
    // the base handler.
    if (scrollByKey(*event))
        return event->accept();
    KitSurfaceWidget::keyPressEvent(event);
}

bool CKVMapMakerView::scrollByKey(const QKeyEvent& event) {
    MapEditor* editor = initialised ? resources.mapScreen() : nullptr;
    // Returns false, leaving the key to the base handler, when the engine hasn't started, no map
    // view exists, or ViewScrolling doesn't take the key as a scroll.
    if (editor == nullptr || editor->getMapView() == nullptr ||
        !ViewScrolling::key(*editor->getMapView(), event, clientWidth(), clientHeight()))
        return false;
    noticeViewMove();
    return true;
}

void CKVMapMakerView::keyReleaseEvent(QKeyEvent* event) {
    // Auto-repeat releases are dropped, so the engine gets one keyUp for each physical release.
    if (initialised && !event->isAutoRepeat()) {
        if (const int key = QtKeyTranslation::virtualKey(*event))
            mapGraphics().keyUp(key, 1);
    }
    KitSurfaceWidget::keyReleaseEvent(event);
}

void CKVMapMakerView::mousePressEvent(QMouseEvent* event) {
    if (!initialised)
        return;
    const QPoint at = surfacePoint(event->position());
    // Modifiers are synced before the button goes down, so a click made with Shift already held
    // down over another window counts as a Shift-click.
    syncModifiers(event->modifiers());
    if (event->button() == Qt::LeftButton) {
        // A left press selects the map system only while this view has focus, but leftButtonDown
        // still goes to the map system's instance either way.
        if (hasFocus())
            selectGraphicsSystem(mapSystem);
        mapGraphics().leftButtonDown(at.x(), at.y());
        refreshImpassables();
    } else if (event->button() == Qt::RightButton) {
        selectGraphicsSystem(mapSystem);
        mapGraphics().rightButtonDown(at.x(), at.y());
    }
}

void CKVMapMakerView::mouseReleaseEvent(QMouseEvent* event) {
    if (!initialised)
        return;
    const QPoint at = surfacePoint(event->position());
    if (event->button() == Qt::LeftButton) {
        mapGraphics().leftButtonUp(at.x(), at.y());
        // Released outside the map area: the stroke ends all the same.
        endStroke();
    } else if (event->button() == Qt::RightButton) {
        selectGraphicsSystem(mapSystem);
        mapGraphics().rightButtonUp(at.x(), at.y());
    }
    // Checked after every release, so a right-drag's final scroll position is reported.
    noticeViewMove();
}

void CKVMapMakerView::mouseMoveEvent(QMouseEvent* event) {
    if (!initialised)
        return;
    const QPoint at = surfacePoint(event->position());
    syncModifiers(event->modifiers());
    selectGraphicsSystem(mapSystem);
    mapGraphics().mouseMove(at.x(), at.y());
    // A right-button drag scrolls as the pointer moves.
    if (event->buttons().testFlag(Qt::RightButton))
        noticeViewMove();
}

void CKVMapMakerView::focusOutEvent(QFocusEvent* event) {
    KitSurfaceWidget::focusOutEvent(event);
    // The release may happen over another window and never arrive: no drag may go on.
    if (initialised) {
        mapGraphics().resetLeftButton();
        endStroke();
    }
}

void CKVMapMakerView::wheelEvent(QWheelEvent* event) {
    MapEditor* editor = initialised ? resources.mapScreen() : nullptr;
    if (editor != nullptr && editor->getMapView() != nullptr &&
        ViewScrolling::wheel(*editor->getMapView(), *event)) {
        noticeViewMove();
        return event->accept();
    }
    KitSurfaceWidget::wheelEvent(event);
}

void CKVMapMakerView::resizeEvent(QResizeEvent* event) {
    KitSurfaceWidget::resizeEvent(event);
    // Resizes before the engine starts only change the widget; showStartMap later sizes the editor
    // to the client area.
    if (!initialised)
        return;
    // The window surface is resized to the widget before it is invalidated and repainted, and only
    // then does the editor take the new client size.
    mapGraphics().resizeWindowDC(this);
    // The new window surface starts empty: the next frame shows everything.
    mapGraphics().invalidateAll();
    mapGraphics().requestUpdate();
    if (MapEditor* editor = resources.mapScreen())
        editor->resize(clientWidth(), clientHeight());
    // A resize changes the visible area, which noticeViewMove reports as a move.
    noticeViewMove();
}
