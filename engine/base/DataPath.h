#pragma once

#include <string>

// Every data file is opened through this resolver. Names come in the data tree's own
// form ("Pshapes\Wrld\house01.ptb"): backslashes become slashes, and a name that does not
// exist as written is matched case-insensitively, one component at a time, because trees
// copied from Windows mix "Npc\" and "npc\".
class DataPath {
public:
    // The path to open for `name`: the first existing match, or the slash-converted name
    // when nothing matches (so the caller's open fails and reports the name it was given).
    static std::string resolve(const std::string& name);

    // `name` with every backslash turned into a slash.
    static std::string toNative(const std::string& name);

    static bool exists(const std::string& name);
};
