#pragma once

#include <QByteArray>

#include <functional>
#include <map>
#include <string>
#include <vector>

class MapFileImage;
class QXmlStreamReader;

// Reads a Tiled map written by the map export, also after Tiled has saved it again or it
// was edited there, into the content of a map file: ground, object and upper layers, the
// treasure markers, links, monster sources and NPC sources (in the order of the file, which
// is the order of the editor's lists). Tiles map back through their tile set's name, so a
// tile from another export's copy of a set comes back as that set. Whatever has no place
// in a map (an unknown tile set, a tile outside its set, a flipped tile, another layer or
// object kind, an object off the map) is refused with a message that names it. Works on
// bytes in memory; nothing here touches a file.
class TmxReader {
public:
    // How many shapes the data tree's tile set has, or -1 when it lacks the set. Without
    // one, tiles are checked against the sets' tile counts in the file only.
    using ShapeCount = std::function<int(int tileSet)>;

    // Largest map side in cells the reader takes.
    static constexpr int maxCells = 4000;

    explicit TmxReader(ShapeCount shapeCount = {}) : shapeCount(std::move(shapeCount)) {}

    // False with `error` when the bytes are not such a map; `image` is then unusable.
    bool read(const QByteArray& bytes, MapFileImage& image, std::string& error);

private:
    struct TileSet {
        int firstGid = 0;
        int count = 0;
        int number = 0;
        std::string name;
    };
    using Properties = std::map<std::string, std::string>;

    bool readMap(QXmlStreamReader& xml, MapFileImage& image);
    bool readTileSet(QXmlStreamReader& xml);
    bool readTileLayer(QXmlStreamReader& xml, MapFileImage& image);
    bool readObjectGroup(QXmlStreamReader& xml, MapFileImage& image);
    bool readTileObject(QXmlStreamReader& xml, MapFileImage& image);
    bool readMark(QXmlStreamReader& xml, MapFileImage& image);
    bool readProperties(QXmlStreamReader& xml, Properties& into);
    bool decodeGids(QXmlStreamReader& xml, const std::string& layer, std::vector<unsigned>& gids);
    // Tile set number and shape of a global tile id; false (with the error) when it has none.
    bool tileOf(unsigned gid, const std::string& where, int& tileSet, int& shape);
    bool fail(const std::string& message);
    bool intProperty(const Properties& properties, const char* name, const std::string& object,
                     int fallback, int& value);

    ShapeCount shapeCount;
    std::vector<TileSet> tileSets;
    int tileCols = 0;
    int tileRows = 0;
    int cellCols = 0;
    int cellRows = 0;
    std::string failure;
};
