#pragma once

#include <QImage>

#include <map>
#include <string>
#include <vector>

class MapToolSession;
class NYM_PicTable;
class QXmlStreamWriter;

// Writes the editor's current map as a Tiled map: staggered isometric (stagger axis y, odd
// rows shifted), 96 × 48 tiles, a tile layer "ground", tile objects "objects" for the cell
// layer, a tile layer "upper", and the placed links, monster sources, treasures and NPC
// sources as named points with every field the map file keeps as properties (the map's
// size in cells is a map property), so that the import can rebuild the map. Every tile set
// the map uses becomes one picture beside the map file: its shapes in a grid of equal
// cells, each shape in the bottom-left corner of its cell, so that Tiled puts it where the
// engine draws it.
class TmxExporter {
public:
    explicit TmxExporter(MapToolSession& session) : session(session) {}

    // False with `error` when a file could not be written.
    bool write(const std::string& tmxPath, std::string& error);

private:
    struct SheetInfo {
        int tileSet = 0;
        int firstGid = 0;
        int count = 0;
        int cellWidth = 0;
        int cellHeight = 0;
        int columns = 0;
        std::string fileName;
        QImage picture;
    };

    void collectTileSets();
    bool makeSheet(SheetInfo& sheet, bool groundDraw);
    QImage shapePicture(NYM_PicTable& table, int shape, bool groundDraw);
    int gidOf(int tileSet, int shape) const;
    void writeTileLayer(QXmlStreamWriter& xml, int id, const char* name, int layer) const;
    void writeObjects(QXmlStreamWriter& xml, int id, int& nextObject) const;
    void writeMarks(QXmlStreamWriter& xml, int id, int& nextObject) const;

    MapToolSession& session;
    // Tile sets in use, with whether any is in the ground layer (drawn without its
    // transparency there).
    std::map<int, bool> usedSets;
    std::map<int, SheetInfo> sheets;
};
