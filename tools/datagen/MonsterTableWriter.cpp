/*
 * Writes the monster set table: an integer count, then thirty rows of rising strength for each of
 * the fourteen monsters. Each row names up to three classes, each with a head count. Integers go
 * through NYM_File::fwriteInt and strings through NYM_String::write, in a fixed field order that
 * any reader must match. Counts come from a seeded Noise, so the same seed reproduces the file.
 */
#include "tools/datagen/MonsterTableWriter.h"

#include "engine/base/NYM_File.h"
#include "engine/base/NYM_String.h"
#include "tools/datagen/Noise.h"

#include <cstdio>
#include <memory>

namespace {

struct Monster {
    const char* id;
    // A row always writes classes[0]; the other two names are written only when their counts are
    // non-zero.
    const char* classes[3]; // the usual company, leader last
};

const Monster monsters[MonsterTableWriter::monsterCount] = {
    {"kob", {"Kobold", "Kobold Archer", "Kobold Chief"}},
    {"skl", {"Skeleton", "Skeleton Archer", "Skeleton Lord"}},
    {"zom", {"Zombie", "Ghoul", "Lich"}},
    {"ogr", {"Ogre", "Ogre Brute", "Ogre Shaman"}},
    {"gar", {"Gargoyle", "Floater", "Gargoyle Elder"}},
    {"liz", {"Lizcanth", "Lizcanth Spear", "Lizcanth Priest"}},
    {"gnt", {"Stone Giant", "Lava Giant", "Cloud Giant"}},
    {"elm", {"Elemental", "Whirlwind", "Crackler"}},
    {"vmp", {"Vampire", "Nit", "Vampire Lord"}},
    {"rog", {"Rogue Elf", "Rogue Knight", "Rogue Fire Mage"}},
    {"swg", {"Swegle", "Hammet", "Brognab"}},
    {"drg", {"Yngling", "Scevan", "Dragon"}},
    {"rat", {"Giant Rat", "Rat Swarm", "Rat King"}},
    {"wlf", {"Wolf", "Dire Wolf", "Wolf Alpha"}},
};

// Writes text in the engine's counted-string form; returns true on success.
bool writeString(std::FILE* file, const char* text) {
    return NYM_String(text).write(file);
}

} // namespace

// An index out of range gives an empty id instead of reading past the table.
std::string MonsterTableWriter::monsterId(int m) {
    return m >= 0 && m < monsterCount ? monsters[m].id : "";
}

bool MonsterTableWriter::write(const std::string& path, unsigned seed) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                         &std::fclose);
    if (!file)
        return false;
    const Noise noise(seed + 95);
    // The leading count is rows + 1, here 14 * 30 + 1 = 421. Writes are chained into ok, so after
    // the first failure the short-circuit skips all later writes.
    bool ok = NYM_File::fwriteInt(monsterCount * setsPerMonster + 1, file.get()) == 1;
    for (int m = 0; m < monsterCount; ++m)
        for (int set = 0; set < setsPerMonster; ++set) {
            const Monster& mon = monsters[m];
            // Sets grow from a lone scout to a full war band with its leader.
            const int strength = set + 1;
            // Example: set 9 has strength 10, giving count1 = 1 + 3 + (0 or 1) and count2 = 1 + (0
            // or 1); count3 is 0 until strength 20, then 1, and 2 from strength 28.
            const int count1 = 1 + strength / 3 + static_cast<int>(noise.hash(m, set, 1) * 2);
            const int count2 = strength / 6 + static_cast<int>(noise.hash(m, set, 2) * 2);
            const int count3 = strength >= 20 ? 1 + (strength >= 28) : 0;
            // Row id is m * 100 + set, which stays unique while setsPerMonster is below 100. When
            // a count is zero, its class name is written as an empty string. The row ends with
            // strength * 10.
            ok = ok && writeString(file.get(), mon.id) &&
                 NYM_File::fwriteInt(m * 100 + set, file.get()) == 1 &&
                 NYM_File::fwriteInt(strength, file.get()) == 1 &&
                 writeString(file.get(), mon.classes[0]) &&
                 NYM_File::fwriteInt(count1, file.get()) == 1 &&
                 writeString(file.get(), count2 ? mon.classes[1] : "") &&
                 NYM_File::fwriteInt(count2, file.get()) == 1 &&
                 writeString(file.get(), count3 ? mon.classes[2] : "") &&
                 NYM_File::fwriteInt(count3, file.get()) == 1 &&
                 NYM_File::fwriteInt(strength * 10, file.get()) == 1;
        }
    // Flushing makes buffered write errors show in the result before unique_ptr closes the file.
    return ok && std::fflush(file.get()) == 0;
}
