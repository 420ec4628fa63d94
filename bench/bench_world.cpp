// A full redraw of a 1920x1080 map view over a dense 199x199-cell map (ground everywhere,
// 96x200 upper-layer tiles on a third of the tiles, objects, 200 sprites standing in view and
// labels), reported in frames per second beside one plain copy of a whole 1920x1080 surface
// measured in the same run. The ratio redraw time / copy time is the figure; the goal is 4 or
// less. The same redraw while scrolling and after a change of the ground (which the view
// otherwise keeps between frames) are printed beside it.

#include "engine/gfx/MGL_Font.h"
#include "engine/gfx/MGL_GraphicsSystem.h"
#include "engine/gfx/NamedColorTable.h"
#include "engine/kit/KitImageWindow.h"
#include "engine/kit/KitSurface.h"
#include "engine/shapes/MGL_Shape.h"
#include "engine/shapes/NYM_MapShape.h"
#include "engine/widgets/NYM_DrawingArea.h"
#include "engine/widgets/NYM_ManagerWidget.h"
#include "engine/widgets/NYM_WidgetFactory.h"
#include "engine/widgets/WidgetAttributes.h"
#include "engine/world/NYM_IsoMap.h"
#include "engine/world/NYM_MapView.h"
#include "engine/world/NYM_sSprite.h"

#include "bench/BenchPictures.h"
#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>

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
