// A full redraw of a 1920x1080 map view over a dense 199x199-cell map (ground everywhere,
// 96x200 upper-layer tiles on a third of the tiles, objects, 200 sprites standing in view and
// labels), reported in frames per second beside one plain copy of a whole 1920x1080 surface
// measured in the same run. The ratio redraw time / copy time is the figure; the goal is 4 or
// less. The same redraw while scrolling and after a change of the ground (which the view
// otherwise keeps between frames) are printed beside it, and the same three again with the
// editor's overview of the whole map kept up to date between the redraws, with the
// overview's own costs. Last, the same full redraw at 25, 50, 100 and 200 % zoom over the one
// at 100 %, the share of it the scaling into the view takes, scrolling at 25 %, and the frames
// the picture kept at 50 and 25 % draws when nothing changed and after a painted tile.

#include "engine/gfx/MGL_Font.h"
#include "engine/gfx/MGL_GraphicsSystem.h"
#include "engine/gfx/NamedColorTable.h"
#include "engine/kit/KitImageWindow.h"
#include "engine/kit/KitSurface.h"
#include "engine/kit/KitZoomCopy.h"
#include "engine/shapes/MGL_Shape.h"
#include "engine/shapes/NYM_MapShape.h"
#include "engine/widgets/NYM_DrawingArea.h"
#include "engine/widgets/NYM_ManagerWidget.h"
#include "engine/widgets/NYM_WidgetFactory.h"
#include "engine/widgets/WidgetAttributes.h"
#include "engine/world/MapOverview.h"
#include "engine/world/NYM_IsoMap.h"
#include "engine/world/NYM_MapView.h"
#include "engine/world/NYM_sSprite.h"

#include "bench/BenchPictures.h"
#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr int kMapCells = 199;
constexpr int kTileWidth = 96;
constexpr int kTileHeight = 48;
constexpr int kTallHeight = 200;
constexpr int kSpriteCount = 200;
constexpr int kTransparent = 0;
// The overview draws through its own graphics system, refreshes this often and draws for
// at most this long at a time, as the editor's dock does.
constexpr int kOverviewSystem = 2;
constexpr auto kOverviewPeriod = std::chrono::milliseconds(400);
constexpr auto kOverviewStep = std::chrono::milliseconds(4);

// A tall figure narrowing upwards (a tree or a tower) with holes in its top part.
std::vector<std::uint8_t> tallPixels(int width, int height, int seed) {
    std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * height, kTransparent);
    for (int y = 0; y < height; ++y) {
        const int half = width / 6 + y * (width / 2 - width / 6) / height;
        for (int x = width / 2 - half; x < width / 2 + half; ++x) {
            const bool hole = y < height / 2 && (x * 5 + y * 3 + seed) % 11 == 0;
            pixels[static_cast<size_t>(y) * width + x] =
                hole ? kTransparent : static_cast<std::uint8_t>(1 + (x ^ y) % 250);
        }
    }
    return pixels;
}

std::unique_ptr<MGL_Shape> runShape(const std::vector<std::uint8_t>& pixels, int width,
                                    int height) {
    auto shape = std::make_unique<MGL_Shape>();
    const auto colours = benchpictures::palette();
    shape->setPicture(width, height, pixels.data(), colours.data(), kTransparent);
    shape->convertToRuns();
    return shape;
}

// Everything one redraw needs, built once.
struct Scene {
    Scene() {
        NamedColorTable::instance().parse("255 255 255 white\n0 0 0 black\n255 0 0 red\n");
        gs = &MGL_GraphicsSystem::instance(0);
        GraphicsSystem::makeCurrent(gs, 0);
        gs->initOnWindowQuiet(kScreenWidth, kScreenHeight, &window);
        buildShapes();
        buildMap();
        buildView();
    }

