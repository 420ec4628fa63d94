#pragma once

class QMainWindow;
class QWidget;

// The main window's size and position, kept in the application's settings from one run to
// the next. A layout that no longer fits the screens (a monitor unplugged, a smaller
// resolution) is brought back inside the available area of the nearest screen.
class WindowGeometry {
public:
    static void save(const QWidget& window);
    // false when nothing was saved (the window keeps its own size and place).
    static bool restore(QWidget& window);
    // Where the docks are and which show; restore after every dock is made.
    static void saveDocks(const QMainWindow& window);
    static bool restoreDocks(QMainWindow& window);
    // The map view's zoom in percent; `fallback` when none was saved.
    static void saveZoom(int percent);
    static int restoreZoom(int fallback);
    // Moves (and if needed shrinks) the window so that it lies wholly on one screen.
    static void keepOnScreen(QWidget& window);
};
