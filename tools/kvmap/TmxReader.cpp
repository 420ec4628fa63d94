/*
 * Parses a Tiled map, plain or gzip-compressed, into a MapFileImage and refuses anything the map
 * file cannot hold. read finds the <map> element and hands it to readMap, which checks the
 * staggered layout and tile size, sizes the image, then sends tile sets to readTileSet, tile
 * layers through decodeGids and tileOf, and object layers to readTileObject or readMark. Every
 * check reports through fail, which keeps only the first message in failure. The tile sets, the
 * size in tiles and the size in cells are state set by readMap and readTileSet and read by the
 * layer methods. Tile sets, and the cellCols and cellRows properties that size the image, must
 * come before the first layer in the file.
 */
#include "tools/kvmap/TmxReader.h"

#include "editor/MapEditor.h"
#include "editor/MapFileImage.h"
#include "editor/catalogue/TileCatalogue.h"
#include "tools/kvmap/TmxMapFields.h"
#include "tools/kvmap/ZlibInflater.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Indices into a cell's tileSet and shape arrays for the three drawn layers.
constexpr int kGround = TileCatalogue::groundLayer;
constexpr int kObject = TileCatalogue::objectLayer;
constexpr int kUpper = TileCatalogue::upperLayer;
// Tiled keeps flips and rotations in the top bits of a tile id; the map has neither.
constexpr unsigned kTransformBits = 0xF0000000u;
// Cells in all, so that no small file can ask for a huge map.
constexpr long long kMaxCellCount = 1000000;
// Base64 layers store each tile id as four little-endian bytes.
constexpr int kBytesPerGid = 4;
constexpr int kMarkerTileSet = TileCatalogue::impassableMarkerTileSet;

std::string text(QStringView view) {
    return view.toString().toStdString();
}

std::string attribute(const QXmlStreamReader& xml, const char* name) {
    return xml.attributes().value(QLatin1String(name)).toString().toStdString();
}

// False when the attribute is missing or not a whole number.
bool intAttribute(const QXmlStreamReader& xml, const char* name, int& value) {
    bool ok = false;
    value = xml.attributes().value(QLatin1String(name)).toInt(&ok);
    return ok;
}

bool parseInt(const std::string& given, int& value) {
    bool ok = false;
    value = QString::fromStdString(given).trimmed().toInt(&ok);
    return ok;
}

// Accepts only finite values under a billion in size, before they are divided and rounded to a
// cell.
bool parseCoordinate(const QXmlStreamReader& xml, const char* name, double& value) {
    bool ok = false;
    value = xml.attributes().value(QLatin1String(name)).toDouble(&ok);
    return ok && std::isfinite(value) && std::fabs(value) < 1e9;
}

// Tile-set numbers by the names the export gives them.
const std::map<std::string, int>& tileSetNumbers() {
    // Built once on first use. emplace keeps the first number given for a name, so when names
    // repeat, the lower set number wins. The marker set is added after the loop and is also
    // ignored when its name is already taken.
    static const std::map<std::string, int> numbers = [] {
        std::map<std::string, int> byName;
        for (int n = 0; n < TileCatalogue::numTileSets; ++n)
            byName.emplace(TmxMapFields::tileSetName(n), n);
        byName.emplace(TmxMapFields::tileSetName(kMarkerTileSet), kMarkerTileSet);
        return byName;
    }();
    return numbers;
}

const std::string infiniteMap = "infinite map: untick Map › Map Properties › Infinite in Tiled";
const std::string layersRead =
    "read are the tile layers \"" + std::string(TmxMapFields::groundLayer) + "\" and \"" +
    TmxMapFields::upperLayer + "\" and the object layers \"" + TmxMapFields::objectLayer +
    "\" and \"" + TmxMapFields::markLayer + "\"";
// A map document unpacked from gzip is at most this large.
constexpr std::size_t kMaxDocumentBytes = std::size_t(512) * 1024 * 1024;

// Formats a position as "(col, row)" for error messages.
std::string tileText(int col, int row) {
    return "(" + std::to_string(col) + ", " + std::to_string(row) + ")";
}

} // namespace

