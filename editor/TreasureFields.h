#pragma once

#include "editor/ObjectField.h"
#include "editor/ObjectFieldRefusal.h"

#include <optional>
#include <string>
#include <vector>

// A treasure marker's fields as the Object Properties dock shows them: its kind (random,
// quest location or unique) and a unique treasure's number, 1 or more.
class TreasureFields {
public:
    static constexpr const char* kind = "kind";
    static constexpr const char* number = "number";
    static constexpr int randomMarker = -1;
    static constexpr int questMarker = -2;

    static std::vector<ObjectField> of(int marker);
    // Sets one field of the marker; when refused, `marker` is as it was.
    static std::optional<ObjectFieldRefusal> apply(int& marker, const std::string& key,
                                                   const std::string& value);
};
