/*
 * Builds the Object Properties rows for a MapLink and writes edited values back under the Link
 * dialog's rules. of() lists every field with its current value, and enables the feature fields
 * only through featureOpen. apply() rebuilds those rows from the link, so each edit is checked
 * against the link as it stands. It then dispatches on the key: text fields are assigned directly,
 * choices turn a list position into a stored value, and numbers switch their field off when the
 * text is empty.
 */
#include "editor/LinkFields.h"

#include "editor/MapLink.h"
#include "editor/ObjectFieldChoice.h"
#include "editor/ObjectFieldRules.h"
#include "engine/gfx/StringTable.h"

#include <algorithm>

namespace {

using Rules = ObjectFieldRules;
constexpr const char* kNone = "(none)";
constexpr int kNotSet = 0;

// The Link dialog shows a feature of type t as the name at list position t, entry t + 1.
std::vector<std::string> featureEntries() {
    // Position 0 is "(none)" and entries 2 to featureCount follow at positions 1 onward, so
    // feature type t is at position t: type 3 is entry 4.
    std::vector<std::string> entries{kNone};
    for (int entry = 2; entry <= Rules::featureCount; ++entry)
        entries.push_back(StringTable::instance().getString(Rules::featureSubtable, entry));
    return entries;
}

std::vector<std::string> classEntries() {
    // Position 0 is "(none)" and position p is classNames[p - 1]; apply maps back with chosen - 1.
    std::vector<std::string> entries{kNone};
    entries.insert(entries.end(), Rules::classNames.begin(), Rules::classNames.end());
    return entries;
}

int storedClass(const MapLink& link) {
    // An empty class name stores 0 ("(none)"); otherwise the list position is one past the class's
    // place in classNames.
    return link.className.isEmpty() ? kNotSet : Rules::classPosition(link.classIndex) + 1;
}

std::string text(const NYM_String& value) {
    return value.c_str();
}

// An empty text switches a number field off; anything else must be a whole number.
bool optionalNumber(const std::string& value, bool* on, int* number) {
    *on = value.find_first_not_of(" \t") != std::string::npos;
    return !*on || Rules::parseInteger(value, number);
}

int* featureOf(MapLink& link, const std::string& key) {
    if (key == LinkFields::trap)
        return &link.trapType;
    if (key == LinkFields::fountain)
        return &link.fountainType;
    if (key == LinkFields::well)
        return &link.wellType;
    return nullptr;
}

NYM_String* textOf(MapLink& link, const std::string& key) {
    if (key == LinkFields::name)
        return &link.linkName;
    if (key == LinkFields::toMap)
        return &link.toMap;
    if (key == LinkFields::toLink)
        return &link.toLink;
    if (key == LinkFields::password)
        return &link.password;
    if (key == LinkFields::familyMember)
        return &link.familyMemberText;
    if (key == LinkFields::questMap)
        return &link.questMap;
    if (key == LinkFields::questLink)
        return &link.questLink;
    return nullptr;
}

} // namespace

bool LinkFields::hasCondition(const MapLink& link) {
    // Riddle and the level bounds count only when above 0; the text conditions count when
    // non-empty.
    return !link.password.isEmpty() || link.riddle > 0 || !link.familyMemberText.isEmpty() ||
           !link.className.isEmpty() || link.minLevel > 0 || link.maxLevel > 0;
}

bool LinkFields::featureOpen(const MapLink& link, const std::string& key) {
    if (hasCondition(link))
        return false;
    const std::pair<const char*, bool> features[] = {{trap, link.trapType > 0},
                                                     {fountain, link.fountainType > 0},
                                                     {well, link.wellType > 0},
                                                     {quest, link.questNumber > 0}};
    // Another set feature closes `key`, but its own feature being set does not: with trapType 2
    // and the rest 0, trap stays open and fountain is closed.
    return std::none_of(std::begin(features), std::end(features), [&](const auto& feature) {
        return feature.second && key != feature.first;
    });
}

