/*
 * Builds the two choice fields of a monster source from the monster table and applies a chosen
 * entry back. of lists the table's monsters in upper case and the sets 1 to monsterSetCount
 * followed by the random entry. apply rebuilds the same fields from the source, finds the field by
 * key, turns the value into an index through ObjectFieldChoice, and writes either the set number
 * or the monster id.
 */
#include "editor/MonsterFields.h"

#include "editor/MonDataRec.h"
#include "editor/MonsterSource.h"
#include "editor/MonsterTable.h"
#include "editor/ObjectFieldChoice.h"
#include "editor/ObjectFieldRules.h"

#include <QString>

#include <algorithm>

namespace {

using Rules = ObjectFieldRules;

// Callers pass monsters below monsterCount; with 61 rows that count is 3, and monster 2 starts at
// row 60, so the first row always exists.
const char* idOfMonster(int monster) {
    return MonsterTable::instance().row(MonsterTable::firstRowOf(monster))->id;
}

// The table's monsters as the dialog lists them (upper case), and the one `id` names, or
// the monster count when the table lacks it.
std::vector<std::string> monsterEntries(const std::string& id, int* stored) {
    MonsterTable& table = MonsterTable::instance();
    // The table is loaded on first use; later calls do nothing.
    table.loadOnce();
    std::vector<std::string> entries;
    *stored = table.monsterCount();
    for (int monster = 0; monster < table.monsterCount(); ++monster) {
        if (id == idOfMonster(monster))
            *stored = monster;
        // The match above compares the raw id case-sensitively, while the listed entry is
        // upper-cased.
        entries.push_back(QString::fromLatin1(idOfMonster(monster)).toUpper().toStdString());
    }
    return entries;
}

std::vector<std::string> setEntries() {
    std::vector<std::string> entries;
    for (int set = 1; set <= Rules::monsterSetCount; ++set)
        entries.push_back(std::to_string(set));
    entries.push_back(Rules::randomSetText);
    return entries;
}

} // namespace

std::vector<ObjectField> MonsterFields::of(const MonsterSource& source) {
    int stored = 0;
    std::vector<std::string> monsters = monsterEntries(source.monsterId.c_str(), &stored);
    ObjectField monsterField =
        ObjectFieldChoice::make(monster, "Monster Id", std::move(monsters), 0, stored);
    // When the id is not in the table, the last choice text becomes the source's own id.
    if (stored == MonsterTable::instance().monsterCount())
        monsterField.choices.back() = source.monsterId.c_str();
    // The set field uses minSetNumber as its base, so setNumber is passed unchanged.
    return {monsterField, ObjectFieldChoice::make(set, "Monster Set", setEntries(),
                                                  MonsterSource::minSetNumber, source.setNumber)};
}

std::optional<ObjectFieldRefusal>
MonsterFields::apply(MonsterSource& source, const std::string& key, const std::string& value) {
    // The fields are rebuilt from the current source, so the choices match what the dock offered.
    const std::vector<ObjectField> fields = of(source);
    const ObjectField* field = ObjectFieldChoice::find(fields, key);
    int chosen = 0;
    // Returning here leaves the source untouched.
    if (field == nullptr || !ObjectFieldChoice::valueAt(*field, value, &chosen))
        return ObjectFieldRefusal{"No such entry for the monster source.", ""};
    // A monster index at or past monsterCount leaves the id as it was and still returns no
    // refusal.
    if (key == set)
        source.setNumber = chosen;
    else if (chosen < MonsterTable::instance().monsterCount())
        source.monsterId = idOfMonster(chosen);
    return std::nullopt;
}
