#pragma once

#include "editor/ObjectField.h"
#include "editor/ObjectFieldRefusal.h"

#include <optional>
#include <string>
#include <vector>

class MapLink;

// A link's fields as the Object Properties dock shows them, held to the Link dialog's
// rules: numbers must be whole, and of the features Well, Trap, Fountain and Quest at most
// one is set, none of them beside a condition (password, riddle, family member, class or
// level bound).
class LinkFields {
public:
    static constexpr const char* name = "linkName";
    static constexpr const char* toMap = "toMap";
    static constexpr const char* toLink = "toLink";
    static constexpr const char* password = "password";
    static constexpr const char* riddle = "riddle";
    static constexpr const char* familyMember = "familyMember";
    static constexpr const char* characterClass = "class";
    static constexpr const char* minLevel = "minLevel";
    static constexpr const char* maxLevel = "maxLevel";
    static constexpr const char* quest = "quest";
    static constexpr const char* questMap = "questMap";
    static constexpr const char* questLink = "questLink";
    static constexpr const char* trap = "trap";
    static constexpr const char* fountain = "fountain";
    static constexpr const char* well = "well";
    static constexpr const char* featureLocked =
        "A link has at most one of Well, Trap, Fountain and Quest, and none beside a condition.";

    static std::vector<ObjectField> of(const MapLink& link);
    // Sets one field of `link`; when refused, `link` is as it was.
    static std::optional<ObjectFieldRefusal> apply(MapLink& link, const std::string& key,
                                                   const std::string& value);

private:
    static bool hasCondition(const MapLink& link);
    // The feature `key` may change: no condition and no other feature is set.
    static bool featureOpen(const MapLink& link, const std::string& key);
};
