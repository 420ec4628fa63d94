/*
 * Drives the editor without a person for the runs the command line asks for. The constructor hooks
 * noteFrame onto the view's frame loop to time the first frame, and it arms a quit timer. For a
 * screenshot, it paints a demo through chooseTile and drag, then takes the picture settleMs later
 * and exits with 0 or 1. Reports go to console, which keepConsole can point at a copy of the error
 * stream made before the trace is redirected.
 */
#include "app/ShellAutomation.h"

#include "app/CKVMapMakerView.h"
#include "app/CMainFrame.h"
#include "engine/gfx/GraphicsSelection.h"
#include "editor/EditorResources.h"
#include "editor/MapEditor.h"
#include "editor/MapEditor1.h"
#include "editor/catalogue/TileCatalogue.h"
#include "engine/gfx/MGL_GraphicsSystem.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

constexpr int housesCategory = 1;
constexpr int groundCategory = 3;
constexpr int treesCategory = 6;

struct Stroke {
    int category;
    int shape;
    QPoint from;
    QPoint to;
};

// Chooses the first tile set of a category with the given shape, as the browser would.
bool chooseTile(int category, int shape) {
    const std::vector<int> sets = TileCatalogue::tileSetsInCategory(category);
    EditorResources* resources = EditorResources::instance();
    if (sets.empty() || resources == nullptr)
        return false;
    MapEditor1* palette = resources->paletteScreen();
    const GraphicsSelection palettePictures(1);
    palette->showTileSet(sets.front());
    palette->pickPicture(shape, shape);
    return palette->currentTable != nullptr;
}

// Sends the mouse events to graphics system 0 as one press, twelve moves and one release. Each
// move is a rounded step along the line, so from (0,0) to (120,60) the first lands at (10,5) and
// the last on `to`; equal ends give a click.
void drag(const QPoint& from, const QPoint& to) {
    MGL_GraphicsSystem& system = MGL_GraphicsSystem::instance(0);
    selectGraphicsSystem(0);
    constexpr int steps = 12;
    system.mouseMove(from.x(), from.y());
    system.leftButtonDown(from.x(), from.y());
    for (int i = 1; i <= steps; ++i) {
        const QPoint at = from + (to - from) * i / steps;
        system.mouseMove(at.x(), at.y());
    }
    system.leftButtonUp(to.x(), to.y());
}

// The stream reports are written to; it stays stderr unless keepConsole gets a duplicate.
std::FILE* console = stderr;

} // namespace

void ShellAutomation::keepConsole() {
    // The duplicate descriptor keeps pointing at the terminal after stderr is redirected later; if
    // dup or fdopen fails, console stays stderr.
    const int copy = dup(fileno(stderr));
    if (copy >= 0)
        if (std::FILE* kept = fdopen(copy, "w"))
            console = kept;
}

ShellAutomation::ShellAutomation(CMainFrame& frame, const ShellOptions& options,
                                 const QElapsedTimer& sinceStart)
    : QObject(&frame), frame(frame), options(options), sinceStart(sinceStart) {
    CKVMapMakerView* view = frame.view();
    view->frameLoop().addAfterFrame([this] { noteFrame(); });
    // A negative quitAfterMs means no automatic quit.
    if (options.quitAfterMs >= 0)
        QTimer::singleShot(options.quitAfterMs, qApp, &QApplication::quit);
    if (!options.screenshotPath.isEmpty()) {
        paintDemo(frame);
        QTimer::singleShot(settleMs, this, &ShellAutomation::takeScreenshot);
    }
}

void ShellAutomation::noteFrame() {
    if (firstFrameSeen)
        return;
    firstFrameSeen = true;
    if (options.measureStartup) {
        std::fprintf(console, "startup-to-first-frame-ms %lld\n",
                     static_cast<long long>(sinceStart.elapsed()));
        std::fflush(console);
    }
}

void ShellAutomation::paintDemo(CMainFrame& frame) {
    const int width = frame.view()->clientWidth();
    const int height = frame.view()->clientHeight();
    const Stroke strokes[] = {
        {groundCategory, 3, QPoint(width / 5, height * 3 / 4), QPoint(width * 4 / 5, height / 4)},
        {treesCategory, 0, QPoint(width / 6, height / 4), QPoint(width / 3, height / 5)},
        {treesCategory, 2, QPoint(width * 2 / 3, height * 2 / 3),
         QPoint(width * 5 / 6, height * 3 / 4)},
        {housesCategory, 0, QPoint(width / 2, height / 2), QPoint(width / 2, height / 2)},
    };
    for (const Stroke& stroke : strokes)
        if (chooseTile(stroke.category, stroke.shape))
            drag(stroke.from, stroke.to);
    if (EditorResources* resources = EditorResources::instance())
        resources->mapScreen()->refreshImpassables();
}

void ShellAutomation::takeScreenshot() {
    QPixmap picture;
    QScreen* screen = frame.screen();
    if (QGuiApplication::platformName() != QLatin1String("offscreen") && screen != nullptr)
        picture = screen->grabWindow(0).copy(frame.frameGeometry());
    if (picture.isNull())
        picture = frame.grab();
    const bool saved = picture.save(options.screenshotPath);
    std::fprintf(console, "%s %s\n", saved ? "screenshot saved to" : "could not save screenshot",
                 qPrintable(options.screenshotPath));
    std::fflush(console);
    QApplication::exit(saved ? 0 : 1);
}
