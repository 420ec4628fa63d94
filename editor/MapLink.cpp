/*
 * Implements a map link. Every constructor raises objectCount and the destructor lowers it, so it
 * tracks live links. Assignment copies the link's fields without touching the list linkage.
 * serializeC, deserializeC and serializedSize share one record layout: the tile index, eleven
 * strings in a fixed order, then ten integers. minimumSerializedSize gives the lower bound that
 * file reading checks counts against. On read, the class and race names pass through
 * CharacterTables, so classIndex and raceIndex are derived again rather than stored.
 */
#include "editor/MapLink.h"

#include "editor/MapObjectIO.h"
#include "editor/catalogue/CharacterTables.h"

#include <string>

int MapLink::objectCount = 0;

MapLink::MapLink() {
    ++objectCount;
}

MapLink::MapLink(int col, int row, const char* linkName, const char* toMap, const char* toLink)
    : x(col), y(row), linkName(linkName), toMap(toMap), toLink(toLink) {
    ++objectCount;
}

// The base is copy-constructed from other, and the assignment then copies the link's own fields.
MapLink::MapLink(const MapLink& other) : ListItem(other) {
    *this = other;
    ++objectCount;
}

// Copies only MapLink's fields, not the ListItem base, so the target keeps its own place in any
// list.
MapLink& MapLink::operator=(const MapLink& other) {
    if (this == &other)
        return *this;
    x = other.x;
    y = other.y;
    linkName = other.linkName;
    toMap = other.toMap;
    toLink = other.toLink;
    questNumber = other.questNumber;
    questMap = other.questMap;
    questLink = other.questLink;
    extraValue1 = other.extraValue1;
    riddle = other.riddle;
    minLevel = other.minLevel;
    maxLevel = other.maxLevel;
    extraValue2 = other.extraValue2;
    riddleNumber = other.riddleNumber;
    extraValue3 = other.extraValue3;
    raceIndex = other.raceIndex;
    classIndex = other.classIndex;
    familyMemberText = other.familyMemberText;
    className = other.className;
    raceName = other.raceName;
    password = other.password;
    extraText1 = other.extraText1;
    extraText2 = other.extraText2;
    trapType = other.trapType;
    fountainType = other.fountainType;
    wellType = other.wellType;
    return *this;
}

MapLink::~MapLink() {
    --objectCount;
}

// Always false, whatever the other item is.
bool MapLink::isIdentical(const ListItem*) const {
    return false;
}

// CharacterTables fills both the stored name and classIndex from the text; a null text counts as
// empty.
void MapLink::setClassName(const char* text) {
    std::string name;
    CharacterTables::setClassName(text != nullptr ? text : "", name, classIndex);
    className = name.c_str();
}

void MapLink::setRaceName(const char* text) {
    std::string name;
    CharacterTables::setRaceName(text != nullptr ? text : "", name, raceIndex);
    raceName = name.c_str();
}

bool MapLink::serializeC(CompressedFile& file, int tileCols) const {
    // The position is written as a tile index built from x, y and tileCols, so reading it back
    // needs the same column count.
    bool ok = MapObjectIO::writeInt(file, MapObjectIO::tileIndexOf(x, y, tileCols));
    for (const NYM_String* text :
         {&linkName, &toMap, &toLink, &questMap, &questLink, &familyMemberText, &className,
          &raceName, &password, &extraText1, &extraText2})
        ok = ok && text->cWrite(file);
    for (int value : {questNumber, extraValue1, riddle, minLevel, maxLevel, extraValue2,
                      riddleNumber, trapType, fountainType, wellType})
        ok = ok && MapObjectIO::writeInt(file, value);
    return ok;
}

bool MapLink::deserializeC(CompressedFile& file, int tileCols) {
    std::int32_t index = 0;
    if (!MapObjectIO::readInt(file, index) || !MapObjectIO::tileOfIndex(index, tileCols, x, y))
        return false;
    // Class and race are read into locals and applied at the end through setClassName and
    // setRaceName, so the indices follow the names. A failed read returns before the indices
    // change.
    NYM_String storedClass;
    NYM_String storedRace;
    for (NYM_String* text : {&linkName, &toMap, &toLink, &questMap, &questLink, &familyMemberText,
                             &storedClass, &storedRace, &password, &extraText1, &extraText2})
        if (!text->cRead(file))
            return false;
    for (int* value : {&questNumber, &extraValue1, &riddle, &minLevel, &maxLevel, &extraValue2,
                       &riddleNumber, &trapType, &fountainType, &wellType})
        if (!MapObjectIO::readInt(file, *value))
            return false;
    setClassName(storedClass);
    setRaceName(storedRace);
    return true;
}

int MapLink::serializedSize() const {
    // The 4-byte index plus 4 bytes per integer; the strings are then added with textSize, in the
    // same set serializeC writes.
    int size = 4 + kIntCount * 4;
    for (const NYM_String* text :
         {&linkName, &toMap, &toLink, &questMap, &questLink, &familyMemberText, &className,
          &raceName, &password, &extraText1, &extraText2})
        size += MapObjectIO::textSize(*text);
    return size;
}

int MapLink::minimumSerializedSize() {
    // Counts each of the kTextCount strings at 4 bytes. readCount uses this as a lower bound, not
    // as an exact record size.
    return 4 + kTextCount * 4 + kIntCount * 4;
}
