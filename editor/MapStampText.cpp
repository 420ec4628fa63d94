/*
 * Turns a MapStamp into line-based text and reads such text back under fixed limits. write emits
 * the header, a size line, one line per tile, link, monster, npc and treasure, and a closing
 * "end". read splits each line into bare and quoted words with wordsOf and passes all words after
 * the keyword to a LineReader, which takes fields in order and checks each one. Any failed check
 * throws Refused, which read turns into an error that names the line, so a partly read stamp is
 * never returned.
 */
#include "editor/MapStampText.h"

#include "editor/MapEditor.h"
#include "editor/MapEditor1.h"
#include "editor/catalogue/TileCatalogue.h"
#include "engine/world/IsoGeometry.h"
#include "engine/world/MapLayers.h"

#include <charconv>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

// The order must follow the MapLayers indices: layer() returns the array index, and write looks
// names up by slot.layer.
const char* const kLayerNames[MapLayers::count] = {"ground", "objects", "upper"};

// Only quote and backslash get a backslash in front, e.g. a"b is written as "a\"b"; wordsOf undoes
// exactly this.
std::string quoted(const char* text) {
    std::string out = "\"";
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '"' || *c == '\\')
            out += '\\';
        out += *c;
    }
    return out + "\"";
}

// A refusal: the reader stops at the first one.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The words of one line: bare words and quoted texts (\" and \\ inside).
std::vector<std::string> wordsOf(const std::string& line) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < line.size()) {
        // Runs of spaces and tabs separate words, so a line of blanks yields no words and read
        // skips it.
        if (line[at] == ' ' || line[at] == '\t') {
            ++at;
            continue;
        }
        std::string word;
        // A bare word runs to the next blank; a quote inside it is kept as an ordinary character.
        if (line[at] != '"') {
            while (at < line.size() && line[at] != ' ' && line[at] != '\t')
                word += line[at++];
            words.push_back(word);
            continue;
        }
        ++at;
        bool closed = false;
        while (at < line.size()) {
            char c = line[at++];
            if (c == '"') {
                closed = true;
                break;
            }
            // A backslash takes the next character as it is; a backslash that ends the line stops
            // the text, which is then refused as unclosed.
            if (c == '\\') {
                if (at >= line.size())
                    break;
                c = line[at++];
            }
            // This check runs after unescaping, so an escaped control character is refused as
            // well.
            if (static_cast<unsigned char>(c) < ' ')
                throw Refused("a text holds a control character");
            word += c;
            // The length counts unescaped characters, so the limit of 255 applies to the stored
            // name.
            if (word.size() > MapStampText::maxNameLength)
                throw Refused("a text is too long");
        }
        if (!closed)
            throw Refused("a text has no closing quote");
        words.push_back(word);
    }
    return words;
}

class LineReader {
public:
    explicit LineReader(std::vector<std::string> words) : words(std::move(words)) {}

    int number(int low, int high) {
        const std::string& word = next();
        int value = 0;
        // from_chars takes an optional minus sign but no plus or spaces; the end check refuses
        // words like "12x", and an overflowing value comes back as an error and is refused as not
        // a number.
        const auto [end, fault] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (fault != std::errc() || end != word.data() + word.size())
            throw Refused("\"" + word.substr(0, 20) + "\" is not a number");
        if (value < low || value > high)
            throw Refused(std::to_string(value) + " is out of range");
        return value;
    }
    int offset() { return number(-MapStampText::maxOffset, MapStampText::maxOffset); }
    // Any word is accepted as text, so an unquoted single word reads the same as its quoted form.
    const std::string& text() { return next(); }
    int layer() {
        const std::string& word = next();
        for (int layer = 0; layer < MapLayers::count; ++layer)
            if (word == kLayerNames[layer])
                return layer;
        throw Refused("unknown layer \"" + word.substr(0, 20) + "\"");
    }
    // Called after the last field, so extra words on a line are refused rather than ignored.
    void finish() const {
        if (position != words.size())
            throw Refused("the line goes on after its last field");
    }

private:
    const std::string& next() {
        if (position >= words.size())
            throw Refused("the line ends too soon");
        return words[position++];
    }

    std::vector<std::string> words;
    std::size_t position = 0;
};

// Tiles and objects stand on anchors: an even row, a column of the parity of half of it.
void checkAnchor(int dcol, int drow) {
    if (!IsoGeometry::isAnchor(dcol, drow))
        throw Refused("a tile position is off the tile grid");
}

// The bound for free integers: 1 << 30 is 1073741824, applied in both directions.
constexpr int kMaxInt = 1 << 30;

