/*
 * Moves a map between the MapEditor and the file format. A save goes through fillImage, which
 * copies the ground and upper entries and treasure markers per tile, object-layer entries per cell
 * and copies of every object into a MapFileImage. laidOutPayload then sizes a CompressedFile from
 * payloadSize and writes the image into it. A load reads and checks a whole image before loadImage
 * replaces the map inside one document batch. applyCells re-blocks marked cells, places tiles and
 * restores markers, and applyObjects hands the objects over to the editor's lists. Every public
 * entry point clears or sets the editor's file error, so callers read the reason there.
 */
#include "editor/MapFileTransfer.h"

#include "editor/MapDocument.h"

#include "editor/EditorResources.h"
#include "editor/MapEditor.h"
#include "editor/MapFileImage.h"
#include "editor/StatusPanes.h"
#include "editor/catalogue/TileCatalogue.h"
#include "engine/base/NYM_File.h"
#include "engine/gfx/GraphicsSystem.h"
#include "engine/pack/CompressedFile.h"
#include "engine/shapes/MGL_ShapeTabManager.h"
#include "engine/shapes/NYM_PicTable.h"
#include "engine/shapes/NYM_Shape.h"
#include "engine/world/NYM_IsoMap.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace {

constexpr int kGroundLayer = TileCatalogue::groundLayer;
constexpr int kObjectLayer = TileCatalogue::objectLayer;
constexpr int kUpperLayer = TileCatalogue::upperLayer;
constexpr int kMarkerTileSet = TileCatalogue::impassableMarkerTileSet;
// A marker with this value becomes a quest treasure on load; any other nonzero marker is an
// ordinary treasure.
constexpr int kQuestTreasure = -2;
constexpr int blockedWalkCode = MapEditor::blockedWalkCode;

