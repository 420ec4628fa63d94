#pragma once

#include <string>
#include <vector>

// One field of a map object as the Object Properties dock shows it. A text or number field
// holds its text (an empty number field is switched off: no riddle, no level bound); a
// choice field holds its entries and the position chosen, and takes a new position written
// as a number: each entry stands for one stored value.
struct ObjectField {
    enum class Kind { text, number, choice };

    std::string key;
    std::string label;
    Kind kind = Kind::text;
    std::string text;
    std::vector<std::string> choices;
    std::vector<int> choiceValues;
    int chosen = 0;
    // False where the object's dialog would lock the field.
    bool enabled = true;
};