// Keeps the first failure, not a later one from a caller, and always returns false so that callers
// can write return fail(...).
bool TmxReader::fail(const std::string& message) {
    if (failure.empty())
        failure = message;
    return false;
}

// Clearing tileSets and failure lets one reader parse several documents in turn.
bool TmxReader::read(const QByteArray& given, MapFileImage& image, std::string& error) {
    tileSets.clear();
    failure.clear();
    // Tiled reads and writes whole maps gzip-compressed (.tmx.gz) as well.
    QByteArray unpacked;
    // inflate is given kMaxDocumentBytes as its output limit. When it fails, its reason arrives in
    // error and is prefixed.
    if (ZlibInflater::isGzip(given) && !ZlibInflater::inflate(given, ZlibInflater::Format::gzip,
                                                              kMaxDocumentBytes, unpacked, error)) {
        error = "not a readable gzip-compressed Tiled map: " + error;
        return false;
    }
    const QByteArray& bytes = ZlibInflater::isGzip(given) ? unpacked : given;
    QXmlStreamReader xml(bytes);
    bool done = false;
    // Looks only at the first start element. It must be <map>, and the loop ends there whether
    // readMap succeeds or not. A declaration or comments before it are passed over.
    while (!done && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() != QLatin1String("map"))
                fail("not a Tiled map: the document is <" + text(xml.name()) + ">");
            else
                done = readMap(xml, image);
            break;
        }
    }
    // A parser error is reported only when no check failed first, and it names the parser's line.
    if (failure.empty() && xml.hasError())
        fail("not a readable Tiled map: " + xml.errorString().toStdString() + " at line " +
             std::to_string(xml.lineNumber()));
    // With failure still empty, done stays false only when the document held no start element at
    // all, such as an empty file.
    if (failure.empty() && !done)
        fail("not a Tiled map: no <map> element");
    error = failure;
    return failure.empty();
}

