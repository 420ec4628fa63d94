/*
 * Reads, holds and writes the terrain rules text. parse splits the text into lines and words and
 * hands each non-comment line to LineReader. LineReader checks the line and builds a fresh
 * TerrainRules through the public add and set methods, and only a fully read file replaces the
 * caller's rules. Tiles live in a vector in first-touch order, with byKey mapping each packed set
 * and shape to its index; tileFor, find and clearTile keep the two in step. toText writes names
 * before tiles so that its output parses back.
 */
#include "editor/catalogue/TerrainRules.h"

#include "editor/catalogue/TileCatalogue.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <sstream>

namespace {

constexpr std::size_t maxNameLength = 32;
const char* const cornerWords = "north east south west";

// Names must be 1 to maxNameLength characters, each a letter, digit, '-' or '_'; the same rule
// applies to terrains and paths.
bool validName(const std::string& name) {
    if (name.empty() || name.size() > maxNameLength)
        return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'))
            return false;
    return true;
}

// The whole word must be a decimal number within low..high. from_chars takes no spaces or '+', and
// `at == end` rejects trailing text, so "12x" fails while "12" with range 1..20 gives 12.
bool readInt(const std::string& word, int low, int high, int& value) {
    const char* end = word.data() + word.size();
    const auto [at, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && at == end && value >= low && value <= high;
}

// Takes exactly '#' followed by six hex digits, so "#00ff80" gives 0x00ff80. from_chars accepts no
// "0x" prefix, and the length check keeps the value within 24 bits.
bool readColour(const std::string& word, std::uint32_t& rgb) {
    if (word.size() != 7 || word[0] != '#')
        return false;
    const char* end = word.data() + word.size();
    const auto [at, ec] = std::from_chars(word.data() + 1, end, rgb, 16);
    return ec == std::errc() && at == end;
}

// The inverse of readColour: it masks to 24 bits and pads to six digits, so 0xff80 prints as
// "#00ff80". The eight-byte buffer holds the seven characters and the terminator.
std::string colourText(std::uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb & 0xffffffu));
    return text;
}

// One line of the file, taken apart; the first fault found is kept.
class LineReader {
public:
    // Keeps references, so the reader must not outlive the rules or the shape-count function
    // passed in; parse keeps both on its stack for the whole read.
    LineReader(TerrainRules& rules, const TerrainRules::ShapeCount& shapes)
        : rules(rules), shapes(shapes) {}

    // False with `error` set.
    bool read(const std::vector<std::string>& words, std::string& error) {
        // words[0] must exist; parse skips lines without words before calling.
        const std::string& kind = words[0];
        if (kind == "terrain" || kind == "path")
            return readKind(words, kind == "terrain", error);
        if (kind == "corners")
            return readCorners(words, error);
        if (kind == "edges")
            return readEdges(words, error);
        error = "unknown entry \"" + kind + "\" (terrain, path, corners or edges)";
        return false;
    }

private:
    // Expects exactly "terrain NAME #RRGGBB" or "path NAME #RRGGBB", with at most maxNames of each
    // kind. A repeated name is an error here, whereas addTerrain and addPath would quietly return
    // the existing index.
    bool readKind(const std::vector<std::string>& words, bool terrain, std::string& error) {
        std::uint32_t rgb = 0;
        if (words.size() != 3 || !validName(words[1]) || !readColour(words[2], rgb)) {
            error = std::string("expected \"") + words[0] +
                    " NAME #RRGGBB\" with a name of letters, digits, - and _";
            return false;
        }
        const auto& kinds = terrain ? rules.terrains() : rules.paths();
        if (kinds.size() >= TerrainRules::maxNames) {
            error = "more than " + std::to_string(TerrainRules::maxNames) + " " + words[0] + "s";
            return false;
        }
        if ((terrain ? rules.terrainIndex(words[1]) : rules.pathIndex(words[1])) !=
            TerrainRules::none) {
            error = words[0] + " \"" + words[1] + "\" is named twice";
            return false;
        }
        if (terrain)
            rules.addTerrain(words[1], rgb);
        else
            rules.addPath(words[1], rgb);
        return true;
    }