// Reading is positional, so this field order must match readLink exactly.
void writeLink(std::ostream& out, const MapStamp::Placed<MapLink>& placed) {
    const MapLink& l = placed.object;
    out << "link " << placed.dcol << ' ' << placed.drow << ' ' << quoted(l.linkName.c_str()) << ' '
        << quoted(l.toMap.c_str()) << ' ' << quoted(l.toLink.c_str()) << ' ' << l.questNumber << ' '
        << quoted(l.questMap.c_str()) << ' ' << quoted(l.questLink.c_str()) << ' ' << l.extraValue1
        << ' ' << l.riddle << ' ' << l.minLevel << ' ' << l.maxLevel << ' ' << l.extraValue2 << ' '
        << l.riddleNumber << ' ' << l.extraValue3 << ' ' << l.raceIndex << ' ' << l.classIndex
        << ' ' << quoted(l.familyMemberText.c_str()) << ' ' << quoted(l.className.c_str()) << ' '
        << quoted(l.raceName.c_str()) << ' ' << quoted(l.password.c_str()) << ' '
        << quoted(l.extraText1.c_str()) << ' ' << quoted(l.extraText2.c_str()) << ' ' << l.trapType
        << ' ' << l.fountainType << ' ' << l.wellType << '\n';
}

// The offsets and the anchor are checked before the texts and numbers that follow.
MapStamp::Placed<MapLink> readLink(LineReader& line) {
    MapStamp::Placed<MapLink> placed;
    placed.dcol = line.offset();
    placed.drow = line.offset();
    checkAnchor(placed.dcol, placed.drow);
    MapLink& l = placed.object;
    const auto integer = [&] { return line.number(-kMaxInt, kMaxInt); };
    l.linkName = line.text().c_str();
    l.toMap = line.text().c_str();
    l.toLink = line.text().c_str();
    l.questNumber = integer();
    l.questMap = line.text().c_str();
    l.questLink = line.text().c_str();
    l.extraValue1 = integer();
    l.riddle = integer();
    l.minLevel = integer();
    l.maxLevel = integer();
    l.extraValue2 = integer();
    l.riddleNumber = integer();
    l.extraValue3 = integer();
    l.raceIndex = integer();
    l.classIndex = integer();
    l.familyMemberText = line.text().c_str();
    l.className = line.text().c_str();
    l.raceName = line.text().c_str();
    l.password = line.text().c_str();
    l.extraText1 = line.text().c_str();
    l.extraText2 = line.text().c_str();
    l.trapType = integer();
    l.fountainType = integer();
    l.wellType = integer();
    return placed;
}

// Reads one non-size, non-end line into the stamp, or throws Refused.
void readLine(const std::string& keyword, LineReader& line, MapStamp& stamp,
              const std::function<bool(int, int)>& tileExists) {
    if (keyword == "tile") {
        MapStamp::Slot slot;
        slot.layer = line.layer();
        slot.dcol = line.offset();
        slot.drow = line.offset();
        slot.tileSet = line.number(0, TileCatalogue::numTileSets - 1);
        slot.shape = line.number(0, MapEditor1::maxShapeNumber);
        // Object-layer cells may sit on any cell; tiles of the other layers must stand on anchors.
        if (slot.layer != MapLayers::objects)
            checkAnchor(slot.dcol, slot.drow);
        // The tile set must belong to the layer the line names, as TileCatalogue::layerOf reports
        // it.
        if (TileCatalogue::layerOf(slot.tileSet) != slot.layer)
            throw Refused("tile set " + std::to_string(slot.tileSet) + " is not of the " +
                          kLayerNames[slot.layer] + " layer");
        // An empty tileExists skips this check, and only the numeric ranges above apply.
        if (tileExists && !tileExists(slot.tileSet, slot.shape))
            throw Refused("tile set " + std::to_string(slot.tileSet) + " has no shape " +
                          std::to_string(slot.shape) + " here");
        stamp.tiles.push_back(slot);
    } else if (keyword == "link") {
        stamp.links.push_back(readLink(line));
    } else if (keyword == "monster") {
        // The entry is added before its fields are read; if one throws, read drops the whole
        // stamp, so the half-filled entry is never seen.
        auto& placed = stamp.monsters.emplace_back();
        placed.dcol = line.offset();
        placed.drow = line.offset();
        checkAnchor(placed.dcol, placed.drow);
        placed.object.monsterId = line.text().c_str();
        // The allowed range is minSetNumber to randomSetNumber, 1 to 31.
        placed.object.setNumber =
            line.number(MonsterSource::minSetNumber, MonsterSource::randomSetNumber);
    } else if (keyword == "npc") {
        auto& placed = stamp.npcs.emplace_back();
        placed.dcol = line.offset();
        placed.drow = line.offset();
        checkAnchor(placed.dcol, placed.drow);
        placed.object.name = line.text().c_str();
        placed.object.roleCode = line.number(-kMaxInt, kMaxInt);
        placed.object.animNumber = line.number(-kMaxInt, kMaxInt);
    } else if (keyword == "treasure") {
        auto& placed = stamp.treasures.emplace_back();
        placed.dcol = line.offset();
        placed.drow = line.offset();
        checkAnchor(placed.dcol, placed.drow);
        // Zero is refused separately, even when the lower bound lets it through.
        placed.object = line.number(MapEditor::questTreasure, kMaxInt);
        if (placed.object == 0)
            throw Refused("a treasure of value 0 is no treasure");
    } else {
        throw Refused("unknown line \"" + keyword.substr(0, 20) + "\"");
    }
    line.finish();
    // The count is checked after every line, so an oversized text stops as soon as it passes
    // maxPlaces.
    if (stamp.placeCount() > MapStampText::maxPlaces)
        throw Refused("the stamp holds too many tiles and objects");
}

} // namespace

