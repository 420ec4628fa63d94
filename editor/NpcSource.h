#pragma once

#include "engine/base/NYM_String.h"

class CompressedFile;

// A tile where the game places an NPC of a given role and animation.
class NpcSource {
public:
    NpcSource();
    NpcSource(const NpcSource& other);
    NpcSource& operator=(const NpcSource& other) = default;
    ~NpcSource();

    // The map file's NPC record: column, row, role code, animation number, name.
    bool serializeC(CompressedFile& file) const;
    // False when the record is cut short; a tile outside the grid is kept as read.
    bool deserializeC(CompressedFile& file);
    int serializedSize() const;
    static int minimumSerializedSize();

    NYM_String name;
    int roleCode = 0;
    int animNumber = 0;
    int x = 0;
    int y = 0;

    static int objectCount;
};