bool TmxReader::readMap(QXmlStreamReader& xml, MapFileImage& image) {
    const std::string orientation = attribute(xml, "orientation");
    // Only staggered maps with stagger axis y and odd index are accepted. The message repeats the
    // values found.
    if (orientation != "staggered" || attribute(xml, "staggeraxis") != "y" ||
        attribute(xml, "staggerindex") != "odd")
        return fail("the map is " + orientation + " (stagger axis \"" +
                    attribute(xml, "staggeraxis") + "\", index \"" +
                    attribute(xml, "staggerindex") +
                    "\"); a staggered map with stagger axis Y and stagger index Odd is needed "
                    "(Tiled: Map › Map Properties)");
    int tileWidth = 0, tileHeight = 0;
    if (!intAttribute(xml, "tilewidth", tileWidth) ||
        !intAttribute(xml, "tileheight", tileHeight) || tileWidth != MapEditor::tileWidth ||
        tileHeight != MapEditor::tileHeight)
        return fail("tile size " + attribute(xml, "tilewidth") + " × " +
                    attribute(xml, "tileheight") + " found; " +
                    std::to_string(MapEditor::tileWidth) + " × " +
                    std::to_string(MapEditor::tileHeight) + " needed");
    // Infinite maps store their layers in chunks, which decodeGids refuses as well.
    if (attribute(xml, "infinite") == "1")
        return fail(infiniteMap);
    // Missing, non-numeric, zero and negative sizes are all refused.
    if (!intAttribute(xml, "width", tileCols) || !intAttribute(xml, "height", tileRows) ||
        tileCols < 1 || tileRows < 1)
        return fail("the map has no width and height in tiles");
    // Each side is capped before doubling, so 2 * tileCols cannot overflow int. The cap on the
    // total number of cells comes later, in sizeImage.
    if (tileCols > kMaxCellCount || tileRows > kMaxCellCount)
        return fail("the map of " + std::to_string(tileCols) + " x " + std::to_string(tileRows) +
                    " tiles is too large");
    // The default size is two cells per tile. The map's cellCols and cellRows properties, read
    // below, may replace it.
    cellCols = 2 * tileCols;
    cellRows = 2 * tileRows;
    bool sized = false;
    // The size is checked when the first layer needs it, or at the end when no layer came.
    const auto sizeImage = [&] {
        // The cell size must halve back to the tile size, so n tiles allow 2n or 2n + 1 cells.
        // With 5 tiles, 10 or 11 pass, while 9 or 12 fail.
        if (cellCols / 2 != tileCols || cellRows / 2 != tileRows)
            return fail("the map's size in cells (" + std::to_string(cellCols) + " x " +
                        std::to_string(cellRows) + ") does not fit its " +
                        std::to_string(tileCols) + " x " + std::to_string(tileRows) + " tiles");
        // The product is taken in long long so that it cannot overflow before the million-cell
        // cap. maxCells also bounds each side.
        if (static_cast<long long>(cellCols) * cellRows > kMaxCellCount || cellCols > maxCells ||
            cellRows > maxCells)
            return fail("the map of " + std::to_string(cellCols) + " x " +
                        std::to_string(cellRows) + " cells is too large");
        // Sizing here rather than before the loop lets cell-size properties that come before the
        // first layer decide the image's size.
        image.reset(cellCols, cellRows);
        sized = true;
        return true;
    };
    std::set<std::string> layersSeen;
    // Walks the map's direct children. Each branch must consume its whole element so that the next
    // call starts at a sibling.
    while (xml.readNextStartElement()) {
        const std::string element = text(xml.name());
        if (element == "properties") {
            Properties properties;
            // A missing property keeps the current value, because the fallback passed in is
            // cellCols or cellRows itself.
            if (!readProperties(xml, properties) ||
                !intProperty(properties, TmxMapFields::cellCols, "the map", cellCols, cellCols) ||
                !intProperty(properties, TmxMapFields::cellRows, "the map", cellRows, cellRows))
                return false;
            continue;
        }
        if (element == "tileset") {
            if (!readTileSet(xml))
                return false;
            continue;
        }
        if (element == "editorsettings") {
            xml.skipCurrentElement();
            continue;
        }
        const std::string name = attribute(xml, "name");
        // Any other child element is refused rather than dropped without notice.
        if (element != "layer" && element != "objectgroup")
            return fail("unsupported " + element + " \"" + name + "\"; " + layersRead);
        // Each name selects one part of the image, so a second "ground" layer would overwrite the
        // first.
        if (!layersSeen.insert(name).second)
            return fail("a second layer named \"" + name + "\"");
        if (!sized && !sizeImage())
            return false;
        if (!(element == "layer" ? readTileLayer(xml, image) : readObjectGroup(xml, image)))
            return false;
    }
    // A map without layers still gets an empty image of its size.
    if (!sized && !sizeImage())
        return false;
    // Catches a parser error that ended the child loop early, which readNextStartElement signals
    // only by returning false.
    return failure.empty() && !xml.hasError();
}

bool TmxReader::readTileSet(QXmlStreamReader& xml) {
    const std::string source = attribute(xml, "source");
    if (!source.empty())
        return fail("tile set file \"" + source +
                    "\": tile sets kept in a file of their own are not read; embed it in "
                    "the map (Tiled: Tilesets view › Embed Tileset)");
    TileSet set;
    set.name = attribute(xml, "name");
    // firstgid must be at least 1 because id 0 stands for an empty tile. A tile count of 0 is
    // allowed.
    if (!intAttribute(xml, "firstgid", set.firstGid) || set.firstGid < 1 ||
        !intAttribute(xml, "tilecount", set.count) || set.count < 0)
        return fail("tile set \"" + set.name + "\" has no first tile id or tile count");
    // An unknown name is recorded with number -1 and not refused. tileOf fails only when a tile
    // actually comes from such a set.
    const auto known = tileSetNumbers().find(set.name);
    set.number = known != tileSetNumbers().end() ? known->second : -1;
    tileSets.push_back(set);
    // Kept sorted by firstGid for the binary search in tileOf, whatever order the sets have in the
    // file.
    std::sort(tileSets.begin(), tileSets.end(),
              [](const TileSet& a, const TileSet& b) { return a.firstGid < b.firstGid; });
    // The tile images and properties inside the set are not needed.
    xml.skipCurrentElement();
    return true;
}

