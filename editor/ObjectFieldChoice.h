#pragma once

#include "editor/ObjectField.h"

#include <string>
#include <vector>

// Builds and reads the fields of the Object Properties dock. A choice's entries stand for
// consecutive stored values from `first` on; a stored value outside them gets an entry of
// its own, so showing an object never changes what it holds.
class ObjectFieldChoice {
public:
    static ObjectField make(const char* key, const char* label, std::vector<std::string> entries,
                            int first, int stored);
    // The value the entry at `position` (a number, as the dock sends it) stands for; false
    // when it names no entry.
    static bool valueAt(const ObjectField& field, const std::string& position, int* value);
    // A number field showing `value`, empty when `shown` is false (switched off).
    static ObjectField number(const char* key, const char* label, int value, bool shown);
    static ObjectField text(const char* key, const char* label, const std::string& value);
    // The field of `fields` named `key`, or null.
    static const ObjectField* find(const std::vector<ObjectField>& fields, const std::string& key);
};
