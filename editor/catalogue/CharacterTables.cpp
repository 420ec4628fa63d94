/*
 * Holds the class and race name tables and the look-ups between lower-case names and their
 * indices. setClassName and setRaceName share applyName, which lower-cases the text, stores it and
 * resolves it to an index, falling back to index 0 and unrecognizedName when the name is unknown.
 */
#include "editor/catalogue/CharacterTables.h"

#include <cctype>

namespace {

// Position in this table is the class index, so the order must not change.
const char* const classNames[CharacterTables::numClasses] = {
    "knight",     "paladin",  "reaver", "power mage", "fire mage",
    "earth mage", "air mage", "elf",    "mentor",     "mrem"};

const char* const raceNames[CharacterTables::numRaces] = {"human", "elf", "mrem"};

int indexIn(const char* const* names, int count, const std::string& name) {
    for (int i = 0; i < count; ++i)
        if (name == names[i])
            return i;
    return -1;
}

void applyName(const char* const* names, int count, const std::string& text, std::string& name,
               int& index) {
    name = CharacterTables::toLower(text);
    // An empty text leaves name empty and index untouched.
    if (name.empty())
        return;
    index = indexIn(names, count, name);
    // An unknown name such as "wizard" stores unrecognizedName in place of the text and index 0.
    if (index < 0) {
        index = 0;
        name = CharacterTables::unrecognizedName;
    }
}

} // namespace

std::string CharacterTables::toLower(const std::string& text) {
    std::string lower = text;
    // Each char goes through unsigned char so tolower never sees a negative value.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

int CharacterTables::classIndexOf(const std::string& lowerName) {
    return indexIn(classNames, numClasses, lowerName);
}

int CharacterTables::raceIndexOf(const std::string& lowerName) {
    return indexIn(raceNames, numRaces, lowerName);
}

std::string CharacterTables::className(int index) {
    // An index outside the table gives "".
    return index >= 0 && index < numClasses ? classNames[index] : "";
}

std::string CharacterTables::raceName(int index) {
    return index >= 0 && index < numRaces ? raceNames[index] : "";
}

void CharacterTables::setClassName(const std::string& text, std::string& name, int& index) {
    applyName(classNames, numClasses, text, name, index);
}

void CharacterTables::setRaceName(const std::string& text, std::string& name, int& index) {
    applyName(raceNames, numRaces, text, name, index);
}
