#pragma once

#include <string>

// Writes table\mon95.dat: a count (rows + 1) and the rows of every monster's 30 sets, in
// the engine's big-endian integer form with counted strings.
class MonsterTableWriter {
public:
    static constexpr int setsPerMonster = 30;
    static constexpr int monsterCount = 14;

    static bool write(const std::string& path, unsigned seed);

    // Id of monster `m` (at most three characters).
    static std::string monsterId(int m);
};