    // SET SHAPE at words[1..2]; the optional "weight W" after `fixed` words.
    bool readTile(const std::vector<std::string>& words, std::size_t fixed, int& tileSet,
                  int& shape, int& weight, std::string& error) {
        if (words.size() != fixed && words.size() != fixed + 2) {
            error = "wrong number of words";
            return false;
        }
        // The set number runs from 1 to impassableMarkerTileSet. With `shapes`, a negative count
        // rejects it; without it, the catalogue must name the set.
        if (!readInt(words[1], 1, TileCatalogue::impassableMarkerTileSet, tileSet) ||
            (shapes && shapes(tileSet) < 0) ||
            (!shapes && TileCatalogue::tileSetName(tileSet).empty())) {
            error = "\"" + words[1] + "\" is not a tile set of this data tree";
            return false;
        }
        // Without `shapes`, any shape 0..maxShape (4096 values) is accepted. A count of 0 gives
        // the empty range 0..-1, so every shape is rejected.
        const int count = shapes ? shapes(tileSet) : TerrainRules::maxShape + 1;
        if (!readInt(words[2], 0, count - 1, shape)) {
            error = "shape \"" + words[2] + "\" is not one of the " + std::to_string(count) +
                    " shapes of tile set " + std::to_string(tileSet);
            return false;
        }
        // The weight is 1 unless given, and a given weight must be 1 to maxWeight.
        weight = 1;
        if (words.size() == fixed + 2 &&
            (words[fixed] != "weight" ||
             !readInt(words[fixed + 1], 1, TerrainRules::maxWeight, weight))) {
            error =
                "expected \"weight W\" with W from 1 to " + std::to_string(TerrainRules::maxWeight);
            return false;
        }
        return true;
    }

    bool readCorners(const std::vector<std::string>& words, std::string& error) {
        int tileSet = 0, shape = 0, weight = 1;
        if (!readTile(words, 7, tileSet, shape, weight, error))
            return false;
        // Corners come from words 3..6 in north, east, south, west order. Each terrain must have
        // been named on an earlier line, since lookups see only what has been read so far.
        std::array<int, TerrainRules::cornerCount> corners{};
        for (int k = 0; k < TerrainRules::cornerCount; ++k) {
            corners[k] = rules.terrainIndex(words[3 + k]);
            if (corners[k] == TerrainRules::none) {
                error = "terrain \"" + words[3 + k] + "\" is not named above (corners are " +
                        cornerWords + ")";
                return false;
            }
        }
        // A tile may get one corners line and one edges line, in either order, because they fill
        // different fields of the same Tile. Only a second corners line is refused.
        const TerrainRules::Tile* known = rules.find(tileSet, shape);
        if (known != nullptr && known->hasCorners()) {
            error =
                "the corners of tile set " + words[1] + " shape " + words[2] + " are given twice";
            return false;
        }
        rules.setCorners(tileSet, shape, corners);
        // The weight is per tile, so when both lines carry one, the later line wins.
        rules.setWeight(tileSet, shape, weight);
        return true;
    }

    bool readEdges(const std::vector<std::string>& words, std::string& error) {
        int tileSet = 0, shape = 0, weight = 1;
        if (!readTile(words, 8, tileSet, shape, weight, error))
            return false;
        const int path = rules.pathIndex(words[3]);
        if (path == TerrainRules::none) {
            error = "path \"" + words[3] + "\" is not named above";
            return false;
        }
        // Word 4 + e sets bit e, so "1 0 1 0" gives exits 1 | 4 = 5 (north-east and south-west).
        int exits = 0;
        for (int e = 0; e < TerrainRules::edgeCount; ++e) {
            int bit = 0;
            if (!readInt(words[4 + e], 0, 1, bit)) {
                error = "edges are 0 or 1 (north-east, south-east, south-west, north-west)";
                return false;
            }
            exits |= bit << e;
        }
        if (exits == 0) {
            error = "a path piece leaves by at least one edge";
            return false;
        }
        const TerrainRules::Tile* known = rules.find(tileSet, shape);
        if (known != nullptr && known->hasPath()) {
            error = "the edges of tile set " + words[1] + " shape " + words[2] + " are given twice";
            return false;
        }
        rules.setEdges(tileSet, shape, path, exits);
        rules.setWeight(tileSet, shape, weight);
        return true;
    }

    TerrainRules& rules;
    const TerrainRules::ShapeCount& shapes;
};

} // namespace

// Linear scan with exact, case-sensitive comparison; returns the first matching index, or none
// when the name is absent.
int TerrainRules::indexOf(const std::vector<Kind>& kinds, const std::string& name) {
    for (std::size_t k = 0; k < kinds.size(); ++k)
        if (kinds[k].name == name)
            return static_cast<int>(k);
    return none;
}

// The pointer points into tileRules and becomes invalid when a later set call adds a tile or
// clearTile removes one.
const TerrainRules::Tile* TerrainRules::find(int tileSet, int shape) const {
    const auto at = byKey.find(keyOf(tileSet, shape));
    return at == byKey.end() ? nullptr : &tileRules[at->second];
}

// For a known name, returns the existing index without changing its colour.
int TerrainRules::addTerrain(const std::string& name, std::uint32_t rgb) {
    const int known = terrainIndex(name);
    if (known != none)
        return known;
    terrainKinds.push_back({name, rgb});
    return static_cast<int>(terrainKinds.size()) - 1;
}

int TerrainRules::addPath(const std::string& name, std::uint32_t rgb) {
    const int known = pathIndex(name);
    if (known != none)
        return known;
    pathKinds.push_back({name, rgb});
    return static_cast<int>(pathKinds.size()) - 1;
}