std::string paneText(const char* format, int value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

// Record k serves two grids: ground, upper and marker use the tile index, and the object layer
// uses the cell index.
void MapFileTransfer::fillImage(MapFileImage& image) const {
    image.reset(editor.getMapWidth(), editor.getMapHeight());
    for (int col = 0; col < editor.tileCols(); ++col) {
        for (int row = 0; row < editor.tileRows(); ++row) {
            const auto k = static_cast<std::size_t>(editor.getMap()->tileIndex(col, row));
            MapFileCell& cell = image.cells[k];
            const CellTiles& entry = *editor.cellTilesAt(static_cast<int>(k));
            // Without a ground shape or a positive set number, the record keeps kNoTileSet and
            // kNoShape, which applyCells skips.
            if (editor.getMap()->groundCell(col, row) != nullptr &&
                entry.tileSet[kGroundLayer] > 0) {
                cell.tileSet[kGroundLayer] = static_cast<std::uint8_t>(entry.tileSet[kGroundLayer]);
                cell.shape[kGroundLayer] = entry.shape[kGroundLayer];
            }
            if (editor.getMap()->upperCell(col, row) != nullptr &&
                entry.tileSet[kUpperLayer] != 0) {
                cell.tileSet[kUpperLayer] = static_cast<std::uint8_t>(entry.tileSet[kUpperLayer]);
                cell.shape[kUpperLayer] = entry.shape[kUpperLayer];
            }
            cell.marker = editor.getTreasureMarkers()[k];
        }
    }
    // Markers are written only for blocked cells, and a blocked cell even without one.
    for (int col = 0; col < editor.getMapWidth(); ++col) {
        // This pass walks the editor's full map width and height, the cell grid, not the tile grid
        // used above.
        for (int row = 0; row < editor.getMapHeight(); ++row) {
            const bool blocked = editor.getMap()->walkCode(col, row) == blockedWalkCode;
            if (editor.getMap()->objectCell(col, row) == nullptr && !blocked)
                continue;
            const auto k = static_cast<std::size_t>(editor.getMap()->cellIndex(col, row));
            const CellTiles& entry = *editor.cellTilesAt(static_cast<int>(k));
            const int tileSet = entry.tileSet[kObjectLayer];
            // A blocked cell copies whatever its entry holds, including 0 or the marker set. On
            // load, blockMarkedCell reads either of those as a block, so walk codes survive a
            // save.
            if (blocked || (tileSet > 0 && tileSet != kMarkerTileSet)) {
                image.cells[k].tileSet[kObjectLayer] = static_cast<std::uint8_t>(tileSet);
                image.cells[k].shape[kObjectLayer] = entry.shape[kObjectLayer];
            }
        }
    }
    // The image receives copies made with each type's copy constructor; the editor's lists keep
    // their own objects.
    for (ListItem* item = editor.getLinks().getHead(); item != nullptr; item = item->getNext())
        image.links.push_back(std::make_unique<MapLink>(*static_cast<MapLink*>(item)));
    for (ListItem* item = editor.getMonsterSources().getHead(); item != nullptr;
         item = item->getNext())
        image.monsters.push_back(
            std::make_unique<MonsterSource>(*static_cast<MonsterSource*>(item)));
    for (PtrListItem* item = editor.getNpcSources().getHeadItem(); item != nullptr;
         item = item->getNext())
        image.npcs.push_back(std::make_unique<NpcSource>(*static_cast<NpcSource*>(item->getPtr())));
}

// Clears the file error first, so a payload returned here always comes with an empty error.
std::unique_ptr<CompressedFile> MapFileTransfer::laidOutPayload() {
    editor.setLastFileError(std::string());
    if (editor.getMap() == nullptr) {
        editor.setLastFileError("there is no map");
        return nullptr;
    }
    MapFileImage image;
    fillImage(image);
    const std::int64_t size = image.payloadSize();
    // CompressedFile is built from an int size, so payloads above INT32_MAX cannot be laid out.
    if (size > INT32_MAX) {
        editor.setLastFileError("the map is too large to be saved");
        return nullptr;
    }
    auto file = std::make_unique<CompressedFile>(static_cast<int>(size));
    if (!image.write(*file)) {
        editor.setLastFileError("the map could not be laid out in memory");
        return nullptr;
    }
    return file;
}

// With no map, this returns 0 with an empty error and prints nothing.
int MapFileTransfer::save(const char* path) {
    if (editor.getMap() == nullptr) {
        editor.setLastFileError(std::string());
        return 0;
    }
    const std::unique_ptr<CompressedFile> file = laidOutPayload();
    // A compression or write failure sets the error here; laidOutPayload has already set it for
    // layout failures.
    if (file != nullptr && file->compressAndFlush(path) == 0)
        editor.setLastFileError("the file could not be written: " + file->writeErrorText());
    // Success is decided only by the error being empty, which covers both failure paths above.
    if (!editor.lastFileError().empty()) {
        std::printf("Map file %s not saved: %s\n", path, editor.lastFileError().c_str());
        std::fflush(stdout);
        return 0;
    }
    return 1;
}

// Copies the bytes up to the write position. When write filled the buffer sized by payloadSize,
// that is the whole payload.
bool MapFileTransfer::layOut(std::vector<unsigned char>& payload) {
    const std::unique_ptr<CompressedFile> file = laidOutPayload();
    if (file == nullptr)
        return false;
    payload.assign(file->getBuffer(), file->getBuffer() + file->getPosition());
    return true;
}

int MapFileTransfer::refuse(const char* path, const std::string& reason) {
    editor.setLastFileError(reason);
    std::printf("Map file %s refused: %s\n", path, reason.c_str());
    std::fflush(stdout);
    return 0;
}

int MapFileTransfer::load(const char* path) {
    CompressedFile file(path);
    return load(file, path);
}

int MapFileTransfer::load(const unsigned char* bytes, std::size_t length, const char* name) {
    CompressedFile file(bytes, length, name);
    return load(file, name);
}

// The editor's map is untouched until image.read has checked the entire payload; only loadImage
// replaces it.
int MapFileTransfer::load(CompressedFile& file, const char* path) {
    editor.setLastFileError(std::string());
    if (!file.isValid())
        return refuse(path, "not a readable compressed file (" + file.errorText() + ")");
    MapFileImage image;
    std::string reason;
    // The format limit and the map engine's limit both apply, so the smaller one bounds each axis.
    const int largest = std::min(MapFileImage::kMaxDimension, NYM_TiledMap::maxCellsPerAxis);
    if (!image.read(file, largest, reason))
        return refuse(path, reason);
    return loadImage(path, image);
}

// A reversed magic turns on NYM_File's byte-swap setting before the map is built.
int MapFileTransfer::loadImage(const char* path, MapFileImage& image) {
    if (image.hasReversedMagic())
        NYM_File::setForceSwap(1);
    StatusPanes::write(StatusPanes::widthPane, paneText(" Width %d ", image.getWidth()));
    StatusPanes::write(StatusPanes::heightPane, paneText(" Height %d ", image.getHeight()));
    std::printf("filename = %s numtiles = %d height = %d width = %d\n", path, image.getCellCount(),
                image.getHeight(), image.getWidth());
    std::fflush(stdout);
    // Listeners hear of the new map once it is whole.
    const MapDocumentBatch batch(editor.document());
    // Must come before applyCells and applyObjects, which write into the map this creates.
    editor.createMap(image.getWidth(), image.getHeight(), image.getReserved());
    applyCells(image);
    applyObjects(image);
    editor.refreshMapView();
    return 1;
}

// A layer-1 entry of the marker set, or of no set at all, is written only for a blocked cell:
// the cell is blocked again, so the walk codes a save wrote come back with the map.
void MapFileTransfer::blockMarkedCell(const MapFileCell& cell, int cellIndex) {
    const int tileSet = cell.tileSet[kObjectLayer];
    // Any other set, including the empty 255, is an ordinary entry and does not block.
    if (tileSet != 0 && tileSet != kMarkerTileSet)
        return;
    NYM_IsoMap* map = editor.getMap();
    // Record k is a cell index, so column and row are k modulo and divided by the cell columns.
    // With 64 columns, k = 130 blocks cell (2, 2); indices past the grid are ignored.
    if (cellIndex < map->getCellCols() * map->getCellRows())
        map->setWalkCode(cellIndex % map->getCellCols(), cellIndex / map->getCellCols(),
                         blockedWalkCode);
}

void MapFileTransfer::applyCells(const MapFileImage& image) {
    MGL_ShapeTabManager* tables = editor.getResources().shapeTables();
    for (std::size_t k = 0; k < image.cells.size(); ++k) {
        const MapFileCell& cell = image.cells[k];
        blockMarkedCell(cell, static_cast<int>(k));
        for (int layer = 0; layer < MapFileCell::kLayerCount; ++layer) {
            const int tileSet = cell.tileSet[layer];
            // 255 is what the writer puts in an empty entry.
            if (tileSet == 0 || tileSet == MapFileCell::kNoTileSet)
                continue;
            // Marker tiles are drawn only while impassables are shown. Their blocking was already
            // applied by blockMarkedCell.
            if (tileSet == kMarkerTileSet && editor.getShowImpassables() == 0)
                continue;
            // A set with no loaded table is skipped, so that entry stays empty on screen.
            NYM_PicTable* table = tables != nullptr ? tables->getTable(tileSet) : nullptr;
            if (table == nullptr)
                continue;
            // The marker shape is drawn with the editor's own marker picture, not the table's
            // shape.
            const bool marker = tileSet == kMarkerTileSet &&
                                cell.shape[layer] == TileCatalogue::impassableMarkerShape;
            NYM_BaseShape* shape =
                marker ? editor.impassableMarker() : table->getShape(cell.shape[layer]);
            editor.putLoadedTile(static_cast<int>(k), layer, shape, tileSet, cell.shape[layer]);
        }
    }
    // Markers come only from the first tileCols × tileRows records, as fillImage wrote them. With
    // 32 columns, k = 70 is tile (6, 2).
    const int tileCount = editor.tileCols() * editor.tileRows();
    for (int k = 0; k < tileCount; ++k) {
        const int marker = image.cells[static_cast<std::size_t>(k)].marker;
        if (marker == 0)
            continue;
        if (marker == kQuestTreasure)
            editor.setQuestTreasure(k % editor.tileCols(), k / editor.tileCols(), kQuestTreasure);
        else
            editor.setTreasure(k % editor.tileCols(), k / editor.tileCols(), marker);
    }
}

// Releasing a pointer moves ownership to the editor and leaves a null in the image.
void MapFileTransfer::applyObjects(MapFileImage& image) {
    // Objects outside the tile grid join the lists unlabelled, so that a save writes them
    // back as the file held them.
    for (auto& link : image.links) {
        if (image.isInside(link->x, link->y))
            editor.addMapLink(link.release());
        else
            editor.getLinks().addHead(link.release());
    }
    for (auto& monster : image.monsters) {
        // A source inside the grid is recreated from its position, id and set number; its image
        // object is not released and is freed with the image.
        if (image.isInside(monster->x, monster->y))
            editor.setMonsterSource(monster->x, monster->y, monster->monsterId, monster->setNumber);
        else
            editor.getMonsterSources().addHead(monster.release());
    }
    // Labelled as a placed source is: a reload must show what was placed.
    for (auto& npc : image.npcs) {
        // Every NPC source joins the list, but only those inside the grid are labelled.
        if (image.isInside(npc->x, npc->y))
            editor.labelNpcSource(*npc);
        editor.getNpcSources().addHead(npc.release());
    }
}
