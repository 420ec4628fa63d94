#include "editor/MonsterTable.h"

#include "engine/base/NYM_File.h"
#include "engine/base/NYM_String.h"

#include <cstdint>

MonsterTable& MonsterTable::instance() {
    static MonsterTable table;
    return table;
}

MonsterTable::LoadOutcome MonsterTable::loadOnce() {
    if (tried)
        return LoadOutcome::AlreadyTried;
    tried = true;
    std::FILE* file = NYM_File::fileOpen(fileName, "rb");
    if (file == nullptr)
        return LoadOutcome::CouldNotOpen;
    read(file);
    std::fclose(file);
    return LoadOutcome::Loaded;
}

void MonsterTable::reset() {
    rows.clear();
    tried = false;
}

void MonsterTable::read(std::FILE* file) {
    rows.clear();
    std::int32_t count = 0;
    if (!NYM_File::freadInt(file, count))
        return;
    // The count includes one more than the rows present; rows are appended as they are read,
    // so a count larger than the file only costs the rows the file really holds.
    const std::int64_t announced = static_cast<std::int64_t>(count) - 1;
    for (std::int64_t i = 0; i < announced; ++i) {
        CMonDataRec row;
        if (!readRow(file, row)) {
            std::printf("MonsterTable: %s ends after %d of %lld rows\n", fileName, rowCount(),
                        static_cast<long long>(announced));
            std::fflush(stdout);
            break;
        }
        rows.push_back(row);
    }
}

void MonsterTable::readImage(const unsigned char* bytes, std::size_t length) {
    rows.clear();
    if (bytes == nullptr || length == 0)
        return;
    // A read-only stream over the caller's bytes: the reader sees exactly what a file gives.
    std::FILE* file = fmemopen(const_cast<unsigned char*>(bytes), length, "rb");
    if (file == nullptr)
        return;
    read(file);
    std::fclose(file);
}

bool MonsterTable::readRow(std::FILE* file, CMonDataRec& row) {
    return readText(file, row.id, CMonDataRec::idSize) && NYM_File::freadInt(file, row.numberA) &&
           NYM_File::freadInt(file, row.numberB) &&
           readText(file, row.class1, CMonDataRec::classSize) &&
           NYM_File::freadInt(file, row.count1) &&
           readText(file, row.class2, CMonDataRec::classSize) &&
           NYM_File::freadInt(file, row.count2) &&
           readText(file, row.class3, CMonDataRec::classSize) &&
           NYM_File::freadInt(file, row.count3) && NYM_File::freadInt(file, row.numberC);
}

// A text whose stored length is out of range reads as empty; only the end of the file fails.
bool MonsterTable::readText(std::FILE* file, char* field, int fieldSize) {
    NYM_String text;
    if (!text.read(file) && (std::feof(file) || std::ferror(file)))
        return false;
    CMonDataRec::copyText(field, fieldSize, text.c_str());
    return true;
}

const CMonDataRec* MonsterTable::row(int index) const {
    if (index < 0 || index >= rowCount())
        return nullptr;
    return &rows[static_cast<std::size_t>(index)];
}

int MonsterTable::monsterCount() const {
    return (rowCount() + setsPerMonster - 1) / setsPerMonster;
}
