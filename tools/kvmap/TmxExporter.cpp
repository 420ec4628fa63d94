/*
 * Exports the editor's loaded map as a Tiled staggered TMX file, with one PNG sheet per shape
 * table in use. write() asks collectTileSets() which tables the cells use and has makeSheet()
 * paint each table's shapes into a grid, finding transparency by drawing every shape over a dark
 * and a light background. Each sheet is saved beside the TMX and given a block of global tile ids.
 * The TMX then gets ground and upper tile layers as CSV, the object layer's shapes as tile objects
 * on the finer cell grid, and links, sources and treasures as point objects. usedSets and sheets
 * are rebuilt on every call.
 */
#include "tools/kvmap/TmxExporter.h"
#include "engine/world/IsoGeometry.h"

#include "engine/base/AtomicFileWriter.h"
#include "engine/kit/ImageFileWriter.h"

#include "editor/CellTiles.h"
#include "editor/EditorResources.h"
#include "editor/MapEditor.h"
#include "editor/MapLink.h"
#include "editor/MonsterSource.h"
#include "editor/NpcSource.h"
#include "editor/catalogue/TileCatalogue.h"
#include "engine/gfx/MGL_GraphicsSystem.h"
#include "engine/kit/KitSurface.h"
#include "engine/shapes/MGL_ShapeTabManager.h"
#include "engine/shapes/NYM_BaseShape.h"
#include "engine/shapes/NYM_PicTable.h"
#include "engine/shapes/NYM_Shape.h"
#include "engine/world/NYM_IsoMap.h"
#include "tools/kvmap/MapToolSession.h"
#include "tools/kvmap/TmxMapFields.h"

#include <QFile>
#include <QPainter>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

constexpr int kGroundLayer = TileCatalogue::groundLayer;
constexpr int kObjectLayer = TileCatalogue::objectLayer;
constexpr int kUpperLayer = TileCatalogue::upperLayer;
constexpr int kNoTileSet = 255;
constexpr std::uint16_t kDark = 0x0000;
constexpr std::uint16_t kLight = 0xFFFF;

// Writes one Tiled property; with no type the attribute is left out, which Tiled reads as a
// string.
void property(QXmlStreamWriter& xml, const char* name, const QString& value,
              const char* type = nullptr) {
    xml.writeStartElement("property");
    xml.writeAttribute("name", name);
    if (type != nullptr)
        xml.writeAttribute("type", type);
    xml.writeAttribute("value", value);
    xml.writeEndElement();
}

} // namespace

// Marks each tile set that some cell uses, true when any of its uses is on the ground layer, which
// later makes makeSheet() draw the whole set with draw() rather than drawTransparent(). Set 0,
// kNoTileSet and negative shapes mean an empty layer, and entries from index getTileCount() upward
// count only for the object layer.
void TmxExporter::collectTileSets() {
    usedSets.clear();
    MapEditor* editor = session.editor();
    NYM_IsoMap* map = editor->getMap();
    const int cells = map->getCellCols() * map->getCellRows();
    const int tiles = map->getTileCount();
    for (int k = 0; k < cells; ++k) {
        const CellTiles* entry = editor->cellTilesAt(k);
        for (int layer = 0; layer < CellTiles::kLayerCount; ++layer) {
            const int tileSet = entry->tileSet[layer];
            if (tileSet == 0 || tileSet == kNoTileSet || entry->shape[layer] < 0)
                continue;
            if (layer != kObjectLayer && k >= tiles)
                continue;
            // The OR keeps a ground use once found, and operator[] inserts the set as false on its
            // first other use.
            usedSets[tileSet] = usedSets[tileSet] || layer == kGroundLayer;
        }
    }
}

