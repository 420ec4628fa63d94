/*
 * Builds the dock's text, number and choice fields, and maps a chosen position back to the value
 * that position stands for.
 */
#include "editor/ObjectFieldChoice.h"

#include "editor/ObjectFieldRules.h"

ObjectField ObjectFieldChoice::make(const char* key, const char* label,
                                    std::vector<std::string> entries, int first, int stored) {
    ObjectField field;
    field.key = key;
    field.label = label;
    field.kind = ObjectField::Kind::choice;
    const int count = static_cast<int>(entries.size());
    field.choices = std::move(entries);
    for (int k = 0; k < count; ++k)
        field.choiceValues.push_back(first + k);
    // Example: with first 1 and three entries, stored 2 gives position 1, while stored 7 adds
    // "Stored value 7" at position 3 with value 7, so choosing that entry writes 7 back unchanged.
    if (stored >= first && stored < first + count) {
        field.chosen = stored - first;
    } else {
        field.choices.push_back("Stored value " + std::to_string(stored));
        field.choiceValues.push_back(stored);
        field.chosen = count;
    }
    return field;
}

bool ObjectFieldChoice::valueAt(const ObjectField& field, const std::string& position, int* value) {
    int chosen = 0;
    // Positions are parsed strictly and bounded by choiceValues, which includes any extra
    // stored-value entry.
    if (!ObjectFieldRules::parseInteger(position, &chosen) || chosen < 0 ||
        chosen >= static_cast<int>(field.choiceValues.size()))
        return false;
    *value = field.choiceValues[static_cast<std::size_t>(chosen)];
    return true;
}

ObjectField ObjectFieldChoice::number(const char* key, const char* label, int value, bool shown) {
    // A number that is not shown becomes an empty text, which the dock reads as switched off.
    ObjectField field = text(key, label, shown ? std::to_string(value) : std::string());
    field.kind = ObjectField::Kind::number;
    return field;
}

ObjectField ObjectFieldChoice::text(const char* key, const char* label, const std::string& value) {
    ObjectField field;
    field.key = key;
    field.label = label;
    field.text = value;
    return field;
}

const ObjectField* ObjectFieldChoice::find(const std::vector<ObjectField>& fields,
                                           const std::string& key) {
    // Returns the first field with the key; the pointer points into `fields` and lives only as
    // long as it does.
    for (const ObjectField& field : fields)
        if (field.key == key)
            return &field;
    return nullptr;
}
