#include "engine/world/MapRegionRenderer.h"

#include "engine/gfx/MGL_GraphicsSystem.h"
#include "engine/kit/KitImageWindow.h"
#include "engine/kit/KitSurface.h"
#include "engine/shapes/NYM_BaseShape.h"
#include "engine/widgets/NYM_DrawingArea.h"
#include "engine/widgets/NYM_ManagerWidget.h"
#include "engine/widgets/NYM_WidgetFactory.h"
#include "engine/widgets/WidgetAttributes.h"
#include "engine/world/AnimatedShapes.h"
#include "engine/world/NYM_MapView.h"
#include "engine/world/NYM_TiledMap.h"

#include <algorithm>
#include <vector>

namespace WA = WidgetAttributes;

namespace {

// Selects a graphics system for the scope and restores the one selected before.
class SystemSelection {
public:
    explicit SystemSelection(int number) : previous(GraphicsSystem::currentNumber()) {
        selectGraphicsSystem(number);
    }
    ~SystemSelection() { selectGraphicsSystem(previous); }
    SystemSelection(const SystemSelection&) = delete;
    SystemSelection& operator=(const SystemSelection&) = delete;

private:
    int previous;
};

// Keeps what the map's own views show (labels, highlight) out of one drawing.
class PlainPictureScope {
public:
    explicit PlainPictureScope(NYM_TiledMap& map)
        : map(map), labels(map.getLabelsVisible()), highlightCol(map.getHighlightCol()),
          highlightRow(map.getHighlightRow()) {
        map.setLabelsVisible(0);
        map.setHighlight(-1, -1);
    }
    ~PlainPictureScope() {
        map.setLabelsVisible(labels);
        map.setHighlight(highlightCol, highlightRow);
    }
    PlainPictureScope(const PlainPictureScope&) = delete;
    PlainPictureScope& operator=(const PlainPictureScope&) = delete;

private:
    NYM_TiledMap& map;
    int labels;
    int highlightCol;
    int highlightRow;
};

// The graphics system keeps its window to the end of the process, so the window does too.
KitImageWindow& hiddenWindow() {
    static KitImageWindow window;
    return window;
}

} // namespace

MapRegionRenderer::MapRegionRenderer(int system, int maxWidth, int maxHeight)
    : systemNumber(system), widthLimit(std::max(1, maxWidth)), heightLimit(std::max(1, maxHeight)) {
    SystemSelection selection(systemNumber);
    MGL_GraphicsSystem& gs = MGL_GraphicsSystem::instance(systemNumber);
    // Nothing is shown: the window stays tiny, only the render surface has the full size.
    constexpr int hiddenWindowSize = 16;
    gs.initOnWindowAt(widthLimit, heightLimit, hiddenWindowSize, hiddenWindowSize, 0, 0,
                      &hiddenWindow());
}

MapRegionRenderer::~MapRegionRenderer() {
    view.reset();
    board.reset();
}

void MapRegionRenderer::prepare(NYM_TiledMap& map) {
    // The view starts a tile above the region, as tiles reach a little below the cell they
    // stand in; below it the view's ranges take in ground a tile high, taller ground needs
    // the view longer.
    reachAbove = map.getTileHeight();
    groundOverhang = std::max(0, map.getTallestGround() - map.getTileHeight());
    prepared = true;
}

// The view is made as large as the regions drawn (smaller ones, at the map's edges, reuse
// it): a larger one would walk more of the map's rows and columns for every region.
void MapRegionRenderer::fitView(int width, int height) {
    if (area != nullptr && area->width() >= width && area->height() >= height)
        return;
    view.reset();
    board.reset(createWidget(NYM_Widget::kBulletinBoardClass, nullptr,
                             {WA::kWidth, width, WA::kHeight, height, WA::kEnd}));
    area = static_cast<NYM_DrawingArea*>(createWidget(
        NYM_Widget::kDrawingAreaClass, board.get(),
        {WA::kXInParent, 0, WA::kYInParent, 0, WA::kWidth, width, WA::kHeight, height, WA::kEnd}));
    board->asManager()->realize();
    view = std::make_unique<NYM_MapView>();
    view->setDrawingArea(area);
}

const KitSurface& MapRegionRenderer::draw(NYM_TiledMap& map, const KitRect& region) {
    SystemSelection selection(systemNumber);
    MGL_GraphicsSystem& gs = MGL_GraphicsSystem::instance(systemNumber);
    KitSurface& surface = *gs.getRenderDC();
    if (!prepared)
        prepare(map);
    const int width = std::min(region.width(), widthLimit);
    const int height = std::min(region.height(), heightLimit);
    if (width <= 0 || height <= 0 || !map.hasArrays())
        return surface;
    fitView(width, reachAbove + height + groundOverhang);
    PlainPictureScope plain(map);
    view->setMap(&map);
    // The view clamps its scroll position to the map, which only widens its ranges.
    view->scrollBy(region.left - view->getScrollX(), region.top - reachAbove - view->getScrollY());
    gs.setClipRect(0, 0, width - 1, height - 1);
    map.render(view.get(), 0, 0, NYM_ViewArea{-region.left, -region.top, width, height},
               NYM_MapView::fullZoom, NYM_MapView::fullZoom);
    releaseAnimations();
    view->setMap(nullptr);
    return surface;
}

void MapRegionRenderer::releaseAnimations() {
    const std::vector<NYM_Subject*> observed = view->subjectList();
    for (NYM_Subject* subject : observed) {
        NYM_BaseShape* animation = AnimatedShapes::asAnimation(subject);
        if (animation == nullptr)
            continue;
        view->detach(subject);
        if (animation->observerCount() == 0)
            AnimatedShapes::stop(animation);
    }
}
