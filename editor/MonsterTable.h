#pragma once

#include "editor/MonDataRec.h"

#include <cstdio>
#include <string>
#include <vector>

// The monster table of the data tree ("table\mon95.dat"), loaded at most once per run. Its
// rows come in blocks of 30, the sets 1 to 30 of one monster; a monster's id is the id of
// its first row.
class MonsterTable {
public:
    static constexpr const char* fileName = "table\\mon95.dat";
    static constexpr int setsPerMonster = 30;

    enum class LoadOutcome {
        AlreadyTried, // an earlier call loaded it (or failed to); nothing was done
        Loaded,       // read now; the table may still be empty
        CouldNotOpen  // the file is missing; the table stays empty for the run
    };

    // The program-wide table.
    static MonsterTable& instance();

    // Loads the file the first time only, whatever the outcome.
    LoadOutcome loadOnce();
    // Replaces the rows by the ones `file` holds. The file's count n announces n - 1 rows;
    // reading stops at the end of the file whatever n says, dropping a row cut short.
    void read(std::FILE* file);
    // The same from a file image already in memory.
    void readImage(const unsigned char* bytes, std::size_t length);
    // Forgets the rows and that a load was tried (for a fresh start).
    void reset();

    bool monsterTableTried() const { return tried; }
    int rowCount() const { return static_cast<int>(rows.size()); }
    // The row at `index`, or null outside the table.
    const CMonDataRec* row(int index) const;
    // Monsters, counting a last block of fewer than 30 rows.
    int monsterCount() const;
    // The first row of monster k.
    static int firstRowOf(int monster) { return monster * setsPerMonster; }

private:
    static bool readRow(std::FILE* file, CMonDataRec& row);
    static bool readText(std::FILE* file, char* field, int fieldSize);

    std::vector<CMonDataRec> rows;
    bool tried = false;
};
