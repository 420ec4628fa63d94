/*
 * The tile palette screen: a gold board holds a scroll window whose content is either a
 * placeholder row-column or a grid of framed, half-size shape pictures for the current tile set.
 * showTileSet and fitTo tear the grid down with destroyGrid and build a new one, which installGrid
 * swaps in for the placeholder. Each picture's press packs its picture and shape numbers into
 * client data, and pickCallback unpacks them to replace the choice or toggle an extra one. The
 * current picture's frame is coloured red and the others are transparent. Every change of choice
 * is reported to the document through currentTileChanged.
 */
#include "editor/MapEditor1.h"
#include "editor/MapDocument.h"

#include "editor/EditorResources.h"
#include "editor/MapEditor.h"
#include "editor/StatusPanes.h"
#include "editor/catalogue/TileCatalogue.h"
#include "engine/gfx/GraphicsSelection.h"
#include "engine/gfx/GraphicsSystem.h"
#include "engine/shapes/MGL_ShapeTabManager.h"
#include "engine/shapes/NYM_PicTable.h"
#include "engine/shapes/NYM_Shape.h"
#include "engine/widgets/NYM_Frame.h"
#include "engine/widgets/NYM_RowCol.h"
#include "engine/widgets/NYM_ScrollWindow.h"
#include "engine/widgets/NYM_WidgetFactory.h"
#include "engine/widgets/WidgetAttributes.h"

#include <algorithm>

namespace WA = WidgetAttributes;

// Counts live palettes: the constructor adds one and the destructor takes one away.
int MapEditor1::objectCount = 0;

MapEditor1::MapEditor1(EditorResources& resources)
    : resources(resources), pictureFrames(initialFrameCapacity, nullptr) {
    ++objectCount;
    buildWidgetTree();
    // No grid exists yet, so this only records picture number 12 as marked; the first moveMark
    // will try to clear that frame.
    markedPicture = initialShape;
    currentShape = initialShape;
}

MapEditor1::~MapEditor1() {
    // destroyGrid puts the placeholder back into the scroll window before the grid goes, so the
    // placeholder is deleted below as a child of the scroll window again.
    destroyGrid();
    // The scroll window does not own its content.
    delete placeholder;
    placeholder = nullptr;
    delete rootWidget_;
    rootWidget_ = nullptr;
    --objectCount;
}

void MapEditor1::buildWidgetTree() {
    NYM_Widget* board =
        createWidget(NYM_Widget::kBulletinBoardClass, nullptr,
                     {WA::kWidth, boardWidth, WA::kHeight, boardHeight, WA::kTransparent, 0,
                      WA::kColour, resources.colour("gold"), WA::kEnd});
    scrollWindow = static_cast<NYM_ScrollWindow*>(createWidget(
        NYM_Widget::kScrollWindowClass, board,
        {WA::kWidth, scrollWidth, WA::kHeight, scrollHeight, WA::kColour,
         resources.colour("151,182,165"), WA::kColour2, resources.colour("10,10,10"),
         WA::kTrackColour, resources.colour("191,191,191"), WA::kTransparent, 0, WA::kEnd}));
    placeholder =
        createWidget(NYM_Widget::kRowColClass, scrollWindow,
                     {WA::kSpacing, 1, WA::kColumnAlignment, 0, WA::kOrientation, 1, WA::kEnd});
    // Only a board that is a manager widget is realized.
    if (NYM_ManagerWidget* manager = board != nullptr ? board->asManager() : nullptr)
        manager->realize();
    setRootWidget(board);
}

int MapEditor1::onHotKey(int, int, int) {
    return 0;
}

void MapEditor1::draw() {}

void MapEditor1::refresh() {
    if (rootWidget_ != nullptr)
        rootWidget_->redraw();
}

// Indices past the pictures actually built (or -1) give null, so the marking helpers quietly do
// nothing for them.
NYM_Frame* MapEditor1::pictureFrame(int picture) const {
    if (picture < 0 || picture >= picturesInGrid ||
        picture >= static_cast<int>(pictureFrames.size()))
        return nullptr;
    return pictureFrames[static_cast<std::size_t>(picture)];
}

void MapEditor1::destroyGrid() {
    if (grid == nullptr)
        return;
    // The placeholder takes the grid's place first, so the scroll window never holds the deleted
    // grid.
    if (scrollWindow != nullptr && placeholder != nullptr)
        scrollWindow->replaceChild(grid, placeholder);
    delete grid;
    grid = nullptr;
    // The frames went with the grid; nothing may mark them any more.
    picturesInGrid = 0;
    std::fill(pictureFrames.begin(), pictureFrames.end(), nullptr);
}

