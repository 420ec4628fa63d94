#pragma once

#include <string>
#include <vector>

// What the Link dialog offers as a link's destination: the maps of the data tree's Maps
// folder, and the links of one of them as its file holds them.
class LinkDestinations {
public:
    struct Choice {
        // "NUMBER  NAME  (col, row)", without the name when it has none
        std::string label;
        // The destination text that names the link.
        std::string value;
    };

    // File names, sorted; empty when the folder is missing.
    static std::vector<std::string> mapNames();
    // The file of Maps/ a destination map names (any case, ".map" may be left out); empty
    // when there is none.
    static std::string mapFile(const std::string& mapName);
    // The links of that map in file order; empty when it is not found or cannot be read.
    static std::vector<Choice> linksOf(const std::string& mapName);
};