std::vector<ObjectField> LinkFields::of(const MapLink& link) {
    using F = ObjectFieldChoice;
    std::vector<ObjectField> fields = {
        F::text(name, "Link Name", text(link.linkName)),
        F::text(toMap, "To - Map", text(link.toMap)),
        F::text(toLink, "To - Link", text(link.toLink)),
        F::text(password, "Password", text(link.password)),
        F::number(riddle, "Riddle", link.riddleNumber, link.riddle > 0),
        F::text(familyMember, "F - Member", text(link.familyMemberText)),
        F::make(characterClass, "Specific Class", classEntries(), 0, storedClass(link)),
        F::number(minLevel, "Min Level", link.minLevel, link.minLevel > 0),
        F::number(maxLevel, "Max Level", link.maxLevel, link.maxLevel > 0),
        F::number(quest, "Quest", link.questNumber, link.questNumber > 0),
        F::text(questMap, "Quest Map", text(link.questMap)),
        F::text(questLink, "Quest Link", text(link.questLink)),
        F::make(trap, "Trap", featureEntries(), 0, link.trapType),
        F::make(fountain, "Fountain", featureEntries(), 0, link.fountainType),
        F::make(well, "Well", featureEntries(), 0, link.wellType),
    };
    for (ObjectField& field : fields) {
        // Quest Map and Quest Link are usable only when Quest itself is open and already holds a
        // number.
        if (field.key == trap || field.key == fountain || field.key == well || field.key == quest)
            field.enabled = featureOpen(link, field.key);
        else if (field.key == questMap || field.key == questLink)
            field.enabled = featureOpen(link, quest) && link.questNumber > 0;
    }
    return fields;
}

std::optional<ObjectFieldRefusal> LinkFields::apply(MapLink& link, const std::string& key,
                                                    const std::string& value) {
    // The rows are rebuilt so that `enabled` reflects the link's current features and conditions.
    const std::vector<ObjectField> fields = of(link);
    const ObjectField* field = ObjectFieldChoice::find(fields, key);
    if (field == nullptr)
        return ObjectFieldRefusal{"A link has no field " + key + ".", ""};
    if (!field->enabled)
        return ObjectFieldRefusal{featureLocked, ""};
    // Text keys are settled here and never reach the choice or number branches.
    if (NYM_String* target = textOf(link, key)) {
        *target = value.c_str();
        return std::nullopt;
    }
    if (field->kind == ObjectField::Kind::choice) {
        int chosen = 0;
        if (!ObjectFieldChoice::valueAt(*field, value, &chosen))
            return ObjectFieldRefusal{"No such entry in " + field->label + ".", ""};
        // A feature stores the list position itself as its type, matching featureEntries'
        // numbering.
        if (int* feature = featureOf(link, key)) {
            *feature = chosen;
        } else if (chosen == kNotSet) {
            link.setClassName("");
            link.classIndex = 0;
        } else {
            // Example: position 2 stores classNames[1] as the name and classNumbers[1] as the
            // index.
            const auto position = static_cast<std::size_t>(chosen - 1);
            link.setClassName(Rules::classNames[position]);
            link.classIndex = Rules::classNumbers[position];
        }
        return std::nullopt;
    }
    bool on = false;
    int number = 0;
    if (!optionalNumber(value, &on, &number))
        return ObjectFieldRefusal{Rules::integerRefusal, ""};
    // The riddle keeps a flag and a number apart; switching it off zeroes both.
    if (key == riddle) {
        link.riddle = on ? 1 : 0;
        link.riddleNumber = on ? number : 0;
    } else if (key == minLevel) {
        link.minLevel = on ? number : 0;
    } else if (key == maxLevel) {
        link.maxLevel = on ? number : 0;
    } else if (key == quest) {
        // Switching the quest off stores noQuest and empties its map and link, which leaves no
        // stale destination behind.
        link.questNumber = on ? number : Rules::noQuest;
        if (!on)
            link.questMap = link.questLink = "";
    }
    return std::nullopt;
}
