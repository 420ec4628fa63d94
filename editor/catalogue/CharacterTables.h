#pragma once

#include <string>

// The game's character classes and races by name, as a map link stores them: the name in
// lower case and its index in the class or race table.
class CharacterTables {
public:
    static constexpr int numClasses = 10;
    static constexpr int numRaces = 3;
    static constexpr const char* unrecognizedName = "Unrecognized";

    // Index of a lower-case class name ("fire mage" -> 4), or -1 when it is not a class.
    static int classIndexOf(const std::string& lowerName);
    // Index of a lower-case race name ("elf" -> 1), or -1 when it is not a race.
    static int raceIndexOf(const std::string& lowerName);

    static std::string className(int index); // "" outside 0..9
    static std::string raceName(int index);  // "" outside 0..2

    // What a link's class setter does with `text`: the lower-cased text becomes `name`; a
    // known class sets `index`, an unknown one gives "Unrecognized" and 0; an empty text
    // leaves `index` as it was.
    static void setClassName(const std::string& text, std::string& name, int& index);
    // The same with the race table.
    static void setRaceName(const std::string& text, std::string& name, int& index);

    static std::string toLower(const std::string& text);
};