bool TmxReader::tileOf(unsigned gid, const std::string& where, int& tileSet, int& shape) {
    // Tiled sets the top four bits for flips and rotations, which the map file cannot store.
    if ((gid & kTransformBits) != 0)
        return fail("the tile " + where + " is flipped or rotated");
    // upper_bound finds the first set that starts after gid, so the set before it holds the tile.
    // With sets starting at 1 and 65, gid 70 is shape 5 of the second set and gid 64 is shape 63
    // of the first.
    const auto after = std::upper_bound(
        tileSets.begin(), tileSets.end(), gid,
        [](unsigned id, const TileSet& set) { return id < static_cast<unsigned>(set.firstGid); });
    // The gid lies below every set's first id, or the file has no tile sets at all.
    if (after == tileSets.begin())
        return fail("the tile " + where + " (id " + std::to_string(gid) + ") has no tile set");
    const TileSet& set = *(after - 1);
    shape = static_cast<int>(gid - static_cast<unsigned>(set.firstGid));
    if (set.number < 0)
        return fail("the tile " + where + " is from tile set \"" + set.name +
                    "\", which is not a tile set of the game");
    // The data tree's count is used when a callback is given, and -1 from it means the set is
    // absent. Without a callback, the file's own tilecount is the only limit.
    const int count = shapeCount ? shapeCount(set.number) : set.count;
    if (count < 0)
        return fail("the tile " + where + " is from tile set \"" + set.name + "\" (" +
                    std::to_string(set.number) + "), which the data tree lacks");
    // The shape must exist both in the file's tile set and in the game's. A set of 70 tiles in the
    // file with 64 in the data tree rejects shape 64 and above.
    if (shape >= set.count || shape >= count)
        return fail("the tile " + where + " is tile " + std::to_string(shape) + " of tile set \"" +
                    set.name + "\", outside the set's " +
                    std::to_string(std::min(set.count, count)) + " tiles");
    tileSet = set.number;
    return true;
}

bool TmxReader::decodeGids(QXmlStreamReader& xml, const std::string& layer,
                           std::vector<unsigned>& gids) {
    // One id per tile of the map, in row order. More or fewer ids is an error.
    const std::size_t wanted = static_cast<std::size_t>(tileCols) * tileRows;
    while (xml.readNextStartElement()) {
        // Layer children other than <data>, such as <properties>, are skipped.
        if (xml.name() != QLatin1String("data")) {
            xml.skipCurrentElement();
            continue;
        }
        const std::string encoding = attribute(xml, "encoding");
        const std::string compression = attribute(xml, "compression");
        // Without an encoding, each tile is a <tile> element. A tile without a gid reads as 0, an
        // empty tile.
        if (encoding.empty()) {
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("chunk"))
                    return fail("layer \"" + layer + "\" is in chunks: " + infiniteMap);
                // The count is checked before each push, so an overlong layer is refused before
                // the vector can grow past the map.
                if (gids.size() >= wanted)
                    return fail("layer \"" + layer + "\" holds more tiles than the map");
                gids.push_back(xml.attributes().value("gid").toUInt());
                xml.skipCurrentElement();
            }
        } else {
            // Reads the text and leaves the reader on </data>.
            const QString data = xml.readElementText(QXmlStreamReader::SkipChildElements);
            if (encoding == "csv") {
                // Items are trimmed because CSV rows are broken over lines. An empty item, such as
                // one after a trailing comma, is not a number and fails.
                for (const QStringView item : QStringView(data).split(u',')) {
                    bool ok = false;
                    const unsigned gid = item.trimmed().toUInt(&ok);
                    if (!ok)
                        return fail("layer \"" + layer + "\" holds \"" +
                                    item.trimmed().left(20).toString().toStdString() +
                                    "\", not a tile id");
                    if (gids.size() >= wanted)
                        return fail("layer \"" + layer + "\" holds more tiles than the map");
                    gids.push_back(gid);
                }
            } else if (encoding == "base64") {
                QByteArray raw = QByteArray::fromBase64(data.trimmed().toLatin1());
                if (compression == "zlib" || compression == "gzip") {
                    // Unpacked into the layer's own size: a layer that unpacks to more is
                    // refused before it can take more memory.
                    QByteArray packed = raw;
                    std::string why;
                    if (!ZlibInflater::inflate(packed,
                                               compression == "gzip" ? ZlibInflater::Format::gzip
                                                                     : ZlibInflater::Format::zlib,
                                               wanted * kBytesPerGid, raw, why))
                        return fail("layer \"" + layer + "\" is not " + compression +
                                    " data of the map's size: " + why);
                } else if (!compression.empty()) {
                    return fail("layer \"" + layer + "\" is compressed with " + compression +
                                "; read are uncompressed, zlib and gzip layers (Tiled: Map › "
                                "Map Properties › Tile Layer Format)");
                }
                // Compressed or not, the data must be exactly four bytes per tile. A 10 × 8 layer
                // needs 320 bytes.
                if (static_cast<std::size_t>(raw.size()) != wanted * kBytesPerGid)
                    return fail("layer \"" + layer + "\" does not hold one tile per map tile");
                for (std::size_t k = 0; k < wanted; ++k) {
                    const auto* b =
                        reinterpret_cast<const unsigned char*>(raw.constData()) + k * kBytesPerGid;
                    // Bytes 05 01 00 00 give 5 + 1 × 256 = 261.
                    gids.push_back(
                        static_cast<unsigned>(b[0]) | (static_cast<unsigned>(b[1]) << 8) |
                        (static_cast<unsigned>(b[2]) << 16) | (static_cast<unsigned>(b[3]) << 24));
                }
            } else {
                return fail("layer \"" + layer + "\" is encoded as " + encoding +
                            "; read are XML, CSV and Base64 layers (Tiled: Map › Map "
                            "Properties › Tile Layer Format)");
            }
        }
    }
    // Also catches a layer with no <data> at all, which leaves gids empty.
    if (gids.size() != wanted)
        return fail("layer \"" + layer + "\" holds " + std::to_string(gids.size()) +
                    " tiles, not the map's " + std::to_string(wanted));
    return true;
}