// Only the first bytes, as many as the header has, are compared; a shorter text fails, and a
// longer first line passes here although read refuses it.
bool MapStampText::looksLikeStamp(const std::string& text) {
    return text.compare(0, std::string(header).size(), header) == 0;
}

// Writes the stamp without checking it against the reading limits; tiles keep their order.
std::string MapStampText::write(const MapStamp& stamp) {
    std::ostringstream out;
    out << header << '\n';
    out << "size " << stamp.widthInTiles << ' ' << stamp.heightInTiles << '\n';
    for (const MapStamp::Slot& slot : stamp.tiles)
        out << "tile " << kLayerNames[slot.layer] << ' ' << slot.dcol << ' ' << slot.drow << ' '
            << slot.tileSet << ' ' << slot.shape << '\n';
    for (const auto& placed : stamp.links)
        writeLink(out, placed);
    for (const auto& placed : stamp.monsters)
        out << "monster " << placed.dcol << ' ' << placed.drow << ' '
            << quoted(placed.object.monsterId.c_str()) << ' ' << placed.object.setNumber << '\n';
    for (const auto& placed : stamp.npcs)
        out << "npc " << placed.dcol << ' ' << placed.drow << ' '
            << quoted(placed.object.name.c_str()) << ' ' << placed.object.roleCode << ' '
            << placed.object.animNumber << '\n';
    for (const auto& placed : stamp.treasures)
        out << "treasure " << placed.dcol << ' ' << placed.drow << ' ' << placed.object << '\n';
    out << "end\n";
    return out.str();
}

MapStampText::Reading MapStampText::read(const std::string& text,
                                         const std::function<bool(int, int)>& tileExists) {
    Reading reading;
    // The size is checked before any parsing; 16u << 20 is 16777216 bytes.
    if (text.size() > maxTextBytes) {
        reading.error = "the text is too long for a stamp";
        return reading;
    }
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    MapStamp stamp;
    bool ended = false;
    try {
        if (!std::getline(in, line) || line != header)
            throw Refused("it does not start with \"" + std::string(header) + "\"");
        ++lineNumber;
        while (std::getline(in, line)) {
            ++lineNumber;
            // This check comes before blank lines are skipped, so even an empty line after "end"
            // is refused.
            if (ended)
                throw Refused("text after \"end\"");
            // Drops the carriage return of CRLF lines before the line is split.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            std::vector<std::string> words = wordsOf(line);
            if (words.empty())
                continue;
            // The keyword is copied before the vector is moved into the reader.
            const std::string keyword = words.front();
            words.erase(words.begin());
            LineReader reader(std::move(words));
            if (keyword == "end") {
                reader.finish();
                ended = true;
            } else if (keyword == "size") {
                // Both sizes must lie in 1 to 1000; a later size line replaces an earlier one, and
                // without one both stay 0.
                stamp.widthInTiles = reader.number(1, maxSizeInTiles);
                stamp.heightInTiles = reader.number(1, maxSizeInTiles);
                reader.finish();
            } else {
                readLine(keyword, reader, stamp, tileExists);
            }
        }
        if (!ended)
            throw Refused("it has no \"end\" line: it was cut short");
        // A text with only a size line and "end" is refused.
        if (stamp.isEmpty())
            throw Refused("it holds nothing to place");
    } catch (const Refused& refused) {
        reading.error = "line " + std::to_string(std::max(lineNumber, 1)) + ": " + refused.what();
        return reading;
    }
    reading.stamp = std::move(stamp);
    return reading;
}
