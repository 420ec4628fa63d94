/*
 * Counts live MonsterSource objects through their constructors and destructor, and reads and
 * writes the map file's monster record. A record is the tile index computed from x and y, the
 * monster id text, and then the set number.
 */
#include "editor/MonsterSource.h"

#include "editor/MapObjectIO.h"

int MonsterSource::objectCount = 0;

MonsterSource::MonsterSource() {
    ++objectCount;
}

// The copy counts as a new object; assignment below leaves the count unchanged.
MonsterSource::MonsterSource(const MonsterSource& other)
    : ListItem(other), x(other.x), y(other.y), monsterId(other.monsterId),
      setNumber(other.setNumber) {
    ++objectCount;
}

MonsterSource& MonsterSource::operator=(const MonsterSource& other) {
    x = other.x;
    y = other.y;
    monsterId = other.monsterId;
    setNumber = other.setNumber;
    return *this;
}

MonsterSource::~MonsterSource() {
    --objectCount;
}

bool MonsterSource::isIdentical(const ListItem*) const {
    return false;
}

bool MonsterSource::serializeC(CompressedFile& file, int tileCols) const {
    // The order must match deserializeC; && stops at the first failed write.
    return MapObjectIO::writeInt(file, MapObjectIO::tileIndexOf(x, y, tileCols)) &&
           monsterId.cWrite(file) && MapObjectIO::writeInt(file, setNumber);
}

bool MonsterSource::deserializeC(CompressedFile& file, int tileCols) {
    std::int32_t index = 0;
    return MapObjectIO::readInt(file, index) && MapObjectIO::tileOfIndex(index, tileCols, x, y) &&
           monsterId.cRead(file) && MapObjectIO::readInt(file, setNumber);
}

int MonsterSource::serializedSize() const {
    // 8 bytes are the two 4-byte integers, the tile index and the set number, plus the id's text
    // size.
    return 8 + MapObjectIO::textSize(monsterId);
}

int MonsterSource::minimumSerializedSize() {
    // Four bytes more than the two integers alone.
    return 12;
}
