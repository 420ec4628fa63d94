#pragma once

#include <cstdint>
#include <string>

// One row of the monster table: a monster id and one of its sets, with the three monster
// classes the set creates and how many of each.
class CMonDataRec {
public:
    static constexpr int idSize = 4;     // three characters and the terminator
    static constexpr int classSize = 40; // 39 characters and the terminator

    CMonDataRec();
    CMonDataRec(const CMonDataRec& other) = default;
    CMonDataRec& operator=(const CMonDataRec& other) = default;
    virtual ~CMonDataRec();

    // Copies `text` into a field, cut to the field's size so it always stays terminated.
    static void copyText(char* field, int fieldSize, const char* text);

    char id[idSize];
    std::int32_t numberA = 0;
    std::int32_t numberB = 0;
    char class1[classSize];
    std::int32_t count1 = 0;
    char class2[classSize];
    std::int32_t count2 = 0;
    char class3[classSize];
    std::int32_t count3 = 0;
    std::int32_t numberC = 0;
};