void MapEditor1::showTileSet(int tileSet) {
    // The old choices and grid go before the table is looked up, so a set without a table leaves
    // an empty palette while currentTileSet stays as it was.
    alsoChosen.clear();
    destroyGrid();
    MGL_ShapeTabManager* tables = resources.shapeTables();
    NYM_PicTable* table = tables != nullptr ? tables->getTable(tileSet) : nullptr;
    if (table == nullptr)
        return;
    if (MapEditor* editor = resources.mapScreen())
        editor->setCurrentLayer(resources.layerOfTileSet(tileSet));
    currentTileSet = tileSet;
    currentTable = table;
    // The frame vector grows to the table's shape count, so every picture index fits; it never
    // shrinks.
    if (table->getCount() > static_cast<int>(pictureFrames.size()))
        pictureFrames.assign(static_cast<std::size_t>(table->getCount()), nullptr);
    installGrid(buildGrid(*table));
    resources.document().currentTileChanged();
}

NYM_RowCol* MapEditor1::buildGrid(NYM_PicTable& table) {
    auto* column = static_cast<NYM_RowCol*>(createWidget(
        NYM_Widget::kRowColClass, nullptr, {WA::kOrientation, 1, WA::kSpacing, 1, WA::kEnd}));
    const int shapeCount = table.getCount();
    int picture = 0;
    int shapeNumber = 0;
    // Row layout: a row keeps taking pictures while the width so far plus rowSlack stays below
    // rowWidth. For example, 48-pixel pictures in a 534-pixel window give widths 0, 49, ... 441,
    // then 490, which stops the row at 10 pictures.
    for (int rows = 0; rows < maxRows && shapeNumber < shapeCount; ++rows) {
        NYM_Widget* row = createWidget(NYM_Widget::kRowColClass, column,
                                       {WA::kSpacing, 0, WA::kRowAlignment, 1, WA::kEnd});
        int width = 0;
        while (width + rowSlack < rowWidth && shapeNumber <= maxShapeNumber &&
               shapeNumber < shapeCount) {
            // A missing shape advances the shape number but not the picture number, so the two can
            // differ from here on; that is why both travel in the client data.
            if (NYM_Shape* shape = table.getShape(shapeNumber)) {
                const int pictureWidth = shape->width() / 2;
                const int pictureHeight = shape->height() / 2;
                auto* frame = static_cast<NYM_Frame*>(
                    createWidget(NYM_Widget::kFrameClass, row,
                                 {WA::kMarginX, frameMargin, WA::kMarginY, frameMargin, WA::kEnd}));
                pictureFrames[static_cast<std::size_t>(picture)] = frame;
                // For example, picture 3 of shape 5 gives 3 + 5 × 65536 = 327683; pickCallback
                // recovers 5 by division and 3 by remainder. Picture numbers stay below 65536
                // because shape numbers stop at maxShapeNumber.
                const std::intptr_t data = picture + std::intptr_t(shapeNumber) * shapeNumberFactor;
                createWidget(NYM_Widget::kShapeLabelClass, frame,
                             {WA::kWidth, pictureWidth, WA::kHeight, pictureHeight, WA::kShape,
                              static_cast<NYM_BaseShape*>(shape), WA::kScaled, 1,
                              WA::kPressCallback,
                              NYM_WidgetCallback([this](NYM_Widget*, std::intptr_t value,
                                                        std::intptr_t clientData) {
                                  pickCallback(value, clientData);
                              }),
                              WA::kCallbackValue, pickValue, WA::kClientData, data, WA::kEnd});
                width += pictureWidth + 1;
                ++picture;
            }
            ++shapeNumber;
        }
        // Shapes above the last shown number never get a picture.
        if (shapeNumber > maxShapeNumber)
            break;
    }
    picturesInGrid = picture;
    return column;
}

void MapEditor1::installGrid(NYM_RowCol* newGrid) {
    grid = newGrid;
    if (scrollWindow == nullptr)
        return;
    // The grid replaces the placeholder only while the placeholder is still the scroll window's
    // child; otherwise the grid is simply added.
    if (placeholder != nullptr && placeholder->parent() == scrollWindow)
        scrollWindow->replaceChild(placeholder, grid);
    else
        scrollWindow->insertChild(grid);
    scrollWindow->requestUpdate();
    scrollWindow->redraw();
    if (placeholder != nullptr)
        placeholder->redraw();
}

void MapEditor1::setFrameTransparent(int picture) {
    if (NYM_Frame* frame = pictureFrame(picture))
        frame->setValue(WA::kTransparent, 1);
}