// The shape as the renderer paints it: drawn once over a dark and once over a light
// surface, a pixel that comes out the same both times is opaque.
QImage TmxExporter::shapePicture(NYM_PicTable& table, int shape, bool groundDraw) {
    NYM_BaseShape* picture = table.getShape(shape);
    if (picture == nullptr || picture->width() <= 0 || picture->height() <= 0)
        return {};
    const int w = picture->width();
    const int h = picture->height();
    MGL_GraphicsSystem& system = MGL_GraphicsSystem::instance(0);
    KitSurface* surface = system.getRenderDC();
    QImage passes[2];
    const std::uint16_t backgrounds[2] = {kDark, kLight};
    for (int pass = 0; pass < 2; ++pass) {
        surface->clear(backgrounds[pass]);
        // Clips drawing to the top-left w x h box, the area copied out below.
        system.setClipRect(0, 0, w - 1, h - 1);
        if (groundDraw)
            picture->draw(0, 0);
        else
            picture->drawTransparent(0, 0);
        passes[pass] = surface->image().copy(0, 0, w, h).convertToFormat(QImage::Format_ARGB32);
    }
    QImage result(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        const auto* dark = reinterpret_cast<const QRgb*>(passes[0].constScanLine(y));
        const auto* light = reinterpret_cast<const QRgb*>(passes[1].constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < w; ++x)
            out[x] = dark[x] == light[x] ? dark[x] : qRgba(0, 0, 0, 0);
    }
    return result;
}

// Lays every shape of the table into a near-square grid of equal cells as large as the largest
// shape, each bottom-aligned in its cell. With 10 shapes, columns = ceil(sqrt 10) = 4 and rows =
// 3, leaving two cells empty. An empty table still counts as 1, so its sheet and gid block are
// never zero-sized; the result is false only when the table is missing.
bool TmxExporter::makeSheet(SheetInfo& sheet, bool groundDraw) {
    NYM_PicTable* table = session.resources()->shapeTables()->getTable(sheet.tileSet);
    if (table == nullptr)
        return false;
    sheet.count = std::max(table->getCount(), 1);
    for (int s = 0; s < table->getCount(); ++s) {
        if (NYM_BaseShape* shape = table->getShape(s)) {
            sheet.cellWidth = std::max(sheet.cellWidth, shape->width());
            sheet.cellHeight = std::max(sheet.cellHeight, shape->height());
        }
    }
    sheet.cellWidth = std::max(sheet.cellWidth, 1);
    sheet.cellHeight = std::max(sheet.cellHeight, 1);
    sheet.columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(sheet.count))));
    const int rows = (sheet.count + sheet.columns - 1) / sheet.columns;
    // No shape exceeds one cell, so this single growth lets shapePicture() draw every shape on the
    // shared render surface.
    session.ensureSurface(sheet.cellWidth, sheet.cellHeight);
    sheet.picture =
        QImage(sheet.columns * sheet.cellWidth, rows * sheet.cellHeight, QImage::Format_ARGB32);
    sheet.picture.fill(Qt::transparent);
    QPainter painter(&sheet.picture);
    // Source mode copies each shape's transparent pixels as they are instead of blending them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int s = 0; s < table->getCount(); ++s) {
        const QImage shape = shapePicture(*table, s, groundDraw);
        if (shape.isNull())
            continue;
        const int x = (s % sheet.columns) * sheet.cellWidth;
        // Shape 5 of a 4-column sheet goes in column 1, row 1, and a 20-high shape in a 32-high
        // cell starts 12 pixels lower, so shapes are bottom-aligned.
        const int y = (s / sheet.columns) * sheet.cellHeight + sheet.cellHeight - shape.height();
        painter.drawImage(x, y, shape);
    }
    return true;
}

// Zero is Tiled's empty tile, returned for a set without a sheet or a shape outside its table;
// otherwise shapes count on from firstGid, so firstGid 101 and shape 4 give 105.
int TmxExporter::gidOf(int tileSet, int shape) const {
    const auto found = sheets.find(tileSet);
    if (found == sheets.end() || shape < 0 || shape >= found->second.count)
        return 0;
    return found->second.firstGid + shape;
}

