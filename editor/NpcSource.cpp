/*
 * Holds an NPC source and reads or writes its map-file record: four ints for column, row, role
 * code and animation number, then the name. objectCount tracks live instances, copies included.
 */
#include "editor/NpcSource.h"

#include "editor/MapObjectIO.h"

int NpcSource::objectCount = 0;

NpcSource::NpcSource() {
    ++objectCount;
}

NpcSource::NpcSource(const NpcSource& other)
    : name(other.name), roleCode(other.roleCode), animNumber(other.animNumber), x(other.x),
      y(other.y) {
    ++objectCount;
}

NpcSource::~NpcSource() {
    --objectCount;
}

bool NpcSource::serializeC(CompressedFile& file) const {
    // && stops at the first failed write, so the fields after it are not written.
    return MapObjectIO::writeInt(file, x) && MapObjectIO::writeInt(file, y) &&
           MapObjectIO::writeInt(file, roleCode) && MapObjectIO::writeInt(file, animNumber) &&
           name.cWrite(file);
}

bool NpcSource::deserializeC(CompressedFile& file) {
    return MapObjectIO::readInt(file, x) && MapObjectIO::readInt(file, y) &&
           MapObjectIO::readInt(file, roleCode) && MapObjectIO::readInt(file, animNumber) &&
           name.cRead(file);
}

int NpcSource::serializedSize() const {
    // 16 counts the four ints written ahead of the name.
    return 16 + MapObjectIO::textSize(name);
}

int NpcSource::minimumSerializedSize() {
    return 20;
}
