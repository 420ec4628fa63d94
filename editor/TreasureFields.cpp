/*
 * Translates a treasure marker's single int into the two dock fields and back: questMarker reads
 * as a quest location, a positive value as a unique treasure's number, and any other value as
 * random. of builds the kind choice plus a number field that is enabled only for unique treasures.
 * apply either sets the number or switches the kind, and marker is assigned only on paths that
 * return no refusal.
 */
#include "editor/TreasureFields.h"

#include "editor/ObjectFieldChoice.h"
#include "editor/ObjectFieldRules.h"

namespace {

using Rules = ObjectFieldRules;

// These are the positions of the three labels in the kind choice built by of, so kindOf's result
// doubles as the selected entry.
constexpr int kRandom = 0;
constexpr int kQuest = 1;
constexpr int kUnique = 2;

int kindOf(int marker) {
    if (marker == TreasureFields::questMarker)
        return kQuest;
    return marker > 0 ? kUnique : kRandom;
}

} // namespace

std::vector<ObjectField> TreasureFields::of(int marker) {
    const bool unique = kindOf(marker) == kUnique;
    // The field shows the marker even for a random or quest treasure, but it is enabled only for a
    // unique one.
    ObjectField numberField = ObjectFieldChoice::number(number, "Unique Number", marker, unique);
    numberField.enabled = unique;
    return {ObjectFieldChoice::make(
                kind, "Treasure", {"Random Treasure", "Quest Treasure Location", "Unique Treasure"},
                0, kindOf(marker)),
            numberField};
}

std::optional<ObjectFieldRefusal> TreasureFields::apply(int& marker, const std::string& key,
                                                        const std::string& value) {
    // Every refusal is returned before marker is assigned, so a refused number leaves the marker
    // as it was.
    if (key == number) {
        int unique = 0;
        if (kindOf(marker) != kUnique)
            return ObjectFieldRefusal{"Only a unique treasure has a number.", ""};
        if (!Rules::parseInteger(value, &unique))
            return ObjectFieldRefusal{Rules::integerRefusal, ""};
        if (unique < Rules::firstUniqueNumber)
            return ObjectFieldRefusal{Rules::uniqueNumberRefusal, ""};
        marker = unique;
        return std::nullopt;
    }
    int chosen = 0;
    // The value is checked against the labels of the kind choice that of builds; any key other
    // than kind or number is refused here too.
    if (key != kind || !ObjectFieldChoice::valueAt(of(marker).front(), value, &chosen))
        return ObjectFieldRefusal{"No such entry for the treasure.", ""};
    // Choosing the kind the marker already has returns here, so a unique treasure keeps its number
    // instead of being reset.
    if (chosen == kindOf(marker))
        return std::nullopt;
    // A switch to unique starts at firstUniqueNumber; a switch to random writes randomMarker.
    marker = chosen == kQuest    ? questMarker
             : chosen == kUnique ? Rules::firstUniqueNumber
                                 : randomMarker;
    return std::nullopt;
}