// Any layer other than ground reads the map's upper cell. A tile gets a gid only where the map
// holds a shape on that layer, with set and shape taken from the editor's record. Values are
// comma-separated, one map row per line, with no comma after the last.
void TmxExporter::writeTileLayer(QXmlStreamWriter& xml, int id, const char* name, int layer) const {
    MapEditor* editor = session.editor();
    NYM_IsoMap* map = editor->getMap();
    xml.writeStartElement("layer");
    xml.writeAttribute("id", QString::number(id));
    xml.writeAttribute("name", name);
    xml.writeAttribute("width", QString::number(map->getTileCols()));
    xml.writeAttribute("height", QString::number(map->getTileRows()));
    xml.writeStartElement("data");
    xml.writeAttribute("encoding", "csv");
    QString csv("\n");
    for (int row = 0; row < map->getTileRows(); ++row) {
        for (int col = 0; col < map->getTileCols(); ++col) {
            const CellTiles* entry = editor->cellTilesAt(map->tileIndex(col, row));
            NYM_BaseShape* placed =
                layer == kGroundLayer ? map->groundCell(col, row) : map->upperCell(col, row);
            const int gid =
                placed != nullptr ? gidOf(entry->tileSet[layer], entry->shape[layer]) : 0;
            csv += QString::number(gid);
            if (row + 1 < map->getTileRows() || col + 1 < map->getTileCols())
                csv += ',';
        }
        csv += '\n';
    }
    xml.writeCharacters(csv);
    xml.writeEndElement();
    xml.writeEndElement();
}

// Cell-layer shapes are tile objects: Tiled keeps the map's one tile grid, while these sit
// on the finer cell grid. A tile object's position is its bottom-left corner.
void TmxExporter::writeObjects(QXmlStreamWriter& xml, int id, int& nextObject) const {
    MapEditor* editor = session.editor();
    NYM_IsoMap* map = editor->getMap();
    const int w = map->getCellWidth();
    const int h = map->getCellHeight();
    // The same half-tile shift that writeMarks() applies, so objects and marks share one offset.
    const int shiftX = map->getTileWidth() / 2;
    const int shiftY = map->getTileHeight() / 2;
    xml.writeStartElement("objectgroup");
    xml.writeAttribute("id", QString::number(id));
    xml.writeAttribute("name", TmxMapFields::objectLayer);
    for (int row = 0; row < map->getCellRows(); ++row) {
        for (int col = 0; col < map->getCellCols(); ++col) {
            // Cells without an object are skipped, as are objects whose set got no sheet (gid 0).
            if (map->objectCell(col, row) == nullptr)
                continue;
            const CellTiles* entry = editor->cellTilesAt(map->cellIndex(col, row));
            const int gid = gidOf(entry->tileSet[kObjectLayer], entry->shape[kObjectLayer]);
            if (gid == 0)
                continue;
            const SheetInfo& sheet = sheets.at(entry->tileSet[kObjectLayer]);
            const int left = IsoGeometry::diamondLeft(col, row, w);
            // The bottom edge of the cell's diamond: its row middle plus half a cell height.
            const int bottom = IsoGeometry::rowMiddle(row, h) + h / 2;
            xml.writeStartElement("object");
            xml.writeAttribute("id", QString::number(nextObject++));
            xml.writeAttribute("gid", QString::number(gid));
            xml.writeAttribute("x", QString::number(left + shiftX));
            xml.writeAttribute("y", QString::number(bottom + shiftY));
            // The sheet's cell size rather than the shape's, since each shape is bottom-aligned
            // within a cell of that size.
            xml.writeAttribute("width", QString::number(sheet.cellWidth));
            xml.writeAttribute("height", QString::number(sheet.cellHeight));
            xml.writeEndElement();
        }
    }
    xml.writeEndElement();
}