    void buildShapes() {
        for (int i = 0; i < 4; ++i)
            ground.emplace_back(new NYM_MapShape(
                runShape(benchpictures::diamondPixels(kTileWidth, kTileHeight, i * 13), kTileWidth,
                         kTileHeight)
                    .release()));
        // Upper tiles: open ones, and ones walled along their lower edge (drawn after the
        // cell's contents).
        for (int i = 0; i < 2; ++i) {
            auto* tall = new NYM_MapShape(
                runShape(tallPixels(kTileWidth, kTallHeight, i), kTileWidth, kTallHeight)
                    .release());
            tall->setEdgeCode(NYM_MapShape::kSideA, 0, NYM_MapShape::kImpassable);
            if (i == 1)
                tall->setEdgeCode(NYM_MapShape::kSideB, 2, NYM_MapShape::kImpassable);
            upper.emplace_back(tall);
        }
        object = runShape(tallPixels(40, 60, 3), 40, 60);
        figure = runShape(tallPixels(32, 72, 5), 32, 72);
    }

    void buildMap() {
        map.setCellWidth(48);
        map.setCellHeight(24);
        map.setTileWidth(kTileWidth);
        map.setTileHeight(kTileHeight);
        map.setWidth(kMapCells);
        map.setHeight(kMapCells);
        map.setLabelsVisible(1);
        std::filesystem::create_directories("support");
        std::ofstream("support/bench.fnt") << "family DejaVu Sans\nsize 11\n";
        font.load("bench.fnt");
        for (int r = 0; r < map.getTileRows(); ++r) {
            for (int c = 0; c < map.getTileCols(); ++c) {
                map.setCell(c, r, 0, ground[static_cast<size_t>((c + r) % 4)].get());
                if ((c * 7 + r * 3) % 3 == 0)
                    map.setCell(c, r, 2, upper[static_cast<size_t>((c + r) % 2)].get());
                if ((c + r * 5) % 8 == 0)
                    map.addLabel(c, r, "Label", &font, NYM_Color(0xFFE0));
            }
        }
        for (int row = 0; row < map.getCellRows(); ++row)
            for (int col = 0; col < map.getCellCols(); ++col)
                if ((col * 3 + row * 5) % 7 == 0)
                    map.setCell(col, row, 1, object.get());
    }

    void buildView() {
        namespace WA = WidgetAttributes;
        board.reset(createWidget(NYM_Widget::kBulletinBoardClass, nullptr,
                                 {WA::kWidth, kScreenWidth, WA::kHeight, kScreenHeight, 0}));
        area = static_cast<NYM_DrawingArea*>(
            createWidget(NYM_Widget::kDrawingAreaClass, board.get(),
                         {WA::kXInParent, 0, WA::kYInParent, 0, WA::kWidth, kScreenWidth,
                          WA::kHeight, kScreenHeight, 0}));
        board->asManager()->realize();
        gs->setRootWidget(board.get());
        view.setMap(&map);
        view.setDrawingArea(area);
        view.scrollBy(3000, 1500);
        // The sprites stand in view, spread over its cells.
        for (int i = 0; i < kSpriteCount; ++i) {
            int x = 0, y = 0;
            map.cellToScreen(64 + (i * 37) % 40, 125 + (i * 11) % 90, x, y);
            auto* sprite = new NYM_sSprite(&map, x, y, nullptr);
            sprite->setShape(figure.get());
        }
    }

    KitImageWindow window;
    MGL_GraphicsSystem* gs = nullptr;
    std::vector<std::unique_ptr<NYM_MapShape>> ground;
    std::vector<std::unique_ptr<NYM_MapShape>> upper;
    std::unique_ptr<MGL_Shape> object;
    std::unique_ptr<MGL_Shape> figure;
    MGL_Font font;
    NYM_IsoMap map;
    std::unique_ptr<NYM_Widget> board;
    NYM_DrawingArea* area = nullptr;
    NYM_MapView view;
};

Scene& scene() {
    static Scene* made = new Scene(); // lives until process exit, like the editor's objects
    return *made;
}

// The overview of the scene's map, drawn completely once.
MapOverview& overview() {
    static MapOverview* made = [] {
        Scene& s = scene();
        auto* built = new MapOverview(kOverviewSystem);
        built->sync(&s.map);
        built->drawAll(s.map);
        selectGraphicsSystem(0);
        return built;
    }();
    return *made;
}

