#pragma once

#include "app/CDlgMapTiles.h"
#include "app/FrameLoop.h"
#include "app/KitSurfaceWidget.h"
#include "app/dialogs/MapObjectDialogs.h"

#include <QString>

#include <functional>
#include <vector>

class EditorResources;
class QKeyEvent;

// The one view: graphics system 0 draws the map screen into it, and it hands every key and
// mouse event to that system, which routes them through the engine's widgets to the map.
// It also brings the engine up (once per process) and runs the frame loop.
class CKVMapMakerView : public KitSurfaceWidget {
    Q_OBJECT

public:
    static constexpr int mapSystem = 0;
    static constexpr int startTileSet = 1;
    static constexpr int startShape = 12;
    static constexpr int startMapSize = 100;
    static constexpr int startMapReserved = 1;
    // The render surface is this much larger than the desktop.
    static constexpr int extraRenderWidth = 50;
    static constexpr int extraRenderHeight = 150;
    static constexpr const char* traceFileName = "mapmaker.out";
    static constexpr const char* errorFileName = "mapmaker.err";

    CKVMapMakerView(EditorResources& resources, QWidget* parent = nullptr);
    ~CKVMapMakerView() override;

    // Brings the engine up on this view and starts the frame loop; only the first call of
    // the process does anything. With `redirectTrace`, standard output and standard error
    // go to "mapmaker.out" and "mapmaker.err" in the working directory.
    void onInitialUpdate(bool redirectTrace);
    static bool isInitialised();
    // Runs `callback` once the engine and its screens exist (at once when they do already).
    void afterEngineStart(std::function<void()> callback);

    // Commands answered by the view (1000, 1007 and the ones accepted without action).
    bool onCommand(int id);

    FrameLoop& frameLoop() { return loop; }
    // Scrolls the map for an arrow or Page key; false for any other key.
    bool scrollByKey(const QKeyEvent& event);
    // Emits viewMoved when the part of the map in sight changed since it was last told;
    // input and anything that scrolls the map view call it.
    void noticeViewMove();
    CDlgMapTiles& mapTilesDialog() { return mapTiles; }
    // The map object chooser an Alt+click on the map runs, and the object dialogs.
    MapObjectDialogs& mapObjectDialogs() { return objectDialogs; }

    // The view of the run, or null.
    static CKVMapMakerView* instance();

signals:
    // The map view scrolled or its area changed size.
    void viewMoved();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static void redirectTraceFiles();
    void startEngine();
    void showStartMap();
    void syncModifiers(Qt::KeyboardModifiers modifiers);
    void refreshImpassables();
    void endStroke();
    // Panes 6 to 8: the current graphics system and the lengths of the undo and redo lists.
    void writeFramePanes();

    EditorResources& resources;
    CDlgMapTiles mapTiles;
    MapObjectDialogs objectDialogs{this};
    FrameLoop loop;
    // The scroll position and area last told with viewMoved.
    int lastScrollX = 0;
    int lastScrollY = 0;
    int lastAreaWidth = 0;
    int lastAreaHeight = 0;
    std::vector<std::function<void()>> engineStarted;
};