// Links, monster sources, treasures and NPC sources as points at their tile's centre.
void TmxExporter::writeMarks(QXmlStreamWriter& xml, int id, int& nextObject) const {
    MapEditor* editor = session.editor();
    NYM_IsoMap* map = editor->getMap();
    const int shiftX = map->getTileWidth() / 2;
    const int shiftY = map->getTileHeight() / 2;
    xml.writeStartElement("objectgroup");
    xml.writeAttribute("id", QString::number(id));
    xml.writeAttribute("name", TmxMapFields::markLayer);
    // Places a point at its tile's centre: a tile drawn at (64, 32) with 64x32 tiles lands at
    // (128, 64) after the half-tile shift and the centre offset. Col and row are always written as
    // int properties before the caller's own, and ids continue from the tile objects through
    // nextObject.
    auto point = [&](int col, int row, const QString& type, const QString& name,
                     const std::function<void()>& properties) {
        int x = 0, y = 0;
        map->tileToScreen(col, row, x, y);
        xml.writeStartElement("object");
        xml.writeAttribute("id", QString::number(nextObject++));
        xml.writeAttribute("name", name);
        xml.writeAttribute("type", type);
        xml.writeAttribute("x", QString::number(x + shiftX + map->getTileWidth() / 2));
        xml.writeAttribute("y", QString::number(y + shiftY + map->getTileHeight() / 2));
        xml.writeStartElement("properties");
        property(xml, TmxMapFields::col, QString::number(col), "int");
        property(xml, TmxMapFields::row, QString::number(row), "int");
        properties();
        xml.writeEndElement();
        xml.writeEmptyElement("point");
        xml.writeEndElement();
    };
    // Marks go out in this order: links, monster sources, NPC sources, then treasures tile by
    // tile, so object ids follow it. Link fields come from TmxMapFields' tables of member
    // pointers.
    for (ListItem* item = editor->getLinks().getHead(); item != nullptr; item = item->getNext()) {
        auto* l = static_cast<MapLink*>(item);
        point(l->x, l->y, TmxMapFields::linkType, l->linkName.c_str(), [&] {
            for (const TmxMapFields::LinkText& text : TmxMapFields::linkTexts())
                property(xml, text.name, (l->*text.field).c_str());
            for (const TmxMapFields::LinkNumber& number : TmxMapFields::linkNumbers())
                property(xml, number.name, QString::number(l->*number.field), "int");
        });
    }
    for (ListItem* item = editor->getMonsterSources().getHead(); item != nullptr;
         item = item->getNext()) {
        auto* m = static_cast<MonsterSource*>(item);
        point(m->x, m->y, TmxMapFields::monsterType, m->monsterId.c_str(), [&] {
            property(xml, TmxMapFields::setNumber, QString::number(m->setNumber), "int");
        });
    }
    for (PtrListItem* item = editor->getNpcSources().getHeadItem(); item != nullptr;
         item = item->getNext()) {
        // The NPC list holds pointers, so each item's NpcSource is reached through getPtr().
        auto* n = static_cast<NpcSource*>(item->getPtr());
        point(n->x, n->y, TmxMapFields::npcType, n->name.c_str(), [&] {
            property(xml, TmxMapFields::roleCode, QString::number(n->roleCode), "int");
            property(xml, TmxMapFields::animNumber, QString::number(n->animNumber), "int");
        });
    }
    for (int row = 0; row < map->getTileRows(); ++row)
        for (int col = 0; col < map->getTileCols(); ++col)
            if (const int marker = editor->treasureMarkerAt(map->tileIndex(col, row)))
                point(col, row, TmxMapFields::treasureType, TmxMapFields::treasureType,
                      [&] { property(xml, TmxMapFields::marker, QString::number(marker), "int"); });
    xml.writeEndElement();
}

