#pragma once

#include "engine/base/ListItem.h"
#include "engine/base/NYM_String.h"

class CompressedFile;

// A tile where the game spawns monsters of one row of the monster table.
class MonsterSource : public ListItem {
public:
    static constexpr int minSetNumber = 1;
    // The set number that stands for a random set.
    static constexpr int randomSetNumber = 31;

    MonsterSource();
    MonsterSource(const MonsterSource& other);
    MonsterSource& operator=(const MonsterSource& other);
    ~MonsterSource() override;

    // Sources are never merged, so no other item stands for this one.
    bool isIdentical(const ListItem* other) const override;

    static bool isValidSetNumber(int setNumber) {
        return setNumber >= minSetNumber && setNumber <= randomSetNumber;
    }

    // The map file's monster record: tile index, monster id, set number.
    bool serializeC(CompressedFile& file, int tileCols) const;
    // False when the record is cut short; a tile outside the grid is kept as read.
    bool deserializeC(CompressedFile& file, int tileCols);
    int serializedSize() const;
    static int minimumSerializedSize();

    int x = -1;
    int y = -1;
    NYM_String monsterId;
    int setNumber = 0;

    static int objectCount;
};