bool TmxReader::readTileLayer(QXmlStreamReader& xml, MapFileImage& image) {
    const std::string name = attribute(xml, "name");
    int layer = -1;
    // Only ground and upper are tile layers here. The cell layer arrives as tile objects in an
    // object group.
    if (name == TmxMapFields::groundLayer)
        layer = kGround;
    else if (name == TmxMapFields::upperLayer)
        layer = kUpper;
    else
        return fail("unsupported tile layer \"" + name + "\"; " + layersRead);
    int width = 0, height = 0;
    // The layer must match the map's size in tiles, since the ids are indexed by it below.
    if (!intAttribute(xml, "width", width) || !intAttribute(xml, "height", height) ||
        width != tileCols || height != tileRows)
        return fail("layer \"" + name + "\" is not the size of the map");
    std::vector<unsigned> gids;
    if (!decodeGids(xml, name, gids))
        return false;
    // Tile (col, row) is entry col + row * tileCols. With 4 tiles per row, tile (1, 2) is entry 9.
    for (int row = 0; row < tileRows; ++row)
        for (int col = 0; col < tileCols; ++col) {
            const std::size_t k = static_cast<std::size_t>(col + row * tileCols);
            // Id 0 is an empty tile, and the cell keeps what image.reset gave it.
            if (gids[k] == 0)
                continue;
            int tileSet = 0, shape = 0;
            if (!tileOf(gids[k], tileText(col, row) + " of layer \"" + name + "\"", tileSet, shape))
                return false;
            image.cells[k].tileSet[layer] = static_cast<std::uint8_t>(tileSet);
            image.cells[k].shape[layer] = shape;
        }
    return true;
}

bool TmxReader::readObjectGroup(QXmlStreamReader& xml, MapFileImage& image) {
    const std::string name = attribute(xml, "name");
    // "objects" holds tile objects. "map objects" holds links, monster and NPC sources and
    // treasures as points.
    const bool tiles = name == TmxMapFields::objectLayer;
    if (!tiles && name != TmxMapFields::markLayer)
        return fail("unsupported object layer \"" + name + "\"; " + layersRead);
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("object")) {
            xml.skipCurrentElement();
            continue;
        }
        if (!(tiles ? readTileObject(xml, image) : readMark(xml, image)))
            return false;
    }
    return true;
}

