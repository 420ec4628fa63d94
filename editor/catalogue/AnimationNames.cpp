/*
 * Builds the 159 animation names once, in index order: 2 genders × 6 weapon suffixes × 10 classes
 * give the first 120, then 31 monsters, then 8 "_ST" names for four classes of each gender. name
 * reads that lazily built table, and firstTableOf turns an index into its first character shape
 * table.
 */
#include "editor/catalogue/AnimationNames.h"

#include "editor/catalogue/TileCatalogue.h"

#include <vector>

namespace {

constexpr int classesPerWeapon = 10;
constexpr int entriesPerGender = 60;

std::vector<std::string> buildNames() {
    static const char* const genders[] = {"M", "F"};
    static const char* const weapons[] = {"", "_SW", "_D", "_AX", "_BOW", "_MAC"};
    static const char* const classes[classesPerWeapon] = {
        "KNIGHT",     "PALADIN",  "REAVER", "POWER_MAGE", "FIRE_MAGE",
        "EARTH_MAGE", "AIR_MAGE", "ELF",    "MENTOR",     "MREM"};
    std::vector<std::string> names;
    names.reserve(AnimationNames::count);
    // Gender is the outer loop, so index = 60·gender + 10·weapon + class: 11 gives M, "_SW",
    // PALADIN, that is "ANIM_M_PALADIN_SW".
    for (const char* gender : genders)
        for (const char* weapon : weapons)
            for (const char* cls : classes)
                names.push_back(std::string("ANIM_") + gender + "_" + cls + weapon);
    // Monster names take indices 120 to 150, in this list's order.
    for (const char* monster : {"Brognab",        "Crackler",         "Dragon",
                                "Elemental",      "Floater",          "Gargoyle",
                                "Ghoul",          "Stone_Giant",      "Lava_Giant",
                                "Cloud_Giant",    "Hammet",           "Kobold",
                                "Lich",           "Lizcanth",         "Nit",
                                "Ogre",           "Scevan",           "Skeleton",
                                "Swegle",         "Vampire",          "Whirlwind",
                                "Yngling",        "Zombie",           "Rogue_Elf",
                                "Rogue_Air_Mage", "Rogue_Earth_Mage", "Rogue_Fire_Mage",
                                "Rogue_Knight",   "Rogue_Mentor",     "Rogue_Paladin",
                                "Rogue_Reaver"})
        names.push_back(std::string("ANIM_") + monster);
    // The "_ST" names fill 151 to 158, the four male ones first.
    for (const char* gender : genders)
        for (const char* cls : {"FIRE_MAGE", "EARTH_MAGE", "AIR_MAGE", "MENTOR"})
            names.push_back(std::string("ANIM_") + gender + "_" + cls + "_ST");
    // Ties entriesPerGender to the six weapon suffixes times the ten classes of the loop above.
    static_assert(entriesPerGender == 6 * classesPerWeapon);
    return names;
}

} // namespace

std::string AnimationNames::name(int index) {
    // The table is built on the first call, and later calls bound-check against its actual size.
    static const std::vector<std::string> names = buildNames();
    if (index < 0 || index >= static_cast<int>(names.size()))
        return {};
    return names[index];
}

int AnimationNames::firstTableOf(int index) {
    // Each animation spans tablesPerAnimation tables from firstCharacterTable, so index 2 gives
    // firstCharacterTable + 12.
    return TileCatalogue::firstCharacterTable + tablesPerAnimation * index;
}
