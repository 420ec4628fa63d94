#pragma once

#include "editor/ObjectField.h"
#include "editor/ObjectFieldRefusal.h"

#include <optional>
#include <string>
#include <vector>

class NpcSource;

// An NPC source's fields as the Object Properties dock shows them, held to the NPC dialog's
// rules: a name is required, the role is one of the dialog's ten (NPC Text and Quest Giver
// carry a number, Family Join NPC a family), and an animation the game cannot show becomes
// the one it replaces it with.
class NpcFields {
public:
    static constexpr const char* name = "name";
    static constexpr const char* role = "role";
    static constexpr const char* roleNumber = "roleNumber";
    static constexpr const char* family = "family";
    static constexpr const char* anim = "anim";

    static std::vector<ObjectField> of(const NpcSource& npc);
    // Sets one field of `npc`; when refused, `npc` is as it was.
    static std::optional<ObjectFieldRefusal> apply(NpcSource& npc, const std::string& key,
                                                   const std::string& value);
};
