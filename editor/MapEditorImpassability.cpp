// The walk codes the map shapes declare: a tile blocks cells around its anchor by its edge
// codes, a removal frees them, and a refresh blocks again what every placed shape declares.

#include "editor/MapEditor.h"

#include "editor/EditorResources.h"
#include "editor/MapChangeLog.h"
#include "editor/MapDocument.h"
#include "editor/catalogue/TileCatalogue.h"
#include "engine/shapes/MGL_ShapeTabManager.h"
#include "engine/shapes/NYM_MapShape.h"
#include "engine/world/NYM_IsoMap.h"

#include <utility>

namespace {

constexpr int kGroundLayer = TileCatalogue::groundLayer;
constexpr int kObjectLayer = TileCatalogue::objectLayer;
constexpr int kUpperLayer = TileCatalogue::upperLayer;
constexpr int kMarkerTileSet = TileCatalogue::impassableMarkerTileSet;
constexpr int kMarkerShape = TileCatalogue::impassableMarkerShape;

// Neighbours of an anchor cell, by compass point.
struct Offset {
    int dc;
    int dr;
};
constexpr Offset kN{0, -2};
constexpr Offset kNE{0, -1};
constexpr Offset kNW{-1, -1};
constexpr Offset kW{-1, 0};
constexpr Offset kE{1, 0};
constexpr Offset kS{0, 2};
constexpr Offset kSE{0, 1};
constexpr Offset kSW{-1, 1};
// The three cells of each side of a tile, in the order of its edge codes.
constexpr Offset kSideCells[NYM_MapShape::kSideCount][NYM_MapShape::kCellsPerSide] = {
    {kN, kNE, kE}, {kW, kSW, kS}, {kN, kNW, kW}, {kE, kSE, kS}};
constexpr Offset kNeighbours[8] = {kN, kNE, kNW, kW, kE, kS, kSE, kSW};

void anchorOf(int col, int row, int& anchorCol, int& anchorRow) {
    anchorCol = 2 * col + row % 2;
    anchorRow = 2 * row;
}

} // namespace

void MapEditor::blockCell(int col, int row, NYM_BaseShape* marker, int markerTileSet) {
    if (!insideCellGrid(col, row))
        return;
    writeWalkCode(col, row, blockedWalkCode);
    writeSlot(MapSlot{kObjectLayer, col, row, marker, markerTileSet, kMarkerShape});
}

void MapEditor::applyTileImpassability(NYM_MapShape* shape, int col, int row) {
    if (map == nullptr || shape == nullptr || !insideTileGrid(col, row))
        return;
    NYM_BaseShape* marker = nullptr;
    int markerTileSet = 0;
    if (showImpassables != 0) {
        markerTileSet = kMarkerTileSet;
        marker = impassableMarker();
    }
    int anchorCol = 0;
    int anchorRow = 0;
    anchorOf(col, row, anchorCol, anchorRow);
    if (shape->getCentreCode() == NYM_MapShape::kImpassable)
        writeWalkCode(anchorCol, anchorRow, blockedWalkCode);
    for (int side = 0; side < NYM_MapShape::kSideCount; ++side) {
        for (int i = 0; i < NYM_MapShape::kCellsPerSide; ++i) {
            if (shape->getEdgeCode(side, i) != NYM_MapShape::kImpassable)
                continue;
            const Offset offset = kSideCells[side][i];
            blockCell(anchorCol + offset.dc, anchorRow + offset.dr, marker, markerTileSet);
        }
    }
    queueRootRedraw();
}

NYM_BaseShape* MapEditor::impassableMarker() {
    MGL_ShapeTabManager* tables = resources.shapeTables();
    return markerTint.shown(tables != nullptr ? tables->getShape(kMarkerTileSet, kMarkerShape)
                                              : nullptr);
}