TerrainRules::Tile& TerrainRules::tileFor(int tileSet, int shape) {
    // emplace offers the current size as the index. Only when the key is new is a matching Tile
    // appended, so byKey's value always names that Tile's slot.
    const auto [at, fresh] = byKey.emplace(keyOf(tileSet, shape), tileRules.size());
    if (fresh) {
        Tile tile;
        tile.tileSet = tileSet;
        tile.shape = shape;
        tileRules.push_back(tile);
    }
    return tileRules[at->second];
}

void TerrainRules::setCorners(int tileSet, int shape, const std::array<int, cornerCount>& corners) {
    tileFor(tileSet, shape).corners = corners;
}

void TerrainRules::setEdges(int tileSet, int shape, int path, int exits) {
    Tile& tile = tileFor(tileSet, shape);
    // Keeps hasPath consistent: exits of 0 clear the path, and a none path clears the exits.
    tile.path = exits != 0 ? path : none;
    tile.exits = tile.path != none ? exits : 0;
}

void TerrainRules::setWeight(int tileSet, int shape, int weight) {
    tileFor(tileSet, shape).weight = weight;
}

void TerrainRules::clearTile(int tileSet, int shape) {
    const auto at = byKey.find(keyOf(tileSet, shape));
    if (at == byKey.end())
        return;
    // Erasing shifts every later tile down by one, so the whole map is rebuilt rather than
    // patched. The remaining tiles keep their order, and so does toText's output.
    tileRules.erase(tileRules.begin() + static_cast<std::ptrdiff_t>(at->second));
    byKey.clear();
    for (std::size_t k = 0; k < tileRules.size(); ++k)
        byKey.emplace(keyOf(tileRules[k].tileSet, tileRules[k].shape), k);
}

bool TerrainRules::parse(const std::string& text, TerrainRules& rules, std::string& error,
                         const ShapeCount& shapes) {
    // maxTextBytes >> 20 turns the byte limit into MiB for the message: 4u << 20 shifted back
    // gives 4.
    if (text.size() > maxTextBytes) {
        error = "the file is larger than " + std::to_string(maxTextBytes >> 20) +
                " MiB; terrain rules are far smaller";
        return false;
    }
    if (text.find('\0') != std::string::npos) {
        error = "the file holds binary data, not terrain rules";
        return false;
    }
    // Reads into a local so that a fault part way through leaves `rules` untouched; the move at
    // the end replaces it only after every line has succeeded.
    TerrainRules read;
    LineReader reader(read, shapes);
    std::istringstream lines(text);
    std::string line;
    // number counts every line, including comments and blank lines, so a reported line number
    // matches the file's own lines.
    for (int number = 1; std::getline(lines, line); ++number) {
        // Comments take whole lines: colours start with # too.
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#')
            continue;
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string word; in >> word;)
            words.push_back(word);
        // A line holding only form feeds or vertical tabs passes the check above but yields no
        // words, because >> skips all white space.
        if (words.empty())
            continue;
        std::string reason;
        if (!reader.read(words, reason)) {
            error = "line " + std::to_string(number) + ": " + reason;
            return false;
        }
    }
    rules = std::move(read);
    return true;
}

std::string TerrainRules::toText() const {
    std::ostringstream out;
    // Terrains and paths come before any tile, so their names exist by the time the corners and
    // edges lines are read back.
    out << "# Terrain rules: what the terrain (T) and path (P) brushes paint with and what the\n"
           "# terrain-seam check compares. Corners are north east south west; edges are\n"
           "# north-east south-east south-west north-west, 1 where the path leaves.\n";
    for (const Kind& k : terrainKinds)
        out << "terrain " << k.name << ' ' << colourText(k.rgb) << '\n';
    for (const Kind& k : pathKinds)
        out << "path " << k.name << ' ' << colourText(k.rgb) << '\n';
    for (const Tile& t : tileRules) {
        // Only a non-default weight is written. The edges line carries it only when there is no
        // corners line, so a reparse sets the same weight once.
        const std::string weight = t.weight != 1 ? " weight " + std::to_string(t.weight) : "";
        if (t.hasCorners()) {
            out << "corners " << t.tileSet << ' ' << t.shape;
            for (int c : t.corners)
                out << ' ' << terrainKinds[static_cast<std::size_t>(c)].name;
            out << weight << '\n';
        }
        if (t.hasPath()) {
            out << "edges " << t.tileSet << ' ' << t.shape << ' '
                << pathKinds[static_cast<std::size_t>(t.path)].name;
            for (int e = 0; e < edgeCount; ++e)
                out << ' ' << ((t.exits >> e) & 1);
            out << (t.hasCorners() ? "" : weight) << '\n';
        }
    }
    return out.str();
}
