#pragma once

#include "editor/ObjectField.h"
#include "editor/ObjectFieldRefusal.h"

#include <optional>
#include <string>
#include <vector>

class MonsterSource;

// A monster source's fields as the Object Properties dock shows them: the monster, chosen
// from the monster table as the Monster Source dialog offers it, and the set (1 to 30 or
// Random).
class MonsterFields {
public:
    static constexpr const char* monster = "monster";
    static constexpr const char* set = "set";

    static std::vector<ObjectField> of(const MonsterSource& source);
    // Sets one field of `source`; when refused, `source` is as it was.
    static std::optional<ObjectFieldRefusal> apply(MonsterSource& source, const std::string& key,
                                                   const std::string& value);
};
