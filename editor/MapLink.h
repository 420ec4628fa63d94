#pragma once

#include "engine/base/ListItem.h"
#include "engine/base/NYM_String.h"

class CompressedFile;

// A link on a tile that leads to another map, with the conditions the game checks before
// it lets a character through.
class MapLink : public ListItem {
public:
    MapLink();
    MapLink(int col, int row, const char* linkName, const char* toMap, const char* toLink);
    MapLink(const MapLink& other);
    MapLink& operator=(const MapLink& other);
    ~MapLink() override;

    // Links are never merged, so no other item stands for this one.
    bool isIdentical(const ListItem* other) const override;

    // The class and race are kept in lower case with their index in the character tables;
    // an unknown name becomes "Unrecognized" with index 0.
    void setClassName(const char* text);
    void setRaceName(const char* text);

    // The map file's link record: tile index, eleven texts, ten ints. The tile index is
    // taken on a tile grid `tileCols` wide.
    bool serializeC(CompressedFile& file, int tileCols) const;
    // Reads one record; false (with the link unusable) when the record is cut short. A tile
    // outside the grid is kept as read.
    bool deserializeC(CompressedFile& file, int tileCols);
    int serializedSize() const;
    // The smallest record a file can hold: every text empty.
    static int minimumSerializedSize();

    int x = 0;
    int y = 0;
    NYM_String linkName;
    NYM_String toMap;
    NYM_String toLink;
    int questNumber = 0;
    NYM_String questMap;
    NYM_String questLink;
    int extraValue1 = 0;
    int riddle = 0;
    int minLevel = 0;
    int maxLevel = 0;
    int extraValue2 = 0;
    int riddleNumber = 0;
    int extraValue3 = 0;
    int raceIndex = 0;
    int classIndex = 0;
    NYM_String familyMemberText;
    NYM_String className;
    NYM_String raceName;
    NYM_String password;
    NYM_String extraText1;
    NYM_String extraText2;
    int trapType = 0;
    int fountainType = 0;
    int wellType = 0;

    static int objectCount;

private:
    static constexpr int kTextCount = 11;
    static constexpr int kIntCount = 10;
};