// A tile object stands with its bottom-left corner where the cell's shapes are anchored,
// half a tile right and down, as Tiled draws staggered maps from the first tile's corner.
bool TmxReader::readTileObject(QXmlStreamReader& xml, MapFileImage& image) {
    const std::string id =
        "object " + attribute(xml, "id") + " of layer \"" + TmxMapFields::objectLayer + "\"";
    bool hasGid = false;
    const unsigned gid = xml.attributes().value("gid").toUInt(&hasGid);
    double x = 0, y = 0;
    // A missing or zero gid marks a shape, point or other object that is not a tile.
    if (!hasGid || gid == 0)
        return fail(id + " is not a tile");
    if (!parseCoordinate(xml, "x", x) || !parseCoordinate(xml, "y", y))
        return fail(id + " has no position");
    const int w = MapEditor::cellWidth;
    const int h = MapEditor::cellHeight;
    // After taking off the half-tile and half-cell offsets, rows lie h / 2 apart in y. lround then
    // picks the nearest row.
    const int row =
        static_cast<int>(std::lround((y - MapEditor::tileHeight / 2 - h / 2) / (h / 2.0)));
    // Odd rows sit half a cell further right, so that shift comes off x before dividing by the
    // cell width.
    const int shift = row % 2 != 0 ? w / 2 : 0;
    const int col =
        static_cast<int>(std::lround((x - MapEditor::tileWidth / 2 + w / 2 - shift) / w));
    // Tile objects are bounded by the map's size in cells, not in tiles.
    if (col < 0 || row < 0 || col >= cellCols || row >= cellRows)
        return fail(id + " lies outside the map, at cell " + tileText(col, row));
    int tileSet = 0, shape = 0;
    if (!tileOf(gid, "of " + id, tileSet, shape))
        return false;
    MapFileCell& cell = image.cells[static_cast<std::size_t>(col + row * cellCols)];
    cell.tileSet[kObject] = static_cast<std::uint8_t>(tileSet);
    cell.shape[kObject] = shape;
    // Moves the reader past </object> and ignores the object's other children, so
    // readObjectGroup's loop carries on with the next sibling.
    xml.skipCurrentElement();
    return true;
}

bool TmxReader::readProperties(QXmlStreamReader& xml, Properties& into) {
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("property")) {
            xml.skipCurrentElement();
            continue;
        }
        const std::string name = attribute(xml, "name");
        // A string value can also be written as element text instead of a value attribute, so both
        // forms are read.
        if (xml.attributes().hasAttribute("value")) {
            // A repeated name overwrites the earlier value.
            into[name] = attribute(xml, "value");
            xml.skipCurrentElement();
        } else {
            into[name] = xml.readElementText(QXmlStreamReader::SkipChildElements).toStdString();
        }
    }
    // Returning false here records no message, so read reports the parser's error and line
    // instead.
    return !xml.hasError();
}

bool TmxReader::intProperty(const Properties& properties, const char* name,
                            const std::string& object, int fallback, int& value) {
    const auto found = properties.find(name);
    // A missing property is not an error: value takes the fallback.
    if (found == properties.end()) {
        value = fallback;
        return true;
    }
    // Surrounding whitespace is allowed, so " 12 " gives 12, but "1.5" fails.
    if (!parseInt(found->second, value))
        return fail("property " + std::string(name) + " of " + object + " is \"" + found->second +
                    "\", not a whole number");
    return true;
}