// The overview's work between two frames, as the dock's timers do it: a comparison with the
// map once a period, then steps of drawing while something is left to draw.
class OverviewUpkeep {
public:
    void betweenFrames(Scene& s) {
        MapOverview& picture = overview();
        const auto now = std::chrono::steady_clock::now();
        if (now - lastSync >= kOverviewPeriod) {
            lastSync = now;
            picture.sync(&s.map);
        }
        if (!picture.isComplete())
            picture.drawSome(s.map, kOverviewStep);
    }

private:
    std::chrono::steady_clock::time_point lastSync;
};

// Times view redraws, each after `beforeFrame` (frame number given) changed what it must.
template <typename BeforeFrame> void timeRedraws(benchmark::State& state, BeforeFrame beforeFrame) {
    Scene& s = scene();
    int frame = 0;
    for (auto _ : state) {
        beforeFrame(s, frame++);
        s.view.draw();
        benchmark::DoNotOptimize(s.gs->getRenderDC()->pixels());
    }
    state.counters["frames/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// The same redraws with the overview kept up to date in between (its work is not timed: the
// figure is what the overview does to the redraw itself).
template <typename BeforeFrame>
void timeRedrawsWithOverview(benchmark::State& state, BeforeFrame beforeFrame) {
    Scene& s = scene();
    OverviewUpkeep upkeep;
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        upkeep.betweenFrames(s);
        selectGraphicsSystem(0);
        state.ResumeTiming();
        beforeFrame(s, frame++);
        s.view.draw();
        benchmark::DoNotOptimize(s.gs->getRenderDC()->pixels());
    }
    state.counters["frames/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_FullRedraw1920x1080(benchmark::State& state) {
    timeRedraws(state, [](Scene&, int) {});
}

// The same redraw when the ground changed since the last frame (every tile drawn again).
void BM_FullRedrawGroundChanged1920x1080(benchmark::State& state) {
    timeRedraws(state, [](Scene& s, int) { s.map.setShowTileGrid(0); });
}

// The redraw while the view scrolls a few pixels each frame, as when dragging the map.
void BM_ScrollRedraw1920x1080(benchmark::State& state) {
    timeRedraws(state, [](Scene& s, int frame) {
        const int direction = (frame / 8) % 2 == 0 ? 1 : -1;
        s.view.scrollBy(8 * direction, 4 * direction);
    });
}

void noChange(Scene&, int) {}

void groundChange(Scene& s, int) {
    s.map.setShowTileGrid(0);
}

void scrollStep(Scene& s, int frame) {
    const int direction = (frame / 8) % 2 == 0 ? 1 : -1;
    s.view.scrollBy(8 * direction, 4 * direction);
}

// A tile under the view painted every frame, as a stroke does (always with another ground
// than it holds); the overview follows it.
void paintStep(Scene& s, int frame) {
    const int col = 35 + frame % 20;
    const int row = 70 + (frame / 20) % 20;
    NYM_BaseShape* held = s.map.groundCell(col, row);
    size_t next = 0;
    while (next < s.ground.size() && s.ground[next].get() != held)
        ++next;
    s.map.setCell(col, row, 0, s.ground[(next + 1) % s.ground.size()].get());
}

void BM_FullRedrawWithOverview1920x1080(benchmark::State& state) {
    timeRedrawsWithOverview(state, noChange);
}
void BM_ScrollRedrawWithOverview1920x1080(benchmark::State& state) {
    timeRedrawsWithOverview(state, scrollStep);
}
void BM_FullRedrawGroundChangedWithOverview1920x1080(benchmark::State& state) {
    timeRedrawsWithOverview(state, groundChange);
}
void BM_PaintRedraw1920x1080(benchmark::State& state) {
    timeRedraws(state, paintStep);
}
void BM_PaintRedrawWithOverview1920x1080(benchmark::State& state) {
    timeRedrawsWithOverview(state, paintStep);
}

// The overview's own costs: the whole map's picture, one chunk (the shortest step), a
// comparison with the map when nothing changed, and one refresh after a tile was painted.
void BM_OverviewWholeMap(benchmark::State& state) {
    Scene& s = scene();
    MapOverview& picture = overview();
    for (auto _ : state) {
        picture.invalidate();
        picture.drawAll(s.map);
    }
    selectGraphicsSystem(0);
}

void BM_OverviewOneChunk(benchmark::State& state) {
    Scene& s = scene();
    MapOverview& picture = overview();
    for (auto _ : state) {
        state.PauseTiming();
        if (picture.isComplete())
            picture.invalidate();
        state.ResumeTiming();
        picture.drawSome(s.map, std::chrono::microseconds(0));
    }
    picture.drawAll(s.map);
    selectGraphicsSystem(0);
}

void BM_OverviewUnchangedSync(benchmark::State& state) {
    Scene& s = scene();
    MapOverview& picture = overview();
    for (auto _ : state)
        benchmark::DoNotOptimize(picture.sync(&s.map));
}

void BM_OverviewRefreshAfterPaint(benchmark::State& state) {
    Scene& s = scene();
    MapOverview& picture = overview();
    int frame = 0;
    for (auto _ : state) {
        paintStep(s, frame++);
        picture.sync(&s.map);
        picture.drawAll(s.map);
    }
    selectGraphicsSystem(0);
}

// Sets the scene's view to a zoom for one benchmark and back to 100 % after it.
class ZoomScope {
public:
    ZoomScope(Scene& s, int zoom)
        : scene(s), scrollX(s.view.getScrollX()), scrollY(s.view.getScrollY()) {
        s.view.setZoom(zoom, zoom);
        s.view.scrollBy(0, 0);
    }
    ~ZoomScope() {
        scene.view.setZoom(NYM_MapView::fullZoom, NYM_MapView::fullZoom);
        scene.view.scrollBy(scrollX - scene.view.getScrollX(), scrollY - scene.view.getScrollY());
    }
    ZoomScope(const ZoomScope&) = delete;
    ZoomScope& operator=(const ZoomScope&) = delete;

private:
    Scene& scene;
    int scrollX;
    int scrollY;
};

// A full redraw at a zoom: everything drawn (the ground counts as changed at 100 %, and the
// picture kept at 50 and 25 % is forgotten).
void BM_ZoomedRedraw1920x1080(benchmark::State& state) {
    const ZoomScope zoom(scene(), static_cast<int>(state.range(0)));
    // The view's picture of the map pixels is made once per zoom, not per frame.
    scene().view.draw();
    timeRedraws(state, [](Scene& s, int frame) {
        groundChange(s, frame);
        s.view.forgetZoomedPicture();
    });
}

// A frame with nothing changed, and one after a painted tile, at a zoom whose picture is kept.
void BM_ZoomedKeptRedraw1920x1080(benchmark::State& state) {
    const ZoomScope zoom(scene(), static_cast<int>(state.range(0)));
    scene().view.draw();
    timeRedraws(state, noChange);
}

void BM_ZoomedPaintRedraw1920x1080(benchmark::State& state) {
    const ZoomScope zoom(scene(), static_cast<int>(state.range(0)));
    scene().view.draw();
    timeRedraws(state, paintStep);
}

// The scaling step alone, as a zoomed redraw does it: band by band of 128 map pixel rows
// when shrinking (each band just drawn, so in the cache), in one piece when enlarging.
void BM_ZoomScaling1920x1080(benchmark::State& state) {
    Scene& s = scene();
    const int zoom = static_cast<int>(state.range(0));
    constexpr int bandMapRows = 128;
    const bool shrinking = zoom < NYM_MapView::fullZoom;
    const int rowsPerBand = shrinking ? bandMapRows * zoom / NYM_MapView::fullZoom : kScreenHeight;
    auto drawn = KitSurface::create(KitZoomCopy::sourceLength(kScreenWidth, zoom),
                                    shrinking ? bandMapRows + 2
                                              : KitZoomCopy::sourceLength(kScreenHeight, zoom));
    drawn->clear(0x5AEB);
    KitSurface* target = s.gs->getRenderDC();
    target->setClipRect(target->bounds());
    for (auto _ : state) {
        for (int firstRow = 0; firstRow < kScreenHeight; firstRow += rowsPerBand) {
            const int rows = std::min(rowsPerBand, kScreenHeight - firstRow);
            KitZoomCopy::copy(*target, KitRect{0, firstRow, kScreenWidth, firstRow + rows}, *drawn,
                              zoom, zoom, firstRow);
        }
        benchmark::DoNotOptimize(target->pixels());
    }
}

void BM_ZoomedScrollRedraw1920x1080(benchmark::State& state) {
    const ZoomScope zoom(scene(), static_cast<int>(state.range(0)));
    scene().view.draw();
    timeRedraws(state, scrollStep);
}

void BM_PlainSurfaceCopy1920x1080(benchmark::State& state) {
    Scene& s = scene();
    auto source = KitSurface::create(kScreenWidth, kScreenHeight);
    source->clear(0x1234);
    KitSurface* target = s.gs->getRenderDC();
    for (auto _ : state) {
        target->copyRect(*source, source->bounds(), 0, 0);
        benchmark::DoNotOptimize(target->pixels());
    }
    state.counters["frames/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_PlainSurfaceCopy1920x1080)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRedraw1920x1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollRedraw1920x1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRedrawGroundChanged1920x1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintRedraw1920x1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRedrawWithOverview1920x1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollRedrawWithOverview1920x1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRedrawGroundChangedWithOverview1920x1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintRedrawWithOverview1920x1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverviewWholeMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverviewOneChunk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverviewUnchangedSync)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OverviewRefreshAfterPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomedRedraw1920x1080)
    ->Arg(100)
    ->Arg(200)
    ->Arg(50)
    ->Arg(25)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomScaling1920x1080)->Arg(200)->Arg(50)->Arg(25)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomedScrollRedraw1920x1080)->Arg(25)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomedKeptRedraw1920x1080)->Arg(50)->Arg(25)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomedPaintRedraw1920x1080)->Arg(50)->Arg(25)->Unit(benchmark::kMillisecond);

