#pragma once

#include <string>
#include <vector>

// The fonts and named colours the editor creates at start-up, in creation order.
class StartupResourceLists {
public:
    static constexpr int numFonts = 12;
    static constexpr int numColours = 36;

    // A colour made by name from the named-colour file, or from red, green and blue when
    // `name` is empty.
    struct ColourEntry {
        std::string name;
        int red = 0;
        int green = 0;
        int blue = 0;
        bool byName() const { return !name.empty(); }
    };

    // "tms29.fnt", "tms22.fnt", ... "gothita.fnt".
    static const std::vector<std::string>& fontNames();

    // The 36 colour entries. The editor of old created "gold" twice, the second replacing
    // the first; it is listed once here.
    static const std::vector<ColourEntry>& colours();

    // Index in `fontNames()` of the font of map labels ("tms15.fnt").
    static constexpr int labelFont = 2;
};