void MapEditor1::markPicture(int picture) {
    // The red comes from the current graphics system; without one, or without its red, the frame
    // keeps its colour.
    GraphicsSystem* system = GraphicsSystem::current();
    NYM_Frame* frame = pictureFrame(picture);
    if (frame != nullptr && system != nullptr && system->red() != nullptr)
        frame->setColour(WA::kColour, *system->red());
}

void MapEditor1::clearAlsoChosen() {
    // An extra choice that is also the marked picture keeps its red frame.
    for (const auto& [shape, picture] : alsoChosen)
        if (picture != markedPicture)
            setFrameTransparent(picture);
    alsoChosen.clear();
}

void MapEditor1::pickPicture(int shape, int picture) {
    currentShape = shape;
    moveMark(picture);
    resources.document().currentTileChanged();
}

void MapEditor1::moveMark(int picture) {
    if (markedPicture >= 0)
        setFrameTransparent(markedPicture);
    markedPicture = picture;
    markPicture(picture);
    if (scrollWindow != nullptr)
        scrollWindow->redraw();
}

void MapEditor1::fitTo(int width, int height) {
    // The scroll window takes the area less areaMargin, never below its starting size, and the
    // board keeps its extra width and height over it. For example, width 800 gives a 795-pixel
    // window and an 899-pixel board.
    const int newWidth = std::max(minimumScrollWidth, width - areaMargin);
    const int newHeight = std::max(minimumScrollHeight, height - areaMargin);
    if (scrollWindow == nullptr || rootWidget_ == nullptr ||
        (newWidth == scrollWindow->width() && newHeight == scrollWindow->height()))
        return;
    rowWidth = newWidth;
    scrollWindow->setValue(WA::kWidth, newWidth);
    scrollWindow->setValue(WA::kHeight, newHeight);
    rootWidget_->setValue(WA::kWidth, newWidth + boardWidth - scrollWidth);
    rootWidget_->setValue(WA::kHeight, newHeight + boardHeight - scrollHeight);
    if (grid == nullptr || currentTable == nullptr)
        return;
    // The rows are laid out for a width: build them again, keeping the mark.
    const int marked = markedPicture;
    destroyGrid();
    // The old frames are gone with the grid, so moveMark is given no old mark to clear.
    markedPicture = -1;
    installGrid(buildGrid(*currentTable));
    moveMark(marked);
    // Pictures keep their numbers in rows of any width.
    for (const auto& chosen : alsoChosen)
        markPicture(chosen.second);
}

void MapEditor1::toggleChosen(int shape, int picture) {
    // With no current shape the first press makes it current. Pressing the current shape does
    // nothing, so it cannot be taken out of the choice this way.
    if (currentShape < 0 || shape == currentShape) {
        if (currentShape < 0)
            pickPicture(shape, picture);
        return;
    }
    const auto found = std::find_if(alsoChosen.begin(), alsoChosen.end(),
                                    [shape](const auto& chosen) { return chosen.first == shape; });
    if (found != alsoChosen.end()) {
        setFrameTransparent(found->second);
        alsoChosen.erase(found);
    } else {
        alsoChosen.emplace_back(shape, picture);
        markPicture(picture);
    }
    if (scrollWindow != nullptr)
        scrollWindow->redraw();
    resources.document().currentTileChanged();
}

std::vector<int> MapEditor1::chosenShapes() const {
    std::vector<int> shapes;
    if (currentShape >= 0)
        shapes.push_back(currentShape);
    for (const auto& chosen : alsoChosen)
        shapes.push_back(chosen.first);
    return shapes;
}

// `pictures` lives only for this block, around the rebuild and the marking; the status pane is
// written after it ends.
void MapEditor1::chooseTile(int tileSet, int shape) {
    {
        const GraphicsSelection pictures(paletteSystem);
        showTileSet(tileSet);
        // currentTileSet changes only when the set's table was found, so a different value means
        // the set could not be shown.
        if (currentTileSet != tileSet)
            return;
        // The shape number doubles as the picture number; the two match only while no earlier
        // shape in the table was missing.
        pickPicture(shape, shape);
    }
    StatusPanes::write(StatusPanes::tileSetPane, TileCatalogue::tileSetName(tileSet));
}

void MapEditor1::pickCallback(std::intptr_t value, std::intptr_t clientData) {
    // Presses that carry any value other than pickValue are ignored.
    if (value != pickValue)
        return;
    const int shape = static_cast<int>(clientData / shapeNumberFactor);
    const int picture = static_cast<int>(clientData % shapeNumberFactor);
    if (extendingChoice) {
        toggleChosen(shape, picture);
        return;
    }
    // A plain press drops the extra choices and their red frames before making the pressed shape
    // current.
    clearAlsoChosen();
    pickPicture(shape, picture);
}