// Markers already shown take the new colour; nothing a save writes changes.
void MapEditor::setImpassableTint(std::optional<std::uint32_t> rgb) {
    if (markerTint.tint() == rgb)
        return;
    markerTint.setTint(rgb);
    if (map == nullptr || showImpassables == 0)
        return;
    NYM_BaseShape* marker = impassableMarker();
    // A colour is no edit: the new markers must not join an action being recorded.
    std::unique_ptr<MapChangeLog> recording = std::move(changeLog);
    const MapDocumentBatch batch(document());
    for (int row = 0; row < mapHeight; ++row) {
        for (int col = 0; col < mapWidth; ++col) {
            const CellTiles& entry = cellTiles[static_cast<std::size_t>(map->cellIndex(col, row))];
            if (entry.tileSet[kObjectLayer] == kMarkerTileSet &&
                entry.shape[kObjectLayer] == kMarkerShape)
                writeSlot(MapSlot{kObjectLayer, col, row, marker, kMarkerTileSet, kMarkerShape});
        }
    }
    changeLog = std::move(recording);
    queueRootRedraw();
}

void MapEditor::clearCellImpassability(int col, int row) {
    if (map == nullptr)
        return;
    int anchorCol = 0;
    int anchorRow = 0;
    anchorOf(col, row, anchorCol, anchorRow);
    writeWalkCode(anchorCol, anchorRow, passableWalkCode);
    for (const Offset& offset : kNeighbours) {
        const int c = anchorCol + offset.dc;
        const int r = anchorRow + offset.dr;
        if (!insideCellGrid(c, r))
            continue;
        writeWalkCode(c, r, passableWalkCode);
        writeSlot(MapSlot{kObjectLayer, c, r, nullptr, 0, 0});
    }
    queueRootRedraw();
}

// An object works on its own cell only: a map shape whose centre is impassable blocks it,
// anything else placed there, or its removal, frees it. (A cell left blocked under an object
// that does not block could not be told from a free one in the file.)
void MapEditor::applyObjectImpassability(NYM_BaseShape* shape, int col, int row) {
    auto* mapShape = dynamic_cast<NYM_MapShape*>(shape);
    const bool blocks =
        mapShape != nullptr && mapShape->getCentreCode() == NYM_MapShape::kImpassable;
    writeWalkCode(col, row, blocks ? blockedWalkCode : passableWalkCode);
    queueRootRedraw();
}

void MapEditor::refreshImpassables() {
    if (map == nullptr)
        return;
    const MapDocumentBatch batch(document());
    for (int col = 0; col < tileCols(); ++col)
        for (int row = 0; row < tileRows(); ++row)
            if (NYM_MapShape* shape = placedMapShape(col, row, kGroundLayer))
                applyTileImpassability(shape, col, row);
    for (int col = 0; col < mapWidth; ++col) {
        for (int row = 0; row < mapHeight; ++row) {
            const CellTiles& entry = cellTiles[static_cast<std::size_t>(map->cellIndex(col, row))];
            if (entry.tileSet[kObjectLayer] == kMarkerTileSet)
                continue;
            auto* shape = dynamic_cast<NYM_MapShape*>(map->objectCell(col, row));
            if (shape != nullptr && shape->getCentreCode() == NYM_MapShape::kImpassable)
                writeWalkCode(col, row, blockedWalkCode);
        }
    }
    for (int col = 0; col < tileCols(); ++col)
        for (int row = 0; row < tileRows(); ++row)
            if (NYM_MapShape* shape = placedMapShape(col, row, kUpperLayer))
                applyTileImpassability(shape, col, row);
}

// An animation made for a placed tile blocks as the shape chosen for it did when it was
// placed (and as that shape does when the map is loaded again).
NYM_MapShape* MapEditor::placedMapShape(int col, int row, int layer) const {
    NYM_BaseShape* shown = shapeAt(col, row, layer);
    if (auto* mapShape = dynamic_cast<NYM_MapShape*>(shown))
        return mapShape;
    MGL_ShapeTabManager* tables = resources.shapeTables();
    if (shown == nullptr || animations.count(shown) == 0 || tables == nullptr)
        return nullptr;
    const CellTiles& entry = cellTiles[static_cast<std::size_t>(map->tileIndex(col, row))];
    return dynamic_cast<NYM_MapShape*>(tables->getShape(entry.tileSet[layer], entry.shape[layer]));
}