// Keeps each run's CPU time per iteration so the ratio can be printed after the table.
class RatioReporter : public RunTimeRecorder {
public:
    void printRatio() const {
        auto copy = seconds.find("BM_PlainSurfaceCopy1920x1080");
        if (copy == seconds.end() || copy->second <= 0)
            return;
        std::printf("\nPlain 1920x1080 copy: %.1f copies/s\n", 1.0 / copy->second);
        const struct {
            const char* name;
            const char* title;
        } redraws[] = {
            {"BM_FullRedraw1920x1080", "Full redraw"},
            {"BM_ScrollRedraw1920x1080", "Redraw while scrolling"},
            {"BM_FullRedrawGroundChanged1920x1080", "Full redraw, ground changed"},
        };
        for (const auto& redraw : redraws) {
            auto found = seconds.find(redraw.name);
            if (found == seconds.end())
                continue;
            std::printf("%-28s %7.1f frames/s, time / copy time: %.2f\n", redraw.title,
                        1.0 / found->second, found->second / copy->second);
        }
        std::printf("Goal for the full redraw: 4 or less\n");
        printOverview();
        printZoom();
    }

private:
    // The full redraw at each zoom over the one at 100 %, the scaling's share, and frames/s.
    void printZoom() const {
        const double full = secondsOf("BM_ZoomedRedraw1920x1080/100");
        if (full <= 0)
            return;
        std::printf("\nZoomed full redraws (everything drawn), over the one at 100 %%; the scaling "
                    "into the view timed alone\n");
        const struct {
            int zoom;
            double goal;
        } levels[] = {{25, 18.0}, {50, 4.5}, {100, 1.0}, {200, 1.0}};
        for (const auto& level : levels) {
            const std::string suffix = "/" + std::to_string(level.zoom);
            const double redraw = secondsOf(("BM_ZoomedRedraw1920x1080" + suffix).c_str());
            const double scaling = secondsOf(("BM_ZoomScaling1920x1080" + suffix).c_str());
            if (redraw <= 0)
                continue;
            std::printf("%3d %%: %7.1f frames/s, time / 100 %% time: %5.2f (goal %4.1f or less)",
                        level.zoom, 1.0 / redraw, redraw / full, level.goal);
            if (scaling > 0)
                std::printf(", scaling alone %5.2f ms (%.2f of the 100 %% redraw)", scaling * 1e3,
                            scaling / full);
            std::printf("\n");
        }
        const double scroll = secondsOf("BM_ZoomedScrollRedraw1920x1080/25");
        const double redraw25 = secondsOf("BM_ZoomedRedraw1920x1080/25");
        if (scroll > 0 && redraw25 > 0)
            std::printf("Scrolling at 25 %%: %7.1f frames/s, time / full redraw at 25 %%: %.2f "
                        "(goal 1 or less), time / 100 %% time: %.2f\n",
                        1.0 / scroll, scroll / redraw25, scroll / full);
        printKeptZoom(full);
    }