bool TmxReader::readMark(QXmlStreamReader& xml, MapFileImage& image) {
    // The object's type is read from "type" or, when that is empty, from "class".
    std::string type = attribute(xml, "type");
    if (type.empty())
        type = attribute(xml, "class");
    const std::string name = attribute(xml, "name");
    const std::string id = type + " \"" + name + "\" (object " + attribute(xml, "id") + ")";
    double x = 0, y = 0;
    // A point without usable x and y can still be placed by its col and row properties.
    const bool placed = parseCoordinate(xml, "x", x) && parseCoordinate(xml, "y", y);
    Properties properties;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("properties")) {
            if (!readProperties(xml, properties))
                return false;
        } else {
            xml.skipCurrentElement();
        }
    }
    // Without col and row the point says where: the centre of its tile.
    const int pointRow = static_cast<int>(
        std::lround((y - MapEditor::tileHeight / 2) / (MapEditor::tileHeight / 2.0)));
    const int shift = pointRow % 2 != 0 ? MapEditor::tileWidth / 2 : 0;
    const int pointCol = static_cast<int>(std::lround((x - MapEditor::tileWidth / 2 - shift) /
                                                      static_cast<double>(MapEditor::tileWidth)));
    int col = 0, row = 0;
    // Only a missing col forces a position. A missing row falls back to the row computed from x
    // and y, which stay 0 for an unplaced point.
    if (!properties.count(TmxMapFields::col) && !placed)
        return fail(id + " has no position");
    if (!intProperty(properties, TmxMapFields::col, id, pointCol, col) ||
        !intProperty(properties, TmxMapFields::row, id, pointRow, row))
        return false;
    // Links, monster and NPC sources outside the grid come from older files and are kept as
    // they are; a treasure is a mark on a tile and needs one.
    const bool inside = col >= 0 && row >= 0 && col < tileCols && row < tileRows;
    if (!inside && type == TmxMapFields::treasureType)
        return fail(id + " lies outside the map, at tile " + tileText(col, row));
    auto textOf = [&](const char* key) {
        const auto found = properties.find(key);
        return found != properties.end() ? found->second : std::string();
    };
    // Texts absent from the properties become empty, and absent numbers become 0.
    if (type == TmxMapFields::linkType) {
        auto link = std::make_unique<MapLink>(col, row, name.c_str(), "", "");
        for (const TmxMapFields::LinkText& field : TmxMapFields::linkTexts())
            (*link).*field.field = textOf(field.name).c_str();
        for (const TmxMapFields::LinkNumber& field : TmxMapFields::linkNumbers())
            if (!intProperty(properties, field.name, id, 0, (*link).*field.field))
                return false;
        link->setClassName(textOf("className").c_str());
        link->setRaceName(textOf("raceName").c_str());
        image.links.push_back(std::move(link));
    } else if (type == TmxMapFields::monsterType) {
        auto monster = std::make_unique<MonsterSource>();
        monster->x = col;
        monster->y = row;
        monster->monsterId = name.c_str();
        if (!intProperty(properties, TmxMapFields::setNumber, id, 0, monster->setNumber))
            return false;
        if (!MonsterSource::isValidSetNumber(monster->setNumber))
            return fail(id + " has set number " + std::to_string(monster->setNumber) +
                        ", not 1 to 31");
        image.monsters.push_back(std::move(monster));
    } else if (type == TmxMapFields::npcType) {
        auto npc = std::make_unique<NpcSource>();
        npc->x = col;
        npc->y = row;
        npc->name = name.c_str();
        if (!intProperty(properties, TmxMapFields::roleCode, id, 0, npc->roleCode) ||
            !intProperty(properties, TmxMapFields::animNumber, id, 0, npc->animNumber))
            return false;
        image.npcs.push_back(std::move(npc));
    } else if (type == TmxMapFields::treasureType) {
        int marker = 0;
        if (!intProperty(properties, TmxMapFields::marker, id, 0, marker))
            return false;
        // Zero and values below -2 are refused. The message names -2 for quest, -1 for random and
        // any other number as unique.
        if (marker == 0 || marker < -2)
            return fail(id + " has marker " + std::to_string(marker) +
                        ", not -2 (quest), -1 (random) or a unique number");
        // Treasures index cells by tileCols. Here col and row lie inside the tile grid.
        image.cells[static_cast<std::size_t>(col + row * tileCols)].marker = marker;
    } else {
        // A point of any other type fails rather than vanishing from the saved map.
        return fail("unsupported object " + id);
    }
    return true;
}
