#pragma once

#include <array>
#include <string>

// What the object dialogs and the Object Properties dock both hold a field to: the texts
// they refuse a value with and the lists they offer, so both refuse and offer alike.
class ObjectFieldRules {
public:
    static constexpr const char* integerRefusal = "Please enter an integer.";
    // The whole number `text` holds (surrounding blanks and a sign allowed, nothing else,
    // within the int range); false for anything else, an empty text included.
    static bool parseInteger(const std::string& text, int* value);

    static constexpr const char* npcNameMissing = "Please Give the NPC a Name";
    static constexpr const char* npcNameCaption = "Name Error";
    // A unique treasure's number names it; zero or below would turn it into another kind of
    // marker or remove it.
    static constexpr const char* uniqueNumberRefusal =
        "A unique treasure needs a number of 1 or more.";
    static constexpr int firstUniqueNumber = 1;

    // Links: the trap, fountain and well names are entries 1 to 320 of this string subtable.
    static constexpr int featureSubtable = 11;
    static constexpr int featureCount = 320;
    // The classes a link may ask for, by list position, and their class numbers.
    static const std::array<const char*, 8> classNames;
    static const std::array<int, 8> classNumbers;
    // The list position showing class number `classNumber`; 0 for a class not offered.
    static int classPosition(int classNumber);
    static constexpr int noQuest = -1;

    // Monster sources: sets 1 to 30 and "Random", stored as set number 31.
    static constexpr int monsterSetCount = 30;
    static constexpr const char* randomSetText = "Random";

    // NPC sources: the family names are entries 1 to 21 of this string subtable; animations
    // run from 1 to 327, and the ones the game cannot show become 13.
    static constexpr int familySubtable = 49;
    static constexpr int familyCount = 21;
    static constexpr int animCount = 327;
    static constexpr int firstUnusableAnim = 288;
    static constexpr int lastUnusableAnim = 299;
    static constexpr int replacementAnim = 13;
    // `anim` as the game can show it.
    static int usableAnim(int anim);
};