// Fails only without a loaded map, when a sheet's PNG cannot be saved, or when the TMX cannot be
// written; sheets saved before a failure stay on disk. A table that cannot be found gets no sheet
// and no gids, so its tiles come out as 0.
bool TmxExporter::write(const std::string& tmxPath, std::string& error) {
    MapEditor* editor = session.editor();
    NYM_IsoMap* map = editor != nullptr ? editor->getMap() : nullptr;
    if (map == nullptr) {
        error = "no map is loaded";
        return false;
    }
    collectTileSets();
    sheets.clear();
    const fs::path target(tmxPath);
    const std::string stem = target.stem().string();
    int firstGid = 1;
    for (const auto& [tileSet, ground] : usedSets) {
        SheetInfo sheet;
        sheet.tileSet = tileSet;
        if (!makeSheet(sheet, ground))
            continue;
        sheet.firstGid = firstGid;
        // Gid blocks sit end to end: sheets of 10 and 4 shapes take firstGid 1 and 11, and a next
        // one would start at 15.
        firstGid += sheet.count;
        char number[16];
        std::snprintf(number, sizeof number, "%03d", tileSet);
        // For map.tmx and set 7 this gives map-set007.png beside the TMX.
        sheet.fileName = stem + "-set" + number + ".png";
        const fs::path picturePath = target.parent_path() / sheet.fileName;
        if (!ImageFileWriter::save(sheet.picture, picturePath.string(), "PNG", error))
            return false;
        sheets[tileSet] = std::move(sheet);
    }

    QByteArray document;
    QXmlStreamWriter xml(&document);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeStartElement("map");
    xml.writeAttribute("version", "1.8");
    xml.writeAttribute("orientation", "staggered");
    xml.writeAttribute("renderorder", "right-down");
    xml.writeAttribute("width", QString::number(map->getTileCols()));
    xml.writeAttribute("height", QString::number(map->getTileRows()));
    xml.writeAttribute("tilewidth", QString::number(map->getTileWidth()));
    xml.writeAttribute("tileheight", QString::number(map->getTileHeight()));
    xml.writeAttribute("infinite", "0");
    xml.writeAttribute("staggeraxis", "y");
    xml.writeAttribute("staggerindex", "odd");
    // Four layers are written with ids 1 to 4, so 5 is the next free id.
    xml.writeAttribute("nextlayerid", "5");
    // Room for one object per cell, one per tile for treasures, and one per link, monster and NPC
    // source, counted on from the first id 1.
    const int objectIds = 1 + map->getCellCols() * map->getCellRows() + map->getTileCount() +
                          editor->getLinks().getCount() + editor->getMonsterSources().getCount() +
                          editor->getNpcSources().getCount();
    xml.writeAttribute("nextobjectid", QString::number(objectIds));
    xml.writeStartElement("properties");
    property(xml, TmxMapFields::cellCols, QString::number(map->getCellCols()), "int");
    property(xml, TmxMapFields::cellRows, QString::number(map->getCellRows()), "int");
    xml.writeEndElement();
    for (const auto& [tileSet, sheet] : sheets) {
        xml.writeStartElement("tileset");
        xml.writeAttribute("firstgid", QString::number(sheet.firstGid));
        xml.writeAttribute("name", QString::fromStdString(TmxMapFields::tileSetName(tileSet)));
        xml.writeAttribute("tilewidth", QString::number(sheet.cellWidth));
        xml.writeAttribute("tileheight", QString::number(sheet.cellHeight));
        xml.writeAttribute("tilecount", QString::number(sheet.count));
        xml.writeAttribute("columns", QString::number(sheet.columns));
        xml.writeStartElement("image");
        xml.writeAttribute("source", QString::fromStdString(sheet.fileName));
        xml.writeAttribute("width", QString::number(sheet.picture.width()));
        xml.writeAttribute("height", QString::number(sheet.picture.height()));
        xml.writeEndElement();
        xml.writeEndElement();
    }
    // One counter serves both object groups, so tile objects and marks never share an id. Layers
    // go in drawing order: ground, object shapes, upper, marks.
    int nextObject = 1;
    writeTileLayer(xml, 1, TmxMapFields::groundLayer, kGroundLayer);
    writeObjects(xml, 2, nextObject);
    writeTileLayer(xml, 3, TmxMapFields::upperLayer, kUpperLayer);
    writeMarks(xml, 4, nextObject);
    xml.writeEndElement();
    xml.writeEndDocument();
    // The document is still in memory, so an error here leaves any TMX on disk untouched.
    if (xml.hasError()) {
        error = "cannot write " + tmxPath;
        return false;
    }
    return AtomicFileWriter::writeFile(
        tmxPath, std::string_view(document.constData(), static_cast<std::size_t>(document.size())),
        &error);
}