    // Frames at 50 and 25 % drawn from the kept picture: nothing changed, a tile painted.
    void printKeptZoom(double full) const {
        const struct {
            const char* name;
            const char* title;
        } frames[] = {{"BM_ZoomedKeptRedraw1920x1080", "nothing changed"},
                      {"BM_ZoomedPaintRedraw1920x1080", "a tile painted"}};
        for (int zoom : {50, 25})
            for (const auto& frame : frames) {
                const std::string name = frame.name + std::string("/") + std::to_string(zoom);
                const double seconds = secondsOf(name.c_str());
                const double redraw =
                    secondsOf(("BM_ZoomedRedraw1920x1080/" + std::to_string(zoom)).c_str());
                if (seconds <= 0 || redraw <= 0)
                    continue;
                std::printf("Kept picture at %2d %%, %-15s %7.1f frames/s, time / 100 %% time: "
                            "%5.2f, time / full redraw at %d %%: %.2f\n",
                            zoom, frame.title, 1.0 / seconds, seconds / full, zoom,
                            seconds / redraw);
            }
    }

    double secondsOf(const char* name) const {
        auto found = seconds.find(name);
        return found != seconds.end() ? found->second : 0.0;
    }

    void printOverview() const {
        const struct {
            const char* plain;
            const char* withOverview;
            const char* title;
        } pairs[] = {
            {"BM_FullRedraw1920x1080", "BM_FullRedrawWithOverview1920x1080", "Full redraw"},
            {"BM_ScrollRedraw1920x1080", "BM_ScrollRedrawWithOverview1920x1080",
             "Redraw while scrolling"},
            {"BM_FullRedrawGroundChanged1920x1080",
             "BM_FullRedrawGroundChangedWithOverview1920x1080", "Full redraw, ground changed"},
            {"BM_PaintRedraw1920x1080", "BM_PaintRedrawWithOverview1920x1080",
             "Redraw while painting"},
        };
        std::printf("\nWith the overview open (goal: within 10 %% of the redraw without it)\n");
        for (const auto& pair : pairs) {
            const double plain = secondsOf(pair.plain);
            const double with = secondsOf(pair.withOverview);
            if (plain <= 0 || with <= 0)
                continue;
            std::printf("%-28s %7.1f frames/s, with overview / without: %.2f\n", pair.title,
                        1.0 / with, with / plain);
        }
        const double redraw = secondsOf("BM_FullRedrawGroundChanged1920x1080");
        const double whole = secondsOf("BM_OverviewWholeMap");
        const double chunk = secondsOf("BM_OverviewOneChunk");
        const double sync = secondsOf("BM_OverviewUnchangedSync");
        const double refresh = secondsOf("BM_OverviewRefreshAfterPaint");
        const double period = std::chrono::duration<double>(kOverviewPeriod).count();
        std::printf("Overview of the whole map:   %7.1f ms, %.1f full redraws (ground changed), "
                    "drawn in steps of at most %lld ms\n",
                    whole * 1e3, redraw > 0 ? whole / redraw : 0.0,
                    static_cast<long long>(kOverviewStep.count()));
        std::printf("Overview, one chunk:         %7.2f ms, time / full redraw: %.2f\n",
                    chunk * 1e3, redraw > 0 ? chunk / redraw : 0.0);
        std::printf("Overview, nothing changed:   %7.3f ms per refresh, %.3f %% of its period\n",
                    sync * 1e3, 100.0 * sync / period);
        std::printf("Overview after a painted tile: %5.2f ms per refresh, %.2f %% of its period\n",
                    refresh * 1e3, 100.0 * refresh / period);
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const auto workDir = std::filesystem::temp_directory_path() / "kv-bench-world";
    std::filesystem::create_directories(workDir);
    std::filesystem::current_path(workDir);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio();
    benchmark::Shutdown();
    return 0;
}
